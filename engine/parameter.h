#pragma once
// Parameters: the four meanings a module's table TCs can give an id ("第1期" the analysis
// period, "第2期" and "第3期" the first and second reference period, "公司名称" the company name).

#include <QString>

namespace corvanta {

class EngineContext;

// The value of parameter id: a period name, the company name, empty text (no TCs row, or a
// meaning none of the four) or "N/A" (the rule database cannot be read, or the period list has
// no such entry). Answers from the result cache when it can; caches every result it computes.
QString ResolveParameter(EngineContext &ctx, const QString &id);

}  // namespace corvanta
