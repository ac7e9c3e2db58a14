#pragma once
// The manual-match picker frmsdpp ("选择匹配项"): a second copy of the source workbook in which
// the user picks the cell that the selected record of the match table is matched with.

#include <QDialog>

class QAction;
class QMenu;

namespace corvanta {

class GridWidget;

class Tfrmsdpp : public QDialog
{
    Q_OBJECT

public:
    explicit Tfrmsdpp(QWidget *parent = nullptr);
    ~Tfrmsdpp() override;

    GridWidget *GridData = nullptr;    // in the group box "原始数据"; loaded by "打开数据表格"
    QMenu *bsSkinPopupMenu1 = nullptr;  // GridData's menu: N1
    QAction *N1 = nullptr;              // "匹配此项"

    // The match table whose selected record a pick fills; unset: FrmPP's GridPP. Not owned.
    GridWidget *MatchGrid = nullptr;

    // "匹配此项": the top-left selected cell becomes the match of the record on the top-left
    // selected row of the match table (text, "100%", sheet, row, column); then the picker closes.
    void N1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    GridWidget *matchGrid() const;
};

extern Tfrmsdpp *frmsdpp;

}  // namespace corvanta
