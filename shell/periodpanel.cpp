/*
 * Builds the period panel at fixed pixel places. The constructor creates BtnClear, then the three
 * captioned lists, the two image buttons and the context menus. Each command edits the inner
 * QListWidgets reached through ListAll(), ListFx() and ListCz(), reading the selection of ListAll
 * or ListCz. Every command that changes ListFx or ListCz emits choiceChanged, while SetPeriods
 * emits nothing. A drag of ListCz onto the panel's free area deletes the selected reference.
 */
#include "shell/periodpanel.h"

#include "shell/captionedlistbox.h"

#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace corvanta {

namespace {

// The selected entry's index, or -1 (the list box's selection index).
int selectedIndex(const QListWidget *list)
{
    const QList<QListWidgetItem *> items = list->selectedItems();
    // With several items selected, the first in selectedItems() order is taken.
    return items.isEmpty() ? -1 : list->row(items.first());
}

QString entry(const QListWidget *list, int index)
{
    const QListWidgetItem *item = list->item(index);
    // An index out of range gives an empty text rather than dereferencing null.
    return item ? item->text() : QString();
}

QStringList entries(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QToolButton *imageButton(const QString &name, QStyle::StandardPixmap icon, const QRect &place, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setIconSize(QSize(32, 32));
    button->setAutoRaise(true);
    button->setGeometry(place);
    return button;
}

}  // namespace

PeriodPanel::PeriodPanel(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PnlTime"));
    setFixedWidth(200);
    setMinimumHeight(490);
    // Needed so that drags started in ListCz reach dragEnterEvent and dragMoveEvent.
    setAcceptDrops(true);
    // BtnClear comes first: first in the focus order, and below ListAll, which hides it.
    mBtnClear = new QPushButton(this);
    mBtnClear->setObjectName(QStringLiteral("BtnClear"));
    mBtnClear->setIcon(style()->standardIcon(QStyle::SP_LineEditClearButton));
    mBtnClear->setGeometry(88, 140, 49, 37);
    connect(mBtnClear, &QPushButton::clicked, this, &PeriodPanel::ClearReferences);
    buildLists();
    buildButtons();
    buildMenus();
}

void PeriodPanel::buildLists()
{
    mListAll = new CaptionedListBox(QStringLiteral("ListAll"), QStringLiteral("时期列表"), this);
    mListAll->setGeometry(16, 85, 169, 100);
    mListFx = new CaptionedListBox(QStringLiteral("ListFx"), QStringLiteral("分析期"), this);
    mListFx->setGeometry(16, 293, 169, 44);
    mListCz = new CaptionedListBox(QStringLiteral("ListCz"), QStringLiteral("参照期"), this);
    mListCz->setGeometry(16, 381, 169, 100);
}

void PeriodPanel::buildButtons()
{
    mDefaultButton = imageButton(QStringLiteral("bsSkinSpeedButton2"), QStyle::SP_ArrowDown, QRect(33, 216, 48, 41), this);
    connect(mDefaultButton, &QToolButton::clicked, this, &PeriodPanel::DefaultChoice);
    mClearButton = imageButton(QStringLiteral("bsSkinSpeedButton1"), QStyle::SP_DialogResetButton, QRect(113, 216, 48, 41), this);
    connect(mClearButton, &QToolButton::clicked, this, &PeriodPanel::ClearChoice);
}

void PeriodPanel::buildMenus()
{
    // Each action gets an object name so it can be found by name, and its triggered signal calls
    // the given slot.
    auto addItem = [this](QMenu *menu, const char *name, const QString &caption, void (PeriodPanel::*slot)()) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
    };
    mMenuAll = new QMenu(this);
    mMenuAll->setObjectName(QStringLiteral("bsSkinPopupMenu1"));
    addItem(mMenuAll, "N7", QStringLiteral("设为分析期"), &PeriodPanel::SetAnalysisPeriod);
    addItem(mMenuAll, "N11", QStringLiteral("设为参照期"), &PeriodPanel::AddReferencePeriod);
    mMenuFx = new QMenu(this);
    mMenuFx->setObjectName(QStringLiteral("bsSkinPopupMenu2"));
    addItem(mMenuFx, "MenuItem1", QStringLiteral("清除"), &PeriodPanel::ClearAnalysisPeriod);
    mMenuPanel = new QMenu(this);
    mMenuPanel->setObjectName(QStringLiteral("bsSkinPopupMenu3"));
    addItem(mMenuPanel, "MenuItem2", QStringLiteral("上移"), &PeriodPanel::MoveReferenceUp);
    addItem(mMenuPanel, "N12", QStringLiteral("下移"), &PeriodPanel::MoveReferenceDown);
    addItem(mMenuPanel, "N13", QStringLiteral("删除"), &PeriodPanel::DeleteReference);

    // ListAll and ListFx have menus of their own; a right click anywhere else, ListCz
    // included, reaches the panel's menu.
    const std::pair<CaptionedListBox *, QMenu *> own[] = {{mListAll, mMenuAll}, {mListFx, mMenuFx}};
    // The requested position is in the box's coordinates, hence the mapping to global before
    // popup.
    for (const auto &[box, menu] : own) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this,
                [box = box, menu = menu](const QPoint &pos) { menu->popup(box->mapToGlobal(pos)); });
    }
}

