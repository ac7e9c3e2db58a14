#include "import/tfrmbt.h"

#include "import/amountedit.h"
#include "import/tfrmscxj.h"
#include "sheet/gridwidget.h"
#include "shell/errorreport.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace corvanta {

TFrmBt *FrmBt = nullptr;

TFrmBt::TFrmBt(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmBt"));
    setWindowTitle(QStringLiteral("以下项目为必填项目"));
    setModal(true);
    buildFields();
    setFixedSize(255, 208);
    if (!FrmBt)
        FrmBt = this;
}

TFrmBt::~TFrmBt()
{
    if (FrmBt == this)
        FrmBt = nullptr;
}

void TFrmBt::buildFields()
{
    CombGm = new QComboBox(this);
    CombGm->addItems({QStringLiteral("小规模纳税人"), QStringLiteral("一般纳税人")});
    CombGm->setCurrentIndex(RequiredItems::SmallScale);
    EditZfgz = new AmountEdit(this);
    EditLjZj = new AmountEdit(this);
    bsSkinSpeedButton1 = new QPushButton(QStringLiteral("确定"), this);
    bsSkinSpeedButton2 = new QPushButton(QStringLiteral("取消"), this);
    connect(bsSkinSpeedButton1, &QPushButton::clicked, this, &TFrmBt::bsSkinSpeedButton1Click);
    connect(bsSkinSpeedButton2, &QPushButton::clicked, this, &TFrmBt::bsSkinSpeedButton2Click);

    auto *fields = new QGridLayout;
    fields->setVerticalSpacing(14);
    const std::pair<const char *, QWidget *> rows[] = {
        {"增值税纳税人身份", CombGm}, {"支付给职工的工资", EditZfgz}, {"累计折旧", EditLjZj}};
    int row = 0;
    for (const auto &[caption, field] : rows) {
        fields->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
        fields->addWidget(field, row++, 1);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(bsSkinSpeedButton1);
    buttons->addWidget(bsSkinSpeedButton2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);
}

void TFrmBt::setOrganised(GridWidget *grid, std::function<int()> targetColumn)
{
    mGrid = grid;
    mTargetColumn = std::move(targetColumn);
}

RequiredItems TFrmBt::Items() const
{
    return RequiredItems{CombGm->currentIndex(), EditZfgz->amountText(), EditLjZj->amountText()};
}

void TFrmBt::bsSkinSpeedButton1Click()
{
    QString error;
    if (!DeriveCashFlow(&error)) {
        ErrorReport::show(error);
        return;
    }
    accept();
}

void TFrmBt::bsSkinSpeedButton2Click()
{
    reject();
}

bool TFrmBt::DeriveCashFlow(QString *error)
{
    TFrmScXj *scxj = mScXj ? mScXj : FrmScXj;
    if (!mGrid || !scxj) {
        *error = QStringLiteral("没有整理后的数据，不能生成现金流量表");
        return false;
    }
    const int target = mTargetColumn ? mTargetColumn() : -1;
    if (!CashFlowDerivation::CheckTarget(target, error))
        return false;
    if (!scxj->GridPP->load(scxj->WorkbookPath())) {
        *error = scxj->GridPP->errorString();
        return false;
    }
    CashFlowDerivation derivation(mGrid->workbook(), scxj->GridPP->workbook());
    const bool done = derivation.Fill(Items(), mGrid->selectionTopLeft().x(), mGrid->activeSheet(), target, error);
    scxj->GridPP->refresh();
    mGrid->refresh();
    return done;
}

}  // namespace corvanta
