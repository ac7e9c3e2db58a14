// BuildModuleMenus: the menus and buttons that small module trees give.
#include "shell/buttonbar.h"
#include "shell/modulemenubuilder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace corvanta;

namespace {

// Builds a tree from lines "depth kind id caption" (depth 0 = top level).
ModuleTree makeTree(const QStringList &lines)
{
    ModuleTree tree;
    std::vector<int> path;
    for (const QString &line : lines) {
        const QStringList f = line.split(QLatin1Char(' '));
        const int depth = f[0].toInt();
        path.resize(size_t(depth));
        ModuleTreeNode node;
        node.kindCode = f[1];
        node.nodeId = f[2];
        node.caption = f.mid(3).join(QLatin1Char(' '));
        node.parent = depth == 0 ? -1 : path.back();
        path.push_back(tree.append(node));
    }
    return tree;
}

// The menu as text: "caption" for a plain item, "caption*tag" for a module entry,
// "caption[...]" for a submenu.
QString describe(const QList<QAction *> &actions)
{
    QStringList parts;
    for (QAction *a : actions) {
        QString caption = ModuleMenuBuilder::itemCaption(a);
        if (caption.isEmpty())
            caption = a->text();
        if (a->property("ModuleEntry").toBool())
            caption += QLatin1Char('*') + QString::number(ModuleMenuBuilder::itemTag(a));
        if (a->menu())
            caption += QLatin1Char('[') + describe(a->menu()->actions()) + QLatin1Char(']');
        parts << caption;
    }
    return parts.join(QLatin1Char(','));
}

// The button bar as text: "section(tag){text:tag,...}" per section.
QString describe(const ButtonBar &bar)
{
    QStringList sections;
    for (int s = 0; s < bar.sectionCount(); ++s) {
        QStringList buttons;
        for (QToolButton *b : bar.buttons(s))
            buttons << ButtonBar::buttonText(b) + QLatin1Char(':') + QString::number(ButtonBar::buttonTag(b));
        sections << QStringLiteral("%1(%2){%3}").arg(bar.itemText(s)).arg(bar.sectionTag(s)).arg(buttons.join(QLatin1Char(',')));
    }
    return sections.join(QLatin1Char(' '));
}

struct Built {
    bool ok = false;
    QString error;
    QString menu;
    QString buttons;
};

Built build(const ModuleTree &tree)
{
    QMenuBar menu;
    ButtonBar bar;
    MenuItemSlots items{};
    ModuleMenuBuilder builder(tree, &menu, &bar, items, {});
    Built b;
    b.ok = builder.build(&b.error);
    b.menu = describe(menu.actions());
    b.buttons = describe(bar);
    return b;
}

const QString kHelp = QStringLiteral("帮助[帮助,关于]");

}  // namespace

TEST(ModuleMenuBuilder, TreesGiveMenusAndButtons)
{
    struct Case {
        const char *what;
        QStringList tree;
        QString menu;  // without the help menu
        QString buttons;
    };
    const std::vector<Case> cases = {
        {"empty tree", {}, QString(), QString()},
        {"chapter, section, subsections with one module each",
         {"0 1 1 Ch", "1 2 11 Sec", "2 3 111 SubA", "3 4 1111 a.tqm", "2 3 112 SubB", "3 4 1121 b.tqm"},
         "Ch[Sec[SubA*1111,SubB*1121]]", "Ch(1){SubA:1111,SubB:1121}"},
        {"subsection with two modules: the menu opens the first, both get buttons",
         {"0 1 1 Ch", "1 3 11 Sub", "2 4 21 a.tqm", "2 4 22 b.tqm"},
         "Ch[Sub*21]", "Ch(1){Sub:21,Sub:22}"},
        {"a module child before the subsections sends them to the top level",
         {"0 1 1 Ch", "1 2 11 Sec", "2 4 50 m.tqm", "2 3 111 SubA", "2 3 112 SubB"},
         "Ch[Sec*50],SubA,SubB", "Ch(1){Sec:50}"},
        {"a module before any chapter gets a menu entry but no button",
         {"0 2 5 Lone", "1 4 55 lone.tqm", "0 1 1 Ch", "1 4 11 c.tqm"},
         "Lone*55,Ch*11", "Ch(1){Ch:11}"},
        {"buttons go to the section of the last chapter before them",
         {"0 1 1 A", "0 1 2 B", "0 3 3 Sub", "1 4 31 s.tqm", "0 1 4 C"},
         "A,B,Sub*31,C", "A(1){} B(2){Sub:31} C(4){}"},
        {"a heading whose NodeId equals an attached module's resolves to that item",
         {"0 1 1 Ch", "1 3 11 Sub", "2 4 7 m.tqm", "0 2 7 Other", "1 3 8 Child"},
         "Ch[Sub*7[Sub*7,,Child]],Other", "Ch(1){Sub:7}"},
        {"sub-headings before the module: the module opens from the top of the heading's submenu",
         {"0 1 1 Ch", "1 3 11 SubA", "2 4 111 a.tqm", "1 3 12 SubB", "1 4 13 ch.tqm"},
         "Ch*13[Ch*13,,SubA*111,SubB]", "Ch(1){SubA:111,Ch:13}"},
        {"NodeIds are compared as numbers",
         {"0 1 007 Ch", "1 3 11 Sub", "2 4 12 m.tqm"}, "Ch[Sub*12]", "Ch(7){Sub:12}"},
        {"a non-numeric module NodeId without a parent item gets nothing",
         {"0 1 1 Ch", "1 3 11 Sub", "2 4 21 a.tqm", "2 4 x9 b.tqm"}, "Ch[Sub*21]", "Ch(1){Sub:21}"},
    };
    for (const Case &c : cases) {
        const Built b = build(makeTree(c.tree));
        EXPECT_TRUE(b.ok) << c.what << ": " << b.error.toStdString();
        const QString menu = c.menu.isEmpty() ? kHelp : c.menu + QLatin1Char(',') + kHelp;
        EXPECT_EQ(b.menu, menu) << c.what;
        EXPECT_EQ(b.buttons, c.buttons) << c.what;
    }
}

