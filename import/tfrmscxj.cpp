#include "import/tfrmscxj.h"

#include "common/apppath.h"
#include "import/cashflowderivation.h"
#include "sheet/gridwidget.h"

#include <QVBoxLayout>

namespace corvanta {

TFrmScXj *FrmScXj = nullptr;

TFrmScXj::TFrmScXj(QWidget *parent) : QWidget(parent), AppPath(GetAppPath())
{
    setObjectName(QStringLiteral("FrmScXj"));
    setWindowTitle(QStringLiteral("生成现金流量"));
    GridPP = new GridWidget(this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GridPP);
    if (!FrmScXj)
        FrmScXj = this;
}

TFrmScXj::~TFrmScXj()
{
    if (FrmScXj == this)
        FrmScXj = nullptr;
}

QString TFrmScXj::WorkbookPath() const
{
    return CashFlowDerivation::WorkbookPath(AppPath);
}

}  // namespace corvanta
