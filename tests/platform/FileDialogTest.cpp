/*
 * Scripts the user's side of modal open and save dialogs and checks what CFileDialog reports once
 * they end. A test queues steps before calling DoModal, because DoModal returns only after the
 * dialog has ended; a step therefore runs inside that call, acts on the live dialog, and copies
 * what it saw into locals checked afterwards. The message box recorder supplies answers and keeps
 * each request, which shows whether an overwrite question was asked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "platform/FileDialog.h"
#include "platform/testing/FileDialogDriver.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/ModalScript.h"

using namespace platform;
using platform::testing::DialogDriver;
using platform::testing::FileDialogDriver;
using platform::testing::MessageBoxRecorder;
using platform::testing::ModalScript;

namespace {

// Descriptions and patterns alternate between single bars, and the double bar ends the list, so
// this holds three filters. The blank after the third description is part of the text, yet the
// dialog is expected to show that name without it.
constexpr const char* kFilter = "Wave Files (*.wav)|*.wav|MP3 Files (*.mp3)|*.mp3|All Files (*.*) |*.*||";

class FileDialogTest : public ::testing::Test {
protected:
    ModalScript script;
    MessageBoxRecorder boxes;
    ScratchFolder folder;
};

} // namespace

TEST_F(FileDialogTest, OpenShowsTheFiltersAndReturnsTheTypedPathAndTheFilterShown)
{
    WriteBytes(folder.File("song.mp3"), {1, 2, 3});
    std::vector<std::string> shown;
    std::string caption;
    // The step is only stored here and runs during DoModal, so the locals it captures by reference
    // must outlive that call.
    script.Then([&](DialogDriver& driver) {
        FileDialogDriver user(driver);
        ASSERT_TRUE(user.IsFileDialog());
        caption = driver.Dialog().GetWindowText();
        shown = user.Filters();
        EXPECT_EQ(user.CurrentFilter(), 0);
        EXPECT_TRUE(user.SelectFilter(1));
        EXPECT_TRUE(user.TypeName(folder.File("song.mp3")));
        // Typing a full path must not move the filter, even though the folder or name in the box
        // changed.
        EXPECT_EQ(user.CurrentFilter(), 1);
        EXPECT_TRUE(user.Accept());
    });
    CFileDialog dialog(true, ".wav", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(script.Shown(), std::vector<int>{FILEOPENORD});
    EXPECT_EQ(caption, "Open");
    EXPECT_EQ(shown, (std::vector<std::string>{"Wave Files (*.wav)", "MP3 Files (*.mp3)", "All Files (*.*)"}));
    EXPECT_EQ(dialog.GetPathName(), folder.File("song.mp3"));
    EXPECT_EQ(dialog.GetFileName(), "song.mp3");
    // The driver counts filters from 0 and the dialog from 1, so the filter selected as 1 above is
    // reported as 2.
    EXPECT_EQ(dialog.GetFilterIndex(), 2);
    EXPECT_EQ(boxes.Count(), 0u) << "opening an existing file asks nothing";
}

TEST_F(FileDialogTest, CancelOrEscapeChoosesNothing)
{
    script.Then(FileDialogDriver::PressCancel());
    script.Then([](DialogDriver& driver) {
        FileDialogDriver(driver).TypeName("typed.wav");
        driver.PressEscape();
    });
    // Each pass uses up one queued step: the open dialog gets the Cancel button, the save dialog
    // gets a typed name followed by Escape.
    for (const bool open : {true, false}) {
        CFileDialog dialog(open, "wav", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // Empty also in the second pass, where "typed.wav" was already in the box: a cancelled
        // dialog must not hand out a half-made choice.
        EXPECT_EQ(dialog.GetPathName(), "");
    }
    // No step left: the script cancels as Escape would.
    CFileDialog dialog(true, "wav", nullptr, OFN_HIDEREADONLY, kFilter);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(FileDialogTest, SaveAddsTheDefaultExtensionToANameWithoutOne)
{
    struct Case {
        const char* typed;
        const char* chosen;
    };
    // Only a name with no extension gets the default one. "out.pcm" stays as typed although no
    // filter lists *.pcm, and the default ".wav" adds one dot, not two.
    const Case cases[] = {
        {"out", "out.wav"},
        {"out.mp3", "out.mp3"},
        {"out.pcm", "out.pcm"},
    };
    for (const Case& c : cases) {
        script.Then(FileDialogDriver::Choose(folder.File(c.typed)));
        CFileDialog dialog(false, ".wav", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.typed;
        EXPECT_EQ(dialog.GetPathName(), folder.File(c.chosen));
    }
}

TEST_F(FileDialogTest, TheDefaultNameOpensInItsFolderWithTheNameInTheBox)
{
    std::string name;
    std::string where;
    std::string caption;
    script.Then([&](DialogDriver& driver) {
        FileDialogDriver user(driver);
        caption = driver.Dialog().GetWindowText();
        name = user.NameBox();
        where = user.Folder();
        user.Accept();
    });
    // The default is a full path without an extension. The dialog splits it into folder and name,
    // and accepting it untouched gives "take.wav".
    CFileDialog dialog(false, ".wav", folder.File("take").c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, "Save As");
    EXPECT_EQ(name, "take");
    EXPECT_EQ(where, folder.Path());
    EXPECT_EQ(dialog.GetPathName(), folder.File("take.wav"));
    EXPECT_EQ(dialog.GetFilterIndex(), 1);
}

TEST_F(FileDialogTest, SavingOverAnExistingFileAsksFirstAndNoKeepsTheDialogOpen)
{
    WriteBytes(folder.File("old.wav"), {1});
    bool stillOpen = false;
    script.Then([&](DialogDriver& driver) {
        FileDialogDriver user(driver);
        // The answer has to be set before Accept, since the question comes up and is answered
        // inside that call.
        boxes.Answer(AnswerNo);
        user.TypeName(folder.File("old.wav"));
        user.Accept();
        // Must be read between the two Accept calls: after the Yes the dialog ends and could no
        // longer show that the No kept it open.
        stillOpen = driver.Dialog().HasWindow() && !driver.Dialog().HasEnded();
        boxes.Answer(AnswerYes);
        user.Accept();
    });
    CFileDialog dialog(false, ".wav", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(dialog.GetPathName(), folder.File("old.wav"));
    // One box for each Accept; the first is the one answered No.
    ASSERT_EQ(boxes.Count(), 2u);
    const MessageBoxRequest question = boxes.Boxes()[0];
    EXPECT_EQ(question.text, "old.wav already exists.\nDo you want to replace it?");
    EXPECT_EQ(question.caption, "Save As");
    EXPECT_EQ(question.style, unsigned(BoxYesNo | BoxWarning));
}

TEST_F(FileDialogTest, OnlyASaveDialogWithTheFlagAsksAboutAnExistingFile)
{
    WriteBytes(folder.File("old.wav"), {1});
    // The first pair is an open dialog with the overwrite flag, the second a save dialog without
    // it, so each lacks one of the two conditions. The cast gives both pairs the same type, which
    // the braced list needs.
    for (const auto& [open, flags] : {std::pair{true, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT},
                                      std::pair{false, unsigned(OFN_HIDEREADONLY)}}) {
        script.Then(FileDialogDriver::Choose(folder.File("old.wav")));
        CFileDialog dialog(open, ".wav", nullptr, flags, kFilter);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetPathName(), folder.File("old.wav"));
    }
    EXPECT_EQ(boxes.Count(), 0u);
}
