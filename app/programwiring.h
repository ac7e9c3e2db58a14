#pragma once
// Connects the parts of the program at start: the windows of the data-import and report parts
// that the start-up creates in its fixed order, and the main window's commands that they serve.

namespace corvanta {

class Startup;

void WireProgram(Startup &startup);

}  // namespace corvanta
