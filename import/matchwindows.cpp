#include "import/matchwindows.h"

#include "import/matchcolumncommand.h"
#include "import/tfrmpp.h"
#include "import/tfrmsdpp.h"
#include "import/tfrmzl.h"

namespace corvanta {

QObject *CreateMatchStatusWindow()
{
    auto *window = new TFrmPP;
    if (FrmZl) {
        auto showStatus = [window] { window->exec(); };
        auto *command = new MatchColumnCommand(*FrmZl, *window->GridPP, showStatus);
        FrmZl->hooks.GridPP = window->GridPP;
        FrmZl->hooks.ShowMatchStatus = showStatus;
        FrmZl->hooks.N1Click = [command] { command->N1Click(); };
    }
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
