// The period panel: its commands as before/after list states, the drag of ListCz, which menu
// a right click opens, and the keyboard-only BtnClear.
#include "shell/captionedlistbox.h"
#include "shell/periodpanel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QKeyEvent>
#include <QToolButton>

#include <functional>

using namespace corvanta;

namespace {

// Turns UTF-8 literals into a QStringList, so the tables below can hold Chinese text.
QStringList L(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *t : texts)
        list << QString::fromUtf8(t);
    return list;
}

// A negative selected leaves the list without a current row; otherwise setCurrentRow makes that
// row current and, in the lists' single-selection mode, selected.
void fill(QListWidget *list, const QStringList &entries, int selected)
{
    list->clear();
    list->addItems(entries);
    if (selected >= 0)
        list->setCurrentRow(selected);
}

// Goes by the selected items, not the current row, so a list whose current entry was deleted reads
// -1.
int selectedIndex(const QListWidget *list)
{
    const auto items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.first());
}

// The contents and selections of the three lists before a command; ListFx always starts with no
// selection.
struct State {
    QStringList all;
    int allSelected;
    QStringList fx;
    QStringList cz;
    int czSelected;
};

// One table row: a command, the lists before it and the ListFx, ListCz and ListCz selection
// expected after it.
struct CommandCase {
    const char *what;
    std::function<void(PeriodPanel &)> command;
    State before;
    QStringList fx;       // after
    QStringList cz;       // after
    int czSelected;       // after
};

const QStringList kThree = L({"2009年", "2008年", "2007年"});

}  // namespace

TEST(PeriodPanel, CommandsChangeTheListsAsExpected)
{
    const auto setFx = [](PeriodPanel &p) { p.SetAnalysisPeriod(); };
    const auto addCz = [](PeriodPanel &p) { p.AddReferencePeriod(); };
    const auto clearFx = [](PeriodPanel &p) { p.ClearAnalysisPeriod(); };
    const auto up = [](PeriodPanel &p) { p.MoveReferenceUp(); };
    const auto down = [](PeriodPanel &p) { p.MoveReferenceDown(); };
    const auto del = [](PeriodPanel &p) { p.DeleteReference(); };
    const auto byDefault = [](PeriodPanel &p) { p.DefaultChoice(); };
    const auto clearBoth = [](PeriodPanel &p) { p.ClearChoice(); };
    const auto clearCz = [](PeriodPanel &p) { p.ClearReferences(); };
    const QStringList czABC = L({"a", "b", "c"});

    // "default choice" sets ListFx to the first period and ListCz to the rest only for three
    // periods; with fewer, ListFx stays as it was and ListCz holds the second period or nothing.
    const CommandCase cases[] = {
        {"设为分析期 replaces ListFx", setFx, {kThree, 1, L({"2009年"}), {}, -1}, L({"2008年"}), {}, -1},
        {"设为分析期 without selection empties ListFx", setFx, {kThree, -1, L({"2009年"}), {}, -1}, {}, {}, -1},
        {"设为参照期 appends", addCz, {kThree, 2, {}, L({"2008年"}), -1}, {}, L({"2008年", "2007年"}), -1},
        {"设为参照期 twice lists it twice", addCz, {kThree, 2, {}, L({"2007年"}), -1}, {}, L({"2007年", "2007年"}), -1},
        {"the analysis period may be a reference", addCz, {kThree, 0, L({"2009年"}), {}, -1}, L({"2009年"}), L({"2009年"}), -1},
        {"设为参照期 without selection", addCz, {kThree, -1, {}, L({"x"}), -1}, {}, L({"x"}), -1},
        {"清除", clearFx, {kThree, -1, L({"2009年"}), L({"x"}), -1}, {}, L({"x"}), -1},
        {"上移 on entry 2 keeps the selection at 2", up, {kThree, -1, {}, czABC, 2}, {}, L({"a", "c", "b"}), 2},
        {"上移 on entry 0", up, {kThree, -1, {}, czABC, 0}, {}, czABC, 0},
        {"上移 without selection", up, {kThree, -1, {}, czABC, -1}, {}, czABC, -1},
        {"a third reference moves up into the first two", up, {kThree, -1, {}, L({"a", "b", "c", "d"}), 2}, {}, L({"a", "c", "b", "d"}), 2},
        {"下移 on entry 0", down, {kThree, -1, {}, czABC, 0}, {}, L({"b", "a", "c"}), 0},
        {"下移 on the last entry", down, {kThree, -1, {}, czABC, 2}, {}, czABC, 2},
        {"删除 the selected entry", del, {kThree, -1, {}, czABC, 1}, {}, L({"a", "c"}), -1},
        {"删除 without selection", del, {kThree, -1, {}, czABC, -1}, {}, czABC, -1},
        {"default choice with three periods", byDefault, {kThree, -1, {}, L({"x"}), -1}, L({"2009年"}), L({"2008年", "2007年"}), -1},
        {"default choice with two periods", byDefault, {L({"2009年", "2008年"}), -1, L({"x"}), L({"y", "z"}), -1}, L({"x"}), L({"2008年"}), -1},
        {"default choice with one period", byDefault, {L({"2009年"}), -1, L({"x"}), L({"y"}), -1}, L({"x"}), {}, -1},
        {"default choice with none", byDefault, {{}, -1, L({"x"}), L({"y"}), -1}, L({"x"}), {}, -1},
        {"empty both lists", clearBoth, {kThree, -1, L({"x"}), L({"y"}), -1}, {}, {}, -1},
        {"BtnClear empties ListCz only", clearCz, {kThree, -1, L({"x"}), L({"y"}), -1}, L({"x"}), {}, -1},
    };
    // A new panel for each case, so no state carries over from one row to the next.
    for (const CommandCase &c : cases) {
        PeriodPanel panel;
        fill(panel.ListAll(), c.before.all, c.before.allSelected);
        fill(panel.ListFx(), c.before.fx, -1);
        fill(panel.ListCz(), c.before.cz, c.before.czSelected);
        c.command(panel);
        // No command changes ListAll.
        EXPECT_EQ(panel.Periods(), c.before.all) << c.what;
        EXPECT_EQ(panel.AnalysisPeriods(), c.fx) << c.what;
        EXPECT_EQ(panel.ReferencePeriods(), c.cz) << c.what;
        EXPECT_EQ(selectedIndex(panel.ListCz()), c.czSelected) << c.what;
    }
}

