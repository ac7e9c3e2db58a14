#pragma once
// The period panel PnlTime: the period list "时期列表" (ListAll), the analysis period "分析期"
// (ListFx) and the reference periods "参照期" (ListCz), with their context menus, the image
// buttons for the default choice and for emptying the choice, and the keyboard-only BtnClear.
//
// 200 pixels wide with its children at fixed places; the main window may add its own children
// (the caption label, the overall-analysis button) to it. The engine reads the choice through
// AnalysisPeriods() and ReferencePeriods().

#include <QStringList>
#include <QWidget>

class QListWidget;
class QMenu;
class QToolButton;
class QPushButton;

namespace corvanta {

class CaptionedListBox;

class PeriodPanel : public QWidget
{
    Q_OBJECT

public:
    explicit PeriodPanel(QWidget *parent = nullptr);

    QListWidget *ListAll() const;
    QListWidget *ListFx() const;
    QListWidget *ListCz() const;

    // Entries of the lists, in order.
    QStringList Periods() const;           // ListAll
    QStringList AnalysisPeriods() const;   // ListFx: at most one entry
    QStringList ReferencePeriods() const;  // ListCz

    // Replaces the entries of ListAll (the connection's period list).
    void SetPeriods(const QStringList &periods);
    // "数据断开": empties ListAll, ListCz and ListFx, in this order.
    void ClearAllLists();

    // The commands of the menus and buttons; a command on a missing entry does nothing more.
    void SetAnalysisPeriod();      // N7 "设为分析期": empty ListFx, add the selected ListAll entry
    void AddReferencePeriod();     // N11 "设为参照期": append the selected ListAll entry to ListCz
    void ClearAnalysisPeriod();    // MenuItem1 "清除": empty ListFx
    void MoveReferenceUp();        // MenuItem2 "上移": exchange the selected ListCz entry with the one above
    void MoveReferenceDown();      // N12 "下移": exchange it with the one below
    void DeleteReference();        // N13 "删除": delete the selected ListCz entry
    void DefaultChoice();          // bsSkinSpeedButton2: ListAll 1, 2 to ListCz, ListAll 0 to ListFx
    void ClearChoice();            // bsSkinSpeedButton1: empty ListCz, then ListFx
    void ClearReferences();        // BtnClear: empty ListCz

    // The context menus bsSkinPopupMenu1 (ListAll), bsSkinPopupMenu2 (ListFx), bsSkinPopupMenu3 (panel).
    QMenu *ListAllMenu() const { return mMenuAll; }
    QMenu *ListFxMenu() const { return mMenuFx; }
    QMenu *PanelMenu() const { return mMenuPanel; }

signals:
    // Any change of ListFx or ListCz.
    void choiceChanged();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;

private:
    void buildLists();
    void buildButtons();
    void buildMenus();
    bool answerDrag(QDropEvent *event);
    void exchangeReferences(int k, int other);

    QPushButton *mBtnClear = nullptr;
    CaptionedListBox *mListAll = nullptr;
    CaptionedListBox *mListFx = nullptr;
    CaptionedListBox *mListCz = nullptr;
    QToolButton *mDefaultButton = nullptr;
    QToolButton *mClearButton = nullptr;
    QMenu *mMenuAll = nullptr;
    QMenu *mMenuFx = nullptr;
    QMenu *mMenuPanel = nullptr;
};

}  // namespace corvanta
