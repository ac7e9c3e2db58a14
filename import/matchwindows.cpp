#include "import/matchwindows.h"

#include "import/matchcolumncommand.h"
#include "import/tfrmpp.h"
#include "import/tfrmsdpp.h"
#include "import/tfrmzl.h"

namespace corvanta {

MatchColumnCommand *ConnectMatchStatusWindow(TFrmZl &window, TFrmPP &pp, std::function<void()> showStatus)
{
    auto *command = new MatchColumnCommand(window, *pp.GridPP, showStatus);
    window.hooks.GridPP = pp.GridPP;
    window.hooks.ShowMatchStatus = showStatus;
    window.hooks.N1Click = [command] { command->N1Click(); };
    return command;
}

QObject *CreateMatchStatusWindow()
{
    auto *window = new TFrmPP;
    if (FrmZl)
        ConnectMatchStatusWindow(*FrmZl, *window, [window] { window->exec(); });
    return window;
}

QObject *CreateMatchPicker()
{
    auto *picker = new Tfrmsdpp;
    if (FrmPP)
        picker->MatchGrid = FrmPP->GridPP;
    if (FrmZl)
        FrmZl->hooks.PickerGrid = picker->GridData;
    return picker;
}

}  // namespace corvanta
