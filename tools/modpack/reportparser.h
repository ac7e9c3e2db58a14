#pragma once
// The part 报告 of a module source: the report's blocks in order.
//
//   段落 文字{引用}文字        a paragraph (居中 and 标题: centred; 小标题: a sub-heading). All in the
//                             body text style: the heading styles are the full diagnosis's
//   表格 [宽=90]              a table; its rows follow, indented, cells separated by "|"
//   图表 柱形 三维 按列 标题=… 图片=… 隐藏 [绿区=0-60 红区=80-100]
//                             a table drawn as a chart (折线, 柱形, 饼图, 雷达, 仪表); rows follow,
//                             or "同上表": the rows of the table before it, the chart hidden
//   图片 名称                 where a chart's picture stands (else right after its table)

#include "tools/modpack/diagnostics.h"
#include "tools/modpack/modulesource.h"
#include "tools/modpack/sourceline.h"

namespace corvanta::modsource {

std::vector<ReportBlock> ParseReport(const std::vector<SourceLine> &lines, Diagnostics &d);

}  // namespace corvanta::modsource
