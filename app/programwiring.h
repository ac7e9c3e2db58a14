#pragma once
// Connects the parts of the program at start: the windows of the data-import and report parts
// that the start-up creates in its fixed order, and the main window's commands that they serve.

#include "shell/tfrmmain.h"

namespace corvanta {

class Startup;

void WireProgram(Startup &startup);

// The main window's commands as the program wires them; those of windows not made yet do
// nothing until their windows exist.
TFrmMain::Commands MainWindowCommands();

}  // namespace corvanta