TEST(PeriodPanel, MenuItemsAndButtonsRunTheirCommands)
{
    PeriodPanel panel;
    panel.SetPeriods(kThree);
    // bsSkinSpeedButton2 gives the default choice: the first period for analysis, the other two as
    // references.
    panel.findChild<QToolButton *>(QStringLiteral("bsSkinSpeedButton2"))->click();
    EXPECT_EQ(panel.AnalysisPeriods(), L({"2009年"}));
    EXPECT_EQ(panel.ReferencePeriods(), L({"2008年", "2007年"}));

    panel.ListCz()->setCurrentRow(1);
    // MenuItem2 moves row 1 up; the selection stays on row 1, which now holds 2008年.
    panel.findChild<QAction *>(QStringLiteral("MenuItem2"))->trigger();
    EXPECT_EQ(panel.ReferencePeriods(), L({"2007年", "2008年"}));
    // N13 deletes the selected row 1, 2008年, leaving 2007年.
    panel.findChild<QAction *>(QStringLiteral("N13"))->trigger();
    EXPECT_EQ(panel.ReferencePeriods(), L({"2007年"}));

    panel.ListAll()->setCurrentRow(1);
    // N7 makes row 1 of ListAll the analysis period and N11 appends the same row to the
    // references.
    panel.findChild<QAction *>(QStringLiteral("N7"))->trigger();
    panel.findChild<QAction *>(QStringLiteral("N11"))->trigger();
    EXPECT_EQ(panel.AnalysisPeriods(), L({"2008年"}));
    EXPECT_EQ(panel.ReferencePeriods(), L({"2007年", "2008年"}));
    panel.findChild<QAction *>(QStringLiteral("MenuItem1"))->trigger();
    EXPECT_TRUE(panel.AnalysisPeriods().isEmpty());

    panel.findChild<QToolButton *>(QStringLiteral("bsSkinSpeedButton1"))->click();
    EXPECT_TRUE(panel.ReferencePeriods().isEmpty());

    const QStringList captions = {QStringLiteral("设为分析期"), QStringLiteral("设为参照期")};
    QStringList seen;
    for (QAction *a : panel.ListAllMenu()->actions())
        seen << a->text();
    EXPECT_EQ(seen, captions);
}

TEST(PeriodPanel, BtnClearIsHiddenBehindListAllButReachableByKeyboard)
{
    QWidget window;
    auto *panel = new PeriodPanel(&window);
    window.resize(200, 500);
    window.show();
    // Lets the shown window finish its layout, so the geometry below is the real one.
    QApplication::processEvents();
    panel->ListCz()->addItems(L({"a", "b"}));

    auto *btn = panel->findChild<QPushButton *>(QStringLiteral("BtnClear"));
    ASSERT_NE(btn, nullptr);
    // The mouse at the button's centre meets ListAll.
    const QPoint centre = btn->geometry().center();
    // childAt returns the topmost widget at that point: ListAll or one of its children, so the
    // button is covered and a click there never reaches it.
    QWidget *top = panel->childAt(centre);
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(panel->ListAll()->isAncestorOf(top) || top == panel->ListAll());

    // First in the panel's focus order; the space key presses it.
    EXPECT_EQ(panel->nextInFocusChain(), btn);
    btn->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // A QPushButton clicks on release of the space key, so both events are needed.
    QApplication::sendEvent(btn, &press);
    QApplication::sendEvent(btn, &release);
    EXPECT_TRUE(panel->ReferencePeriods().isEmpty());
}

