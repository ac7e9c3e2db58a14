#pragma once
// A last check of what the compiler made, as the engine will read it: every id a formula,
// condition, sentence or template tag names exists, ids are unique and short enough for the
// result cache, and every chart table's settings read as the chart step needs them.

#include "doc/document.h"
#include "tools/modpack/diagnostics.h"
#include "tools/modpack/records.h"

namespace corvanta::modsource {

void CheckCompiledModule(const ModuleRecords &records, const Document &templ, Diagnostics &d);

}  // namespace corvanta::modsource
