/*
 * Drives the folder picker, and two dialogs that open it, against real folders and a separate
 * profile. A test prepares the folders and the stored history, queues the user's steps and calls
 * DoModal, which runs them; then it reads the result from the picker and the profile. The
 * FolderHistory section is the state they share: Store writes it, the picker shows it and updates
 * it on OK, and Stored reads it back. Steps queued on one script are used in order, also when one
 * dialog opens another.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Intro2Dialog.h"
#include "Resource.h"
#include "TempFileDialog.h"
#include "XFolderDialog.h"
#include "platform/Folders.h"
#include "platform/Profile.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/ModalScript.h"
#include "ScratchFolder.h"

using platform::IDCANCEL;
using platform::IDOK;
using platform::testing::DialogDriver;
using platform::testing::ModalScript;

namespace {

using Names = std::vector<std::string>;

// Makes the key of a history entry, padded to four digits: 7 gives "Folder0007". Store and Stored
// both rely on it, so the two agree on the numbering.
std::string Numbered(int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "Folder%04d", index);
    return name;
}

// Only for use while the folder picker is the open dialog: the control is neither checked for null
// nor for its class.
Names ComboEntries(DialogDriver& user)
{
    Names entries;
    auto& combo = static_cast<platform::CComboBox&>(*user.Dialog().GetDlgItem(IDC_FOLDER_HISTORY));
    std::string text;
    for (int i = 0; i < combo.GetCount(); ++i) {
        combo.GetLBText(i, text);
        entries.push_back(text);
    }
    return entries;
}

// Each test has its own profile and a folder of folders to choose from.
class FolderPicker : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The last argument makes setenv replace a value already in the environment, so the test
        // works on its own profile in that case too.
        setenv("WENDMOOR_PROFILE_DIR", scratch.File("profile").c_str(), 1);
        // "A" differs from "a" only by case, for the row that expects two folders.
        for (const char* name : {"a", "b", "c", "A"})
            Make(name);
    }
    // The variable belongs to the whole process and would otherwise carry this test's profile
    // folder into later tests.
    void TearDown() override { unsetenv("WENDMOOR_PROFILE_DIR"); }

    // The result of mkdir is not looked at, so a folder that exists already does no harm. The
    // parent must exist: "b/inner" works because SetUp has made "b".
    std::string Make(const std::string& name)
    {
        mkdir(Path(name).c_str(), 0700);
        return Path(name);
    }
    std::string Path(const std::string& name) const { return scratch.File(name); }

    // The position in the list becomes the number in the key, so {b, "", c} writes Folder0000 and
    // Folder0002 and leaves Folder0001 missing.
    void Store(const Names& history) const
    {
        // An empty name leaves a gap in the numbering.
        for (size_t i = 0; i < history.size(); ++i)
            if (!history[i].empty())
                platform::WriteProfileString("FolderHistory", Numbered(int(i)), history[i]);
    }
    // The numbered values as stored, up to the first missing one.
    static Names Stored()
    {
        Names history;
        for (int i = 0;; ++i) {
            // The default is a text no test stores, which tells a missing value from one stored as
            // empty.
            const std::string value = platform::GetProfileString("FolderHistory", Numbered(i), "\x01");
            if (value == "\x01")
                return history;
            history.push_back(value);
        }
    }
    // Opens the picker, types `typed` into the folder name and presses Enter.
    std::string ChooseByTyping(const std::string& start, const std::string& typed, Names* shownHistory = nullptr)
    {
        ModalScript script;
        script.Then([&](DialogDriver& user) {
            // Read before anything is typed, so this is the history as the picker opened with it.
            if (shownHistory)
                *shownHistory = ComboEntries(user);
            user.SetText(IDC_FOLDER_HISTORY, typed);
            user.PressReturn();
        });
        CXFolderDialog picker(start);
        // Expects OK, so this helper suits only names that the picker accepts.
        EXPECT_EQ(picker.DoModal(), IDOK);
        return picker.GetPath();
    }

    ScratchFolder scratch;
};

} // namespace

TEST_F(FolderPicker, EmptyProfileFollowsTheShownFolderAndStartsTheHistory)
{
    ModalScript script;
    std::string caption, shown;
    // Starts at a count the list cannot have here, so the 0 expected below also shows that the
    // step ran.
    size_t entries = 99;
    script.Then([&](DialogDriver& user) {
        caption = user.Dialog().GetWindowText();
        shown = user.Text(IDC_FOLDER_HISTORY);
        entries = ComboEntries(user).size();
        user.Press(IDC_FOLDER_OK);
    });
    CXFolderDialog picker(Path("b"));
    EXPECT_EQ(picker.DoModal(), IDOK);
    EXPECT_EQ(caption, "Select Folder");
    // The start folder fills the name field but is not an entry of the list; it enters the history
    // only with OK.
    EXPECT_EQ(entries, 0u);
    EXPECT_EQ(shown, Path("b"));
    EXPECT_EQ(picker.GetPath(), Path("b"));
    EXPECT_EQ(Stored(), Names{Path("b")});
    // Besides the numbered entries, OK stores the chosen folder under a key of its own.
    EXPECT_EQ(platform::GetProfileString("FolderHistory", "Folder"), Path("b"));
}

// What the profile held, what is shown, what is chosen and what is stored after.
TEST_F(FolderPicker, HistoryIsNewestFirstWithoutRepeatsOrVanishedFolders)
{
    struct Case {
        const char* what;
        Names stored;
        Names shown;
        std::string chosen;
        Names after;
    };
    const std::string a = Path("a"), b = Path("b"), c = Path("c"), upperA = Path("A"), gone = Path("gone");
    // Stored reads until a number is missing, so a shorter result also proves that old values were
    // removed. In the gap row c sits in Folder0002; after a is chosen, a and b fill 0000 and 0001,
    // and Stored would go on to c if it were still there. The same goes for the second b of the
    // repeat row.
    const Case cases[] = {
        {"re-chosen moves to the front", {b, a, c}, {b, a, c}, a, {a, b, c}},
        {"a deleted folder is left out and the rest closes up", {b, gone, c}, {b, c}, a, {a, b, c}},
        {"a gap in the numbering ends the list", {b, "", c}, {b}, a, {a, b}},
        {"case makes two folders", {upperA}, {upperA}, a, {a, upperA}},
        {"a repeat stored by hand shows once", {b, b}, {b}, b, {b}},
        {"blanks around a typed name are trimmed", {b}, {b}, "  " + a + " ", {a, b}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Without this, numbered values from the row before would mix with the ones stored next.
        // In the first round there is no file yet and the call simply fails.
        std::remove(platform::ProfileFilePath().c_str());
        Store(test.stored);
        Names shown;
        ChooseByTyping(scratch.Path(), test.chosen, &shown);
        EXPECT_EQ(shown, test.shown);
        EXPECT_EQ(Stored(), test.after);
    }
}

TEST_F(FolderPicker, TheFiftyFirstFolderPushesTheOldestOut)
{
    Names history;
    for (int i = 0; i < 50; ++i)
        history.push_back(Make("f" + std::to_string(i)));
    Store(history);
    Names shown;
    ChooseByTyping(scratch.Path(), Path("a"), &shown);
    EXPECT_EQ(shown.size(), 50u);
    // f0 is the newest and f49 the oldest. With a in front, f0 to f48 follow and f49 drops out, so
    // the history stays at 50.
    Names expected{Path("a")};
    expected.insert(expected.end(), history.begin(), history.end() - 1);
    EXPECT_EQ(Stored(), expected);
}

TEST_F(FolderPicker, AMissingPathIsRefusedAndAFileIsTaken)
{
    platform::testing::MessageBoxRecorder boxes;
    const std::string file = Path("a/take.wav");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the picker looks at it.
    std::ofstream(file) << "x";
    ModalScript script;
    bool stayedOpen = false;
    script.Then([&](DialogDriver& user) {
        user.SetText(IDC_FOLDER_HISTORY, Path("nowhere"));
        user.Press(IDC_FOLDER_OK);
        // Read between the two presses, as the second one does end the dialog.
        stayedOpen = !user.Dialog().HasEnded();
        user.SetText(IDC_FOLDER_HISTORY, file);
        user.Press(IDC_FOLDER_OK);
    });
    CXFolderDialog picker(scratch.Path());
    EXPECT_EQ(picker.DoModal(), IDOK);
    EXPECT_TRUE(stayedOpen);
    // Stops the test if there is no message, because the lines below take the first one.
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last(), "The folder '" + Path("nowhere") + "' isn't accessible.");
    EXPECT_EQ(boxes.Boxes()[0].style, platform::BoxOk);
    // The path of the file itself is returned and stored, not the folder it lies in.
    EXPECT_EQ(picker.GetPath(), file);
    EXPECT_EQ(Stored(), Names{file});
}

TEST_F(FolderPicker, CancelKeepsTheHistoryAsItWas)
{
    Store({Path("b")});
    ModalScript script;
    script.Then([&](DialogDriver& user) {
        user.SetText(IDC_FOLDER_HISTORY, Path("a"));
        user.Press(IDCANCEL);
    });
    CXFolderDialog picker(scratch.Path());
    EXPECT_EQ(picker.DoModal(), IDCANCEL);
    EXPECT_EQ(Stored(), Names{Path("b")});
    // The default "none" shows that the value was never written: a cancelled choice leaves no
    // trace here either.
    EXPECT_EQ(platform::GetProfileString("FolderHistory", "Folder", "none"), "none");
}

TEST_F(FolderPicker, ADoubleClickInTheTreeChoosesThatFolder)
{
    Make("b/inner");
    ModalScript script;
    std::string shown;
    bool found = false;
    script.Then([&](DialogDriver& user) {
        // The name field is read right after the first double-click, before the second one
        // replaces it with the inner folder.
        found = user.DoubleClickTreeEntry(IDC_FOLDER_TREE, "b");
        shown = user.Text(IDC_FOLDER_HISTORY);
        // The double-clicked folder opened: its own folders are listed now.
        found = found && user.DoubleClickTreeEntry(IDC_FOLDER_TREE, "inner");
        user.Press(IDC_FOLDER_OK);
    });
    CXFolderDialog picker(scratch.Path());
    EXPECT_EQ(picker.DoModal(), IDOK);
    EXPECT_TRUE(found);
    EXPECT_EQ(shown, Path("b"));
    EXPECT_EQ(picker.GetPath(), Path("b/inner"));
}

// A folder name is bytes: one that is not UTF-8 is chosen in the tree as it is.
TEST_F(FolderPicker, AFolderWhoseNameIsNotUtf8IsChosenByItsBytes)
{
    const std::string odd = Make("\xff\xfe");
    ModalScript script;
    bool found = false;
    script.Then([&](DialogDriver& user) {
        // Neither byte can occur in UTF-8, so the tree shows each as the replacement character
        // U+FFFD, which is EF BF BD. Such a label cannot be turned back into the name, so the path
        // returned must come from the bytes the picker kept.
        found = user.DoubleClickTreeEntry(IDC_FOLDER_TREE, "\xEF\xBF\xBD\xEF\xBF\xBD");
        user.Press(IDC_FOLDER_OK);
    });
    platform::testing::MessageBoxRecorder boxes;
    CXFolderDialog picker(scratch.Path());
    EXPECT_EQ(picker.DoModal(), IDOK);
    EXPECT_TRUE(found);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(picker.GetPath(), odd);
}

// Whatever the profile holds, the picker opens with a short, sane list,
// and saving it touches nothing but the history.
TEST_F(FolderPicker, AHostileHistoryGivesASaneDialogAndLosesNoOtherSetting)
{
    struct Case {
        const char* what;
        std::string lines;
    };
    std::string many;
    // Even numbers name folders that do not exist, such as gone0, and odd ones all name b. Of ten
    // thousand entries just one folder is left to show.
    for (int i = 0; i < 10000; ++i)
        many += Numbered(i) + "=" + (i % 2 ? Path("b") : Path("gone") + std::to_string(i)) + "\n";
    const Case cases[] = {
        {"ten thousand entries", many},
        {"a value of 100 KB", "Folder0000=" + std::string(100 * 1024, 'x') + "\nFolder=" + std::string(100 * 1024, 'y') + "\n"},
        {"a value that is not UTF-8", "Folder0000=" + Path("\xff\xfe") + "\nFolder0001=" + Path("b") + "\n"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        std::remove(platform::ProfileFilePath().c_str());
        // The file is written directly here and not through the profile functions, so its folders
        // must be made first, the outer one before the inner.
        mkdir(scratch.File("profile").c_str(), 0700);
        mkdir((scratch.File("profile") + "/Wendmoor").c_str(), 0700);
        std::ofstream(platform::ProfileFilePath()) << "[Settings]\nKeep=yes\n[FolderHistory]\n" << test.lines;
        // Makes sure that the profile functions read the file just written; otherwise the checks
        // below would prove nothing.
        ASSERT_EQ(platform::GetProfileString("Settings", "Keep"), "yes");
        Names shown;
        EXPECT_EQ(ChooseByTyping(scratch.Path(), Path("a"), &shown), Path("a"));
        // In each case b is the only stored folder that exists, so there is at most one entry.
        EXPECT_LE(shown.size(), 1u);
        EXPECT_EQ(Stored().at(0), Path("a"));
        // The chosen folder and at most the one shown; of the ten thousand the rest must be gone.
        EXPECT_LE(Stored().size(), 2u) << "only what was shown is kept";
        EXPECT_EQ(platform::GetProfileString("Settings", "Keep"), "yes");
    }
}

TEST_F(FolderPicker, BrowseInTheSettingsStartsAtTheStoredFolderAndFillsItIn)
{
    ModalScript script;
    std::string startShown;
    // This step is for the settings dialog. Pressing Browse opens the picker, which uses up the
    // second step before Press returns, so the field can be checked on the very next line.
    script.Then([&](DialogDriver& user) {
        user.Press(IDC_BROWSE);
        EXPECT_EQ(user.Text(IDC_TEMP_FOLDER), Path("c"));
        user.Press(IDC_OK_BUTTON);
    });
    script.Then([&](DialogDriver& user) {
        startShown = user.Text(IDC_FOLDER_HISTORY);
        user.SetText(IDC_FOLDER_HISTORY, Path("c"));
        user.PressReturn();
    });
    CTempFileDialog settings;
    settings.m_strFolder = Path("b");
    EXPECT_EQ(settings.DoModal(), IDOK);
    // The order of the ids confirms that the picker was opened from the settings.
    EXPECT_EQ(script.Shown(), (std::vector<int>{IDD_TEMP_FILE, IDD_XFOLDERDIALOG}));
    EXPECT_EQ(startShown, Path("b"));
    EXPECT_EQ(settings.m_strFolder, Path("c"));
}

TEST_F(FolderPicker, BrowseOnTheFirstRunPageStartsAtTheSystemTempFolder)
{
    setenv("WENDMOOR_TEMP_DIR", Path("a").c_str(), 1);
    ModalScript script;
    std::string startShown;
    script.Then([&](DialogDriver& user) {
        // Typed to differ from the temp folder: the picker still starts at a, so the text in the
        // field does not decide where it starts.
        user.SetText(IDC_TEMP_FOLDER, Path("b"));
        user.Press(IDC_BROWSE);
        EXPECT_EQ(user.Text(IDC_TEMP_FOLDER), Path("c"));
        // Leaving the page with Escape does not lose the folder: m_strBrowsedFolder still holds it
        // below.
        user.PressEscape();
    });
    script.Then([&](DialogDriver& user) {
        startShown = user.Text(IDC_FOLDER_HISTORY);
        user.SetText(IDC_FOLDER_HISTORY, Path("c"));
        user.Press(IDC_FOLDER_OK);
    });
    CIntro2Dialog page;
    page.DoModal();
    // TearDown clears only the profile variable, so this one has to be cleared here.
    unsetenv("WENDMOOR_TEMP_DIR");
    EXPECT_EQ(startShown, Path("a"));
    EXPECT_EQ(page.m_strBrowsedFolder, Path("c"));
}