TEST(PeriodPanel, RightClickOpensTheControlsMenu)
{
    QWidget window;
    auto *panel = new PeriodPanel(&window);
    window.resize(200, 500);
    window.show();
    QApplication::processEvents();

    struct Case {
        const char *what;
        QWidget *target;
        QMenu *menu;
    };
    const Case cases[] = {
        {"ListAll", panel->ListAll()->viewport(), panel->ListAllMenu()},
        {"ListFx", panel->ListFx()->viewport(), panel->ListFxMenu()},
        {"ListCz opens the panel menu", panel->ListCz()->viewport(), panel->PanelMenu()},
        {"free area of the panel", panel, panel->PanelMenu()},
    };
    for (const Case &c : cases) {
        // Every menu is hidden before each case, so a menu still open from the case before cannot
        // pass for this one.
        for (QMenu *m : {panel->ListAllMenu(), panel->ListFxMenu(), panel->PanelMenu()})
            m->hide();
        const QPoint pos(5, 5);
        // (5, 5) in the target's own coordinates, with the global position mapped from it.
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, c.target->mapToGlobal(pos));
        QApplication::sendEvent(c.target, &event);
        EXPECT_TRUE(c.menu->isVisible()) << c.what;
        for (QMenu *m : {panel->ListAllMenu(), panel->ListFxMenu(), panel->PanelMenu()}) {
            if (m != c.menu) {
                EXPECT_FALSE(m->isVisible()) << c.what;
            }
        }
    }
    QStringList captions;
    for (QAction *a : panel->PanelMenu()->actions())
        captions << a->text();
    EXPECT_EQ(captions, L({"上移", "下移", "删除"}));
}

TEST(PeriodPanel, DragOfListCzOverTheFreeAreaDeletesItsSelectedEntryAtOnce)
{
    // Never shown: the drag events go straight to the panel, and only its size matters for where
    // the free area is.
    PeriodPanel panel;
    panel.resize(200, 500);
    struct Case {
        const char *what;
        QString dragged;
        QPoint where;
        int selected;
        QStringList after;
    };
    const QPoint freeArea(5, 5);
    // (50, 120) falls inside ListAll's place, (16, 85) with size 169 x 100, in the last test.
    const QPoint overListAll(50, 120);
    const Case cases[] = {
        {"ListCz with entry 1 selected", QStringLiteral("ListCz"), freeArea, 1, L({"a", "c"})},
        {"ListCz without selection", QStringLiteral("ListCz"), freeArea, -1, L({"a", "b", "c"})},
        {"ListCz over another control", QStringLiteral("ListCz"), overListAll, 1, L({"a", "b", "c"})},
        {"ListAll is refused", QStringLiteral("ListAll"), freeArea, 1, L({"a", "b", "c"})},
        {"ListFx is refused", QStringLiteral("ListFx"), freeArea, 1, L({"a", "b", "c"})},
    };
    for (const Case &c : cases) {
        // The same panel serves all cases, so ListCz is filled again before each.
        fill(panel.ListCz(), L({"a", "b", "c"}), c.selected);
        // The events do not take the mime data, so the unique_ptr frees it after the case.
        std::unique_ptr<QMimeData> data(CaptionedListBox::controlDragData(c.dragged));
        QDragEnterEvent enter(c.where, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&panel, &enter);
        // Only a drag whose data names ListCz is accepted; ListAll and ListFx drags are refused on
        // entry.
        EXPECT_EQ(enter.isAccepted(), c.dragged == QLatin1String("ListCz")) << c.what;
        // Further moves: one drag deletes at most one entry.
        for (int i = 0; i < 3; ++i) {
            QDragMoveEvent move(c.where + QPoint(0, i), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(&panel, &move);
        }
        EXPECT_EQ(panel.ReferencePeriods(), c.after) << c.what;
        // A deletion leaves nothing selected; otherwise the selection is untouched.
        EXPECT_EQ(selectedIndex(panel.ListCz()), c.after.size() == 2 ? -1 : c.selected) << c.what;
    }
}

TEST(PeriodPanel, CaptionsAndPlaces)
{
    PeriodPanel panel;
    // The box places below assume this width.
    EXPECT_EQ(panel.width(), 200);
    struct Case {
        const char *name;
        const char *caption;
        QRect place;
    };
    const Case cases[] = {
        {"ListAll", "时期列表", QRect(16, 85, 169, 100)},
        {"ListFx", "分析期", QRect(16, 293, 169, 44)},
        {"ListCz", "参照期", QRect(16, 381, 169, 100)},
    };
    for (const Case &c : cases) {
        auto *box = panel.findChild<CaptionedListBox *>(QLatin1String(c.name));
        ASSERT_NE(box, nullptr) << c.name;
        EXPECT_EQ(box->geometry(), c.place) << c.name;
        auto *caption = qobject_cast<QLabel *>(box->captionBar());
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(box->list()->selectionMode(), QAbstractItemView::SingleSelection);
    }
}
