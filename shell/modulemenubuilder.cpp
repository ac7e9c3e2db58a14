#include "shell/modulemenubuilder.h"

#include "common/numbertext.h"
#include "shell/artwork.h"
#include "shell/buttonbar.h"
#include "shell/platformerror.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace corvanta {

namespace {

const char *const kTag = "Tag";
const char *const kCaption = "Caption";
const char *const kModuleEntry = "ModuleEntry";
const char *const kTopLevel = "TopLevel";

// The image of a menu item. The menu bar would show an item's picture in place of its
// caption, so items of the bar itself keep only their caption.
void setItemImage(QAction *item, int imageIndex)
{
    item->setProperty("ImageIndex", imageIndex);
    if (!item->property(kTopLevel).toBool())
        item->setIcon(Artwork::listIcon(imageIndex));
}

bool nodeIdNumber(const ModuleTreeNode &node, int *number, QString *error)
{
    if (IsIntegerText(node.nodeId, number))
        return true;
    *error = InvalidIntegerErrorText(node.nodeId);
    return false;
}

}  // namespace

ModuleMenuBuilder::ModuleMenuBuilder(const ModuleTree &tree, QMenuBar *menu, ButtonBar *bar,
                                     MenuItemSlots &items, Handlers handlers)
    : mTree(tree), mMenu(menu), mBar(bar), mItems(items), mHandlers(std::move(handlers))
{
}

bool ModuleMenuBuilder::build(QString *error)
{
    bool complete = true;
    for (int j = 0; j < mTree.count() && complete; ++j)
        complete = mTree.isModule(j) ? addModule(j, error) : addHeading(j, error);
    addHelpMenu();
    return complete;
}

bool ModuleMenuBuilder::addHeading(int index, QString *error)
{
    const ModuleTreeNode &node = mTree.node(index);
    auto *item = new QAction(EscapeMnemonics(node.caption), mMenu);
    item->setProperty(kCaption, node.caption);
    // Past the last slot an item is still made, but no look-up can find it.
    if (++mLastSlot <= kSlotCount)
        mItems[size_t(mLastSlot)] = item;
    int tag = 0;
    if (!nodeIdNumber(node, &tag, error)) {
        delete item;
        if (mLastSlot <= kSlotCount)
            mItems[size_t(mLastSlot)] = nullptr;
        return false;
    }
    item->setProperty(kTag, tag);
    if (node.kindCode == QLatin1String(ModuleTree::kChapterKind))
        mCurrentSection = mBar->addSection(node.caption, tag, node.imageIndex);
    appendItem(parentItem(index), item);
    setItemImage(item, node.imageIndex);
    return true;
}

bool ModuleMenuBuilder::addModule(int index, QString *error)
{
    const ModuleTreeNode &node = mTree.node(index);
    if (QAction *item = parentItem(index)) {
        int tag = 0;
        if (!nodeIdNumber(node, &tag, error))
            return false;
        item->setProperty(kTag, tag);
        setItemImage(item, node.imageIndex);
        if (!item->property(kModuleEntry).toBool()) {
            item->setProperty(kModuleEntry, true);
            connectModuleClick(item);
        }
        if (item->menu())
            addSubmenuModuleEntry(item);
    }
    addModuleButton(index);
    return true;
}

void ModuleMenuBuilder::connectModuleClick(QAction *entry)
{
    QObject::connect(entry, &QAction::triggered, entry,
                     [entry, click = mHandlers.menuModuleClick] { if (click) click(entry); });
}

// A menu item with a submenu opens the submenu and never fires itself: the module its heading
// opens gets an entry of its own at the top of that submenu, captioned as the heading.
void ModuleMenuBuilder::addSubmenuModuleEntry(QAction *heading)
{
    QMenu *submenu = heading->menu();
    if (submenu->property(kModuleEntry).toBool())
        return;
    submenu->setProperty(kModuleEntry, true);
    auto *entry = new QAction(heading->text(), submenu);
    entry->setProperty(kCaption, heading->property(kCaption));
    entry->setProperty(kTag, heading->property(kTag));
    entry->setProperty(kModuleEntry, true);
    setItemImage(entry, heading->property("ImageIndex").toInt());
    connectModuleClick(entry);
    QAction *first = submenu->actions().value(0);
    submenu->insertAction(first, entry);
    if (first)
        submenu->insertSeparator(first);
}

// A failure here only ends this step: no section yet, or a NodeId that is no integer.
void ModuleMenuBuilder::addModuleButton(int index)
{
    const ModuleTreeNode &node = mTree.node(index);
    const int parent = mTree.parentOf(index);
    int tag = 0;
    if (mCurrentSection < 0 || parent < 0 || !IsIntegerText(node.nodeId, &tag))
        return;
    QToolButton *button = mBar->addButton(mCurrentSection, mTree.node(parent).caption, tag, node.imageIndex);
    QObject::connect(button, &QToolButton::clicked, button,
                     [button, click = mHandlers.buttonModuleClick] { if (click) click(button); });
}

QAction *ModuleMenuBuilder::parentItem(int index) const
{
    const int parent = mTree.parentOf(index);
    return parent < 0 ? nullptr : FindMenuItemByTag(mItems, mTree.node(parent).nodeId);
}

void ModuleMenuBuilder::appendItem(QAction *parent, QAction *item)
{
    if (!parent) {
        item->setProperty(kTopLevel, true);
        mMenu->addAction(item);
        return;
    }
    if (!parent->menu()) {
        auto *submenu = new QMenu(parent->text(), mMenu);
        parent->setMenu(submenu);
    }
    parent->menu()->addAction(item);
    if (parent->property(kModuleEntry).toBool())
        addSubmenuModuleEntry(parent);
}

void ModuleMenuBuilder::addHelpMenu()
{
    QMenu *help = mMenu->addMenu(QStringLiteral("帮助"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    QAction *showHelp = help->addAction(QStringLiteral("帮助"));
    QAction *showAbout = help->addAction(QStringLiteral("关于"));
    QObject::connect(showHelp, &QAction::triggered, showHelp, [f = mHandlers.showHelp] { if (f) f(); });
    QObject::connect(showAbout, &QAction::triggered, showAbout, [f = mHandlers.showAbout] { if (f) f(); });
}

QAction *ModuleMenuBuilder::FindMenuItemByTag(const MenuItemSlots &items, const QString &key)
{
    int number = 0;
    if (!IsIntegerText(key, &number))
        return nullptr;
    for (int i = 1; i <= kSearchedSlots; ++i) {
        QAction *item = items[size_t(i)];
        if (item && item->property(kTag).isValid() && item->property(kTag).toInt() == number)
            return item;
    }
    return nullptr;
}

int ModuleMenuBuilder::itemTag(const QAction *item)
{
    return item->property(kTag).toInt();
}

QString ModuleMenuBuilder::itemCaption(const QAction *item)
{
    return item->property(kCaption).toString();
}

}  // namespace corvanta
