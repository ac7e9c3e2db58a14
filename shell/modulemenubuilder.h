#pragma once
// BuildModuleMenus: turns the module tree into menu entries and button-bar sections and
// buttons, then appends the help menu. A heading's menu item is stored in the next of the
// main window's 102 slots MenuItems[1..102]; look-ups search slots 1..101 only. A heading's item
// that opens a module and also holds a submenu (which a click only opens) lists the module as
// the first entry of that submenu.

#include "shell/moduletree.h"

#include <QString>

#include <array>
#include <functional>

class QAction;
class QMenuBar;
class QToolButton;

namespace corvanta {

class ButtonBar;

using MenuItemSlots = std::array<QAction *, 103>;  // index 0 unused

class ModuleMenuBuilder
{
public:
    static constexpr int kSlotCount = 102;
    static constexpr int kSearchedSlots = 101;

    struct Handlers {
        std::function<void(QAction *)> menuModuleClick;        // MenuModuleClick
        std::function<void(QToolButton *)> buttonModuleClick;  // ButtonBarModuleClick
        std::function<void()> showHelp;
        std::function<void()> showAbout;
    };

    ModuleMenuBuilder(const ModuleTree &tree, QMenuBar *menu, ButtonBar *bar, MenuItemSlots &items,
                      Handlers handlers);

    // Builds the entries of every node in stored order, then the help menu. A heading whose
    // NodeId is no integer (or such a module whose parent item was found) stops the nodes
    // there: false with *error; the entries made so far and the help menu stay.
    bool build(QString *error);

    // The first of slots 1..101 holding an item whose Tag equals key read as an integer.
    static QAction *FindMenuItemByTag(const MenuItemSlots &items, const QString &key);

    // Tag and caption of a built menu item (the caption exactly as the tree gives it).
    static int itemTag(const QAction *item);
    static QString itemCaption(const QAction *item);

private:
    bool addHeading(int index, QString *error);
    bool addModule(int index, QString *error);
    void addModuleButton(int index);
    void connectModuleClick(QAction *entry);
    void addSubmenuModuleEntry(QAction *heading);
    QAction *parentItem(int index) const;
    void appendItem(QAction *parent, QAction *item);
    void addHelpMenu();

    const ModuleTree &mTree;
    QMenuBar *mMenu;
    ButtonBar *mBar;
    MenuItemSlots &mItems;
    Handlers mHandlers;
    int mLastSlot = 0;
    int mCurrentSection = -1;
};

}  // namespace corvanta