QListWidget *PeriodPanel::ListAll() const { return mListAll->list(); }
QListWidget *PeriodPanel::ListFx() const { return mListFx->list(); }
QListWidget *PeriodPanel::ListCz() const { return mListCz->list(); }

QStringList PeriodPanel::Periods() const { return entries(ListAll()); }
QStringList PeriodPanel::AnalysisPeriods() const { return entries(ListFx()); }
QStringList PeriodPanel::ReferencePeriods() const { return entries(ListCz()); }

void PeriodPanel::SetPeriods(const QStringList &periods)
{
    ListAll()->clear();
    ListAll()->addItems(periods);
}

void PeriodPanel::ClearAllLists()
{
    ListAll()->clear();
    ListCz()->clear();
    ListFx()->clear();
    emit choiceChanged();
}

void PeriodPanel::SetAnalysisPeriod()
{
    // ListFx is emptied even without a selection in ListAll, so the command can also clear the
    // analysis period.
    ListFx()->clear();
    const int k = selectedIndex(ListAll());
    if (k >= 0)
        ListFx()->addItem(entry(ListAll(), k));
    emit choiceChanged();
}

void PeriodPanel::AddReferencePeriod()
{
    const int k = selectedIndex(ListAll());
    // Without a selection nothing changes and no signal is sent; the same period may be appended
    // more than once.
    if (k < 0)
        return;
    ListCz()->addItem(entry(ListAll(), k));
    emit choiceChanged();
}

void PeriodPanel::ClearAnalysisPeriod()
{
    ListFx()->clear();
    emit choiceChanged();
}

void PeriodPanel::MoveReferenceUp()
{
    const int k = selectedIndex(ListCz());
    // k > 0 excludes both the top entry and no selection (-1).
    if (k > 0)
        exchangeReferences(k, k - 1);
}

void PeriodPanel::MoveReferenceDown()
{
    const int k = selectedIndex(ListCz());
    // Example: with 3 entries, k = 2 is the last one and does not move.
    if (k >= 0 && k < ListCz()->count() - 1)
        exchangeReferences(k, k + 1);
}

// Writes both texts in place, so the selection stays at k and now marks the period that
// moved the other way.
void PeriodPanel::exchangeReferences(int k, int other)
{
    const QString mine = entry(ListCz(), k);
    const QString theirs = entry(ListCz(), other);
    ListCz()->item(k)->setText(theirs);
    ListCz()->item(other)->setText(mine);
    emit choiceChanged();
}

void PeriodPanel::DeleteReference()
{
    const int k = selectedIndex(ListCz());
    if (k < 0)
        return;
    delete ListCz()->takeItem(k);
    // A deleted entry leaves the list without a selection.
    ListCz()->clearSelection();
    ListCz()->setCurrentRow(-1);
    emit choiceChanged();
}

void PeriodPanel::DefaultChoice()
{
    ListCz()->clear();
    // Example: with 3 or more periods, entries 1 and 2 go to ListCz and entry 0 to ListFx. With
    // exactly 2, only entry 1 is added and the early return leaves ListFx as it was. With fewer
    // than 2, ListCz stays empty and ListFx is left unchanged.
    for (int i = 1; i <= 2; ++i) {
        if (i >= ListAll()->count()) {
            emit choiceChanged();
            return;
        }
        ListCz()->addItem(entry(ListAll(), i));
    }
    ListFx()->clear();
    ListFx()->addItem(entry(ListAll(), 0));
    emit choiceChanged();
}

void PeriodPanel::ClearChoice()
{
    ListCz()->clear();
    ListFx()->clear();
    emit choiceChanged();
}

void PeriodPanel::ClearReferences()
{
    ListCz()->clear();
    emit choiceChanged();
}

void PeriodPanel::contextMenuEvent(QContextMenuEvent *event)
{
    // Reached for right clicks not taken by ListAll's or ListFx's own menus, including clicks on
    // ListCz.
    mMenuPanel->popup(event->globalPos());
    event->accept();
}

void PeriodPanel::dragEnterEvent(QDragEnterEvent *event)
{
    // Entering is accepted for ListCz wherever it happens, so that the moves that follow
    // reach the panel; only a move over the free area deletes.
    if (CaptionedListBox::draggedControlName(event->mimeData()) != QLatin1String("ListCz")) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Answered at once, so entering over the free area already deletes.
    answerDrag(event);
}

void PeriodPanel::dragMoveEvent(QDragMoveEvent *event)
{
    // Ignoring marks the spot as no drop target for the drag.
    if (!answerDrag(event))
        event->ignore();
}

// A drag of ListCz over the free area deletes its selected entry at once; the drop does
// nothing more. Any other drag, or a drag over a child control, is refused.
bool PeriodPanel::answerDrag(QDropEvent *event)
{
    if (CaptionedListBox::draggedControlName(event->mimeData()) != QLatin1String("ListCz"))
        return false;
    // A child here is a list box or a button; the position is in panel coordinates.
    if (childAt(event->position().toPoint()))
        return false;
    event->acceptProposedAction();
    // DeleteReference clears the selection, so later move events over the free area find nothing
    // selected and delete no more.
    DeleteReference();
    return true;
}

}  // namespace corvanta
