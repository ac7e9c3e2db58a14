#pragma once
// The hidden form FrmScXj ("生成现金流量"): holds the cash-flow formula workbook GridPP while a
// cash-flow statement is derived. Never shown; the workbook is reloaded at every derivation
// and never saved, so the file stays a template.

#include <QString>
#include <QWidget>

namespace corvanta {

class GridWidget;

class TFrmScXj : public QWidget
{
    Q_OBJECT

public:
    explicit TFrmScXj(QWidget *parent = nullptr);
    ~TFrmScXj() override;

    GridWidget *GridPP = nullptr;
    QString AppPath;  // program folder ending in "/"

    // AppPath + "Formats/$Data3".
    QString WorkbookPath() const;
};

extern TFrmScXj *FrmScXj;

}  // namespace corvanta
