#include "app/programwiring.h"

#include "shell/startup.h"
#include "shell/tfrmmain.h"
#include "shell/tfrmreg.h"

namespace corvanta {

namespace {

// The main window's commands. Those of the report and data-import windows join here as
// their windows come; until then the commands do nothing.
TFrmMain::Commands MainWindowCommands()
{
    TFrmMain::Commands commands;
    return commands;
}

}  // namespace

void WireProgram(Startup &startup)
{
    // Windows of later parts are registered here with startup.setFactory(name, factory); the
    // ones without a factory are empty placeholders.
    startup.setMainWindowFactory([] { return new TFrmMain(*FrmReg, MainWindowCommands()); });
}

}  // namespace corvanta
