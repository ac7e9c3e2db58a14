#pragma once
// Keeps a heading on the page of what follows it: in a body laid out on pages, a heading (a
// top-level paragraph in a heading style) whose next block begins on a later page starts that
// page instead, together with the headings right above it on its page.

#include "doc/document.h"
#include "doc/positionmap.h"

class QTextDocument;

namespace corvanta {

// body: source rendered on pages of pageHeight layout pixels; positions: where source's
// top-level items landed in it. Only block formats change (page breaks), never positions.
// Returns the number of headings moved.
int KeepHeadingsWithNext(QTextDocument &body, const Document &source, const PositionMap &positions,
                         double pageHeight);

}  // namespace corvanta
