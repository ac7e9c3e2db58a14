#pragma once
// One declaration line of the parts 数据, 公式, 常量 and 排名: "名称 = 定义 [选项]".
//
//   数据:  存货 = 资产负债表:存货                      a series: one value for each period
//          期末存货 = 资产负债表:存货@1                 one period
//          应收款项 = 合计 资产负债表:应收票据, 应收账款  合计, 平均 or 计数 over several items
//   公式:  营运资本 = 流动资产 - 流动负债               an arithmetic formula (a series when it
//                                                     names series without a period)
//   常量:  流动比率标准 = 2
//   排名:  较高的一期 = 第1名 名称: 流动比率@1 "分析期", 流动比率@2 "参照期"
//   选项:  [小数 1] (decimals, 2 when not given), [乘数 100] (multiplier)

#include "tools/modpack/diagnostics.h"
#include "tools/modpack/modulesource.h"
#include "tools/modpack/sourceline.h"

#include <optional>

namespace corvanta::modsource {

// The kind of declarations a part heading opens, or nothing for another word.
std::optional<Declaration::Kind> DeclarationKindOf(const QString &heading);

// The declaration on line; nothing (and an error) when it cannot be read.
std::optional<Declaration> ParseDeclaration(Declaration::Kind kind, const SourceLine &line, Diagnostics &d);

}  // namespace corvanta::modsource