TEST(ModuleMenuBuilder, HundredAndTwoHeadingsFillEverySlot)
{
    QStringList tree;
    for (int i = 1; i <= 101; ++i)
        tree << QStringLiteral("0 1 %1 H%1").arg(i);
    // A child of heading 101 still finds it; those of heading 102 (slot 102, never searched)
    // behave as if it had no menu item, and the 103rd heading is stored in no slot.
    tree << QStringLiteral("1 4 5101 h101.tqm") << QStringLiteral("0 1 102 H102")
         << QStringLiteral("1 3 1020 Sub102") << QStringLiteral("1 4 5102 h102.tqm");
    const Built b = build(makeTree(tree));
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    EXPECT_TRUE(b.menu.endsWith(QStringLiteral("H101*5101,H102,Sub102,帮助[帮助,关于]"))) << b.menu.toStdString();
    EXPECT_TRUE(b.buttons.endsWith(QStringLiteral("H101(101){H101:5101} H102(102){H102:5102}")))
        << b.buttons.toStdString();
}

TEST(ModuleMenuBuilder, NonNumericNodeIdStopsTheBuild)
{
    struct Case {
        QStringList tree;
        QString error;
        QString menu;
    };
    const std::vector<Case> cases = {
        {{"0 1 1 A", "0 1 x2 B", "0 1 3 C"}, "'x2' is not a valid integer value", "A,帮助[帮助,关于]"},
        {{"0 1 1 A", "1 4 1a m.tqm", "0 1 3 C"}, "'1a' is not a valid integer value", "A,帮助[帮助,关于]"},
    };
    for (const Case &c : cases) {
        const Built b = build(makeTree(c.tree));
        EXPECT_FALSE(b.ok);
        EXPECT_EQ(b.error, c.error);
        EXPECT_EQ(b.menu, c.menu);
    }
}

TEST(ModuleMenuBuilder, FindMenuItemByTagSearchesSlotsOneTo101)
{
    QMenuBar menu;
    MenuItemSlots items{};
    for (int i = 1; i <= 102; ++i) {
        items[size_t(i)] = new QAction(&menu);
        items[size_t(i)]->setProperty("Tag", 1000 + i);
    }
    items[5]->setProperty("Tag", 1101);  // duplicate of slot 101's tag: the first slot wins
    EXPECT_EQ(ModuleMenuBuilder::FindMenuItemByTag(items, QStringLiteral("1101")), items[5]);
    EXPECT_EQ(ModuleMenuBuilder::FindMenuItemByTag(items, QStringLiteral("1100")), items[100]);
    EXPECT_EQ(ModuleMenuBuilder::FindMenuItemByTag(items, QStringLiteral("1102")), nullptr);
    EXPECT_EQ(ModuleMenuBuilder::FindMenuItemByTag(items, QStringLiteral("10x")), nullptr);
    EXPECT_EQ(ModuleMenuBuilder::FindMenuItemByTag(items, QString()), nullptr);
    items[1] = nullptr;
    EXPECT_EQ(ModuleMenuBuilder::FindMenuItemByTag(items, QStringLiteral("1001")), nullptr);
}

TEST(ModuleMenuBuilder, EntriesCallTheirHandlersWithTagAndCaption)
{
    const ModuleTree tree = makeTree({"0 1 1 A&B", "1 3 11 Sub", "2 4 21 a.tqm", "2 4 22 b.tqm", "1 4 12 c.tqm"});
    QMenuBar menu;
    ButtonBar bar;
    MenuItemSlots items{};
    QStringList calls;
    ModuleMenuBuilder::Handlers handlers;
    handlers.menuModuleClick = [&](QAction *a) {
        calls << QStringLiteral("menu %1 %2").arg(ModuleMenuBuilder::itemTag(a)).arg(ModuleMenuBuilder::itemCaption(a));
    };
    handlers.buttonModuleClick = [&](QToolButton *b) {
        calls << QStringLiteral("button %1 %2").arg(ButtonBar::buttonTag(b)).arg(ButtonBar::buttonText(b));
    };
    handlers.showAbout = [&] { calls << QStringLiteral("about"); };
    ModuleMenuBuilder builder(tree, &menu, &bar, items, handlers);
    QString error;
    ASSERT_TRUE(builder.build(&error));

    ModuleMenuBuilder::FindMenuItemByTag(items, QStringLiteral("21"))->trigger();
    // The chapter's own module, from the first entry of the chapter's submenu.
    menu.actions().first()->menu()->actions().first()->trigger();
    for (QToolButton *b : bar.buttons(0))
        b->click();
    menu.actions().last()->menu()->actions().last()->trigger();
    EXPECT_EQ(calls, QStringList({"menu 21 Sub", "menu 12 A&B", "button 21 Sub", "button 22 Sub", "button 12 A&B",
                                  "about"}));
    // "&" is shown as itself, not taken as a shortcut marker.
    EXPECT_EQ(menu.actions().first()->text(), QStringLiteral("A&&B"));
    EXPECT_EQ(bar.itemText(0), QStringLiteral("A&&B"));
}
