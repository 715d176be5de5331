// What a screen reader says of the main window and of the effect dialogs,
// walked through the toolkit's accessibility tree as the reader walks it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QMenu>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ChildFrm.h"
#include "OperationCodes.h"
#include "Resource.h"
#include "tests/editor/ui/MainFrameFixture.h"
#include "platform/testing/AccessibleTree.h"
#include "platform/testing/ModalScript.h"

using platform::testing::AccessibleNode;
using platform::testing::AccessibleTree;
using platform::testing::DialogDriver;
using platform::testing::ModalScript;
using platform::testing::WithRole;

namespace {

// The names of the nodes with the role. A drop-down list says its choice as
// its name; what names it is the label related to it, said as it shows.
std::vector<std::string> Names(const std::vector<AccessibleNode>& tree, QAccessible::Role role)
{
    std::vector<std::string> names;
    for (const AccessibleNode& node : WithRole(tree, role))
        names.push_back(role == QAccessible::ComboBox ? node.label : node.name);
    return names;
}

// Compares whole names, case and punctuation included: "Units" would not match "Units:".
bool Has(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Reads the window and the dialogs as trees of accessible nodes. Choose opens a dialog through its
// menu entry, and the script plays the queued step in it.
class Accessibility : public MainFrameFixture {
public:
    // Chooses the menu entry of the command, as the user's click on it would.
    void Choose(unsigned id)
    {
        // findChildren searches recursively, so entries in submenus are found as well.
        for (QAction* action : frame->GetMenu()->GetSafeHmenu()->findChildren<QAction*>()) {
            // An action that carries a menu is the title of a submenu, not a command, and is
            // passed over.
            if (!action->menu() && action->data().toUInt() == id) {
                action->trigger();
                // Stops at the first match, so a command listed twice in the menus still runs
                // once.
                return;
            }
        }
        ADD_FAILURE() << "no menu entry for " << id;
    }

    // One script serves the whole test, so its list of shown dialogs grows from one Choose to the
    // next.
    ModalScript script;
};

TEST_F(Accessibility, MainWindowIsAFrameWithNamedFieldsAndMenuEntries)
{
    CChildFrame child;
    ASSERT_TRUE(child.Create(frame.get(), "Untitled"));
    child.ShowWindow(true);
    // Taken after the child window is shown, so that the child is part of what is read.
    const std::vector<AccessibleNode> tree = AccessibleTree(frame->GetSafeHwnd());
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(tree.front().role, QAccessible::Window) << "a frame, not a filler";
    EXPECT_EQ(tree.front().name, "Wendmoor");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(child.GetSafeHwnd())->role(), QAccessible::Window);
    EXPECT_EQ(Names(tree, QAccessible::ToolBar).size(), 2u);

    const std::vector<std::string> fields = Names(tree, QAccessible::EditableText);
    for (const char* field : {"Start", "End", "Length"})
        EXPECT_TRUE(Has(fields, field)) << field;
    // Compares the whole list, so a second slider or an unnamed one fails.
    EXPECT_EQ(Names(tree, QAccessible::Slider), std::vector<std::string>{"Position"});

    // Entries are said by their titles; their keys are their shortcuts.
    const std::pair<std::string, std::string> entries[] = {
        {"File", "Alt+F"},
        {"New", "Ctrl+N"},
        {"Cut Highlighted Section", "Ctrl+X"},
        {"Delete Highlighted Section", "Del"},
        {"Launch Help / Documentation", "F1"},
        {"Chorus", ""},
    };
    // The entries are looked up by exact title. An empty key string in the table means that the
    // entry must have no shortcut.
    const std::vector<AccessibleNode> items = WithRole(tree, QAccessible::MenuItem);
    for (const auto& [name, keys] : entries) {
        const auto found = std::find_if(items.begin(), items.end(), [&](const AccessibleNode& n) { return n.name == name; });
        ASSERT_NE(found, items.end()) << name;
        EXPECT_EQ(found->shortcut, keys) << name;
    }
    // Menu texts mark the access key with "&" and set off the shortcut with a tab. Read aloud raw,
    // "&New\tCtrl+N" would carry both; the name must be just "New".
    for (const AccessibleNode& item : items)
        EXPECT_EQ(item.name.find_first_of("&\t"), std::string::npos) << item.name;
    child.DestroyWindow();
}

// One dialog to open and a sample of the names it must contain. The list need not be complete,
// since the test also checks the dialog's other fields for empty or repeated names.
struct DialogNames {
    const char* what;
    unsigned command;
    std::vector<std::pair<QAccessible::Role, std::string>> named;
};

// Field names join a row label with its column or group, as in "60 Hz" and "Left". Drop-down lists
// are given by their label as it shows, colon included. The order matters: the test derives the
// expected number of dialogs from an entry's position.
const DialogNames DIALOGS[] = {
    {"volume",
     ID_TOOLS_VOLUME,
     {{QAccessible::EditableText, "Left Channel"},
      {QAccessible::EditableText, "Right Channel"},
      {QAccessible::ScrollBar, "Right Channel"},
      {QAccessible::ComboBox, "Units:"}}},
    {"equalizer",
     ID_EFFECTS_EQUALIZER,
     {{QAccessible::EditableText, "60 Hz Left"},
      {QAccessible::EditableText, "1 KHz Right"},
      {QAccessible::EditableText, "16 KHz Right"},
      {QAccessible::EditableText, "Preset Name"},
      {QAccessible::ScrollBar, "600 Hz"},
      {QAccessible::ComboBox, "Slope Type:"},
      {QAccessible::List, "Presets"}}},
    {"chorus",
     ID_EFFECTS_CHORUS,
     {{QAccessible::EditableText, "Dry Volume Level Left"},
      {QAccessible::EditableText, "Delay in Milliseconds Right"},
      {QAccessible::EditableText, "LFO Phase Left"},
      {QAccessible::ScrollBar, "Scroll Value"},
      {QAccessible::ComboBox, "Use Scroll Tool for:"},
      {QAccessible::List, "Presets"}}},
};

TEST_F(Accessibility, EffectDialogsNameEveryValueByItsLabelAndGroup)
{
    // 4000 zero bytes as 16-bit stereo are 1000 silent frames of four bytes.
    NewDocument(16, 2, Bytes(4000, 0), {});
    app->SetCurrentDoc(doc.get());
    for (const DialogNames& dialog : DIALOGS) {
        SCOPED_TRACE(dialog.what);
        // Fresh for each dialog, so one that never opens leaves it empty instead of showing the
        // previous dialog's nodes.
        std::vector<AccessibleNode> tree;
        script.Then([&](DialogDriver& user) { tree = AccessibleTree(user.Dialog().GetSafeHwnd()); });
        Choose(dialog.command);
        // The pointer difference is the entry's index: 0 for volume, so one dialog shown by then,
        // and three after chorus. Stopping here also keeps an unplayed step from running in the
        // next dialog.
        ASSERT_EQ(script.Shown().size(), size_t(&dialog - DIALOGS + 1)) << "the dialog did not open";
        ASSERT_FALSE(tree.empty());
        EXPECT_EQ(tree.front().role, QAccessible::Dialog);
        for (const auto& [role, name] : dialog.named)
            EXPECT_TRUE(Has(Names(tree, role), name)) << name;
        // Every value field has a name of its own.
        const std::vector<std::string> edits = Names(tree, QAccessible::EditableText);
        // A set drops duplicates, so the sizes agree only if no two fields share a name. Two
        // fields both called "Left" would make it one smaller.
        EXPECT_EQ(std::set<std::string>(edits.begin(), edits.end()).size(), edits.size());
        for (QAccessible::Role role : {QAccessible::EditableText, QAccessible::ScrollBar, QAccessible::ComboBox})
            for (const std::string& name : Names(tree, role))
                EXPECT_FALSE(name.empty()) << role;
    }
    // Cleared while the document still exists, so the application does not keep a pointer to it
    // past the test.
    app->SetCurrentDoc(nullptr);
}

} // namespace
