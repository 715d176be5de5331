// Menu entries as assistive tools see them: the title without its mnemonic
// mark and keys, the keys as the shortcut, and the entry's state and action.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QMenu>

#include <string>

#include "platform/Menu.h"
#include "platform/MenuItemAccessibility.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;

namespace {

// Each row gives a title, then the name and shortcut expected from it. A single & goes and &&
// becomes one &, while the text behind the tab is the shortcut, trimmed: "Del " gives "Del". The
// name is not trimmed, so "Ends with &" keeps its last blank.
TEST(MenuItemAccessibility, TitlesSplitIntoNameAndShortcut)
{
    const struct {
        const char* title;
        const char* name;
        const char* shortcut;
    } titles[] = {
        {"Cu&t Highlighted Section\tCtrl+X", "Cut Highlighted Section", "Ctrl+X"},
        {"Save &As...", "Save As...", ""},
        {"Rock && Roll\tF1", "Rock & Roll", "F1"},
        {"Ends with &", "Ends with ", ""},
        {"&Delete\tDel ", "Delete", "Del"},
    };
    for (const auto& t : titles) {
        EXPECT_EQ(MenuItemAccessibility::NameOf(t.title).toStdString(), t.name) << t.title;
        EXPECT_EQ(MenuItemAccessibility::ShortcutOf(t.title).toStdString(), t.shortcut) << t.title;
    }
}

TEST(MenuItemAccessibility, EntriesReportTheirStateAndRunWhenPressed)
{
    platform::testing::EnsureWindowSystem();
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu({1,
                               {MenuPopup("&Edit", {MenuCommand("Cu&t\tCtrl+X", 10), MenuSeparator(),
                                                    MenuPopup("&More", {MenuCommand("Other", 11)})})}}));
    CMenu* edit = menu.GetSubMenu(0);
    // The interface is asked of the popup itself, so its children are the entries in order: Cut 0,
    // the separator 1, More 2.
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(edit->GetSafeHmenu());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->childCount(), 3);
    QAccessibleInterface* cut = list->child(0);
    EXPECT_EQ(cut->role(), QAccessible::MenuItem);
    EXPECT_EQ(cut->text(QAccessible::Name).toStdString(), "Cut");
    EXPECT_EQ(cut->text(QAccessible::Accelerator).toStdString(), "Ctrl+X");
    EXPECT_EQ(cut->parent()->object(), edit->GetSafeHmenu());
    EXPECT_EQ(list->indexOfChild(cut), 0);
    EXPECT_EQ(list->child(1)->role(), QAccessible::Separator);
    QAccessibleInterface* more = list->child(2);
    ASSERT_EQ(more->childCount(), 1);
    // The separator takes up a position too, which is why the popup under More is submenu 2 and
    // not 1.
    EXPECT_EQ(more->child(0)->object(), edit->GetSubMenu(2)->GetSafeHmenu());
    // More has no keys behind a tab, so its mnemonic serves as the shortcut: &M gives Alt+M.
    EXPECT_EQ(more->text(QAccessible::Accelerator).toStdString(), "Alt+M");

    // The program's changes show at once; a disabled entry offers no action.
    QAccessibleActionInterface* actions = cut->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{"Ctrl+X"});
    // The command is reached by its id, 10, through the top menu although it lies in the Edit
    // popup. The interface fetched earlier has to show the change without being queried again.
    menu.CheckMenuItem(10, MF_CHECKED);
    EXPECT_TRUE(cut->state().checkable);
    EXPECT_TRUE(cut->state().checked);
    menu.EnableMenuItem(10, MF_GRAYED);
    EXPECT_TRUE(cut->state().disabled);
    EXPECT_TRUE(actions->actionNames().isEmpty());

    // Pressing an enabled entry chooses it, as a click would.
    menu.EnableMenuItem(10, MF_ENABLED);
    // The entry is enabled again first, because a disabled QAction does not emit triggered.
    int chosen = 0;
    QObject::connect(qobject_cast<QAction*>(cut->object()), &QAction::triggered, [&] { ++chosen; });
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(chosen, 1);
}

} // namespace
