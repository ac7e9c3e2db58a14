#include "shell/tfrmprog.h"

namespace corvanta {

TFrmProg *FrmProg = nullptr;

TFrmProg::TFrmProg()
{
    setObjectName(QStringLiteral("FrmProg"));
    FrmProg = this;
}

TFrmProg::~TFrmProg()
{
    if (FrmProg == this)
        FrmProg = nullptr;
}

}  // namespace corvanta
