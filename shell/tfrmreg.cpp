#include "shell/tfrmreg.h"

#include "shell/moduletreereader.h"
#include "shell/tfrmlogn.h"

#include <QDir>
#include <QTimer>

namespace corvanta {

TFrmReg *FrmReg = nullptr;

TFrmReg::TFrmReg()
{
    setObjectName(QStringLiteral("FrmReg"));
    FrmReg = this;
}

TFrmReg::~TFrmReg()
{
    if (FrmLogn == mSplash.get())
        FrmLogn = nullptr;
    if (FrmReg == this)
        FrmReg = nullptr;
}

bool TFrmReg::FormCreate(std::function<void()> openMainWindow, QString *error)
{
    StartDir = QDir::currentPath();
    ModuleTreeReader reader;
    if (!reader.readFile(StartDir + QLatin1String(kTreeFile), &fcTreeView1)) {
        *error = reader.errorString();
        return false;
    }
    mSplash = std::make_unique<TFrmLogn>(std::move(openMainWindow));
    FrmLogn = mSplash.get();
    mSplash->show();
    mSplash->Timer1->start();
    hide();
    return true;
}

}  // namespace corvanta
