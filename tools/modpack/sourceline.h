#pragma once
// The lines of a module source that carry content: blank lines and comments ("#" first on a
// line, or after a blank) dropped, each with its number and its indentation in blanks.

#include "tools/modpack/diagnostics.h"

#include <QString>

#include <vector>

namespace corvanta::modsource {

struct SourceLine
{
    int number = 0;  // 1-based
    int indent = 0;  // leading blanks
    QString text;    // without the indentation, the comment and trailing blanks
};

// A tab in the indentation or an odd indentation is reported and the line still kept.
std::vector<SourceLine> SplitSourceLines(const QString &text, Diagnostics &diagnostics);

}  // namespace corvanta::modsource
