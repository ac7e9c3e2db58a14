#pragma once
// The required-items dialog FrmBt ("以下项目为必填项目"): asks for the VAT taxpayer kind, the
// wages paid and the accumulated depreciation, then derives the cash-flow statement of the
// data-setup window's chosen period column through the hidden form FrmScXj. Created once and
// kept, so its fields keep their last values between uses.

#include "import/cashflowderivation.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QPushButton;

namespace corvanta {

class AmountEdit;
class GridWidget;
class TFrmScXj;

class TFrmBt : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmBt(QWidget *parent = nullptr);
    ~TFrmBt() override;

    // The hidden form holding the cash-flow workbook; unset: FrmScXj, which is created after
    // this dialog.
    void setCashFlowForm(TFrmScXj *scxj) { mScXj = scxj; }

    // The organised workbook grid (the data-setup window's GridTmp) and its import target:
    // the organised column a result goes to (CombD index + 1), below 1 when none is chosen.
    void setOrganised(GridWidget *grid, std::function<int()> targetColumn);

    // Components.
    QComboBox *CombGm = nullptr;              // "增值税纳税人身份"
    AmountEdit *EditZfgz = nullptr;           // "支付给职工的工资"
    AmountEdit *EditLjZj = nullptr;           // "累计折旧"
    QPushButton *bsSkinSpeedButton1 = nullptr;  // "确定"
    QPushButton *bsSkinSpeedButton2 = nullptr;  // "取消"

    // The fields as the derivation takes them.
    RequiredItems Items() const;

    // "确定": derives and closes; on failure the error goes to the default error report and
    // the dialog stays open.
    void bsSkinSpeedButton1Click();
    // "取消": closes; nothing else changes.
    void bsSkinSpeedButton2Click();

    // The derivation itself: the chosen period is the left column of GridTmp's selection, the
    // result goes to the target column of GridTmp's shown sheet. False with *error.
    bool DeriveCashFlow(QString *error);

private:
    void buildFields();

    TFrmScXj *mScXj = nullptr;
    GridWidget *mGrid = nullptr;
    std::function<int()> mTargetColumn;
};

extern TFrmBt *FrmBt;

}  // namespace corvanta
