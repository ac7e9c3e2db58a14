#pragma once
// Reads the text of a module source (one module a file, UTF-8) into a ModuleSource. The
// format is described in data/modules/README.md: top-level lines open the parts (模块, 数据,
// 公式, 常量, 排名, 规则 <名称>, 报告); their contents are indented by two blanks a level.

#include "tools/modpack/diagnostics.h"
#include "tools/modpack/modulesource.h"

namespace corvanta::modsource {

class ModuleParser
{
public:
    // Parses text; the errors go to diagnostics with their line numbers. The result holds
    // everything that could be read, so later checks can report further errors.
    static ModuleSource parse(const QString &text, Diagnostics &diagnostics);
};

// The segments of a sentence: literal text and {references}. Throws ExprError.
Sentence ParseSentence(const QString &text);

}  // namespace corvanta::modsource
