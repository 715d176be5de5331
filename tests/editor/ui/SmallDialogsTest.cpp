/*
 * Plays the user in four small dialogs and checks what each one shows and what it leaves behind
 * after OK, Cancel or Escape. Steps are queued on a ModalScript before DoModal is called; each
 * opening takes the next step, which reads the window and presses a button, and the return value
 * and dialog fields are compared once DoModal is back. Dialog objects are opened more than once,
 * so a later opening starts from what the earlier one left in the fields.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "EditorApp.h"
#include "EditorConfigFile.h"
#include "Intro2Dialog.h"
#include "IntroDialog.h"
#include "Resource.h"
#include "ScratchFolder.h"
#include "SplitSettingDlg.h"
#include "TempFileDialog.h"
#include "platform/File.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/ModalScript.h"

using platform::IDCANCEL;
using platform::IDOK;
using platform::testing::DialogDriver;
using platform::testing::ModalScript;

TEST(SmallDialogs, IntroPageShowsItsCaptionAndClosesWithOk)
{
    ModalScript script;
    CIntroDialog page;
    std::string caption;
    script.Then([&](DialogDriver& user) {
        // Copied out inside the step, because the comparison below runs after DoModal has returned
        // and the page is closed.
        caption = user.Dialog().GetWindowText();
        user.Press(IDOK);
    });
    EXPECT_EQ(page.DoModal(), IDOK);
    EXPECT_EQ(caption, "Initialization Page 1 of 2");
    EXPECT_EQ(script.Shown(), std::vector<int>{IDD_INTRO});
}

TEST(SmallDialogs, TempFolderComesBackOnlyThroughOk)
{
    const ScratchFolder chosen;
    ModalScript script;
    CTempFileDialog dialog;
    dialog.m_strFolder = "/var/tmp";
    script.Then([&](DialogDriver& user) {
        EXPECT_EQ(user.Text(IDC_TEMP_FOLDER), "/var/tmp");
        user.SetText(IDC_TEMP_FOLDER, chosen.Path());
        // The new folder is typed before Cancel, so a dialog that copied its edit on every way out
        // would show up as a changed m_strFolder.
        user.Press(IDCANCEL);
    });
    script.Then([&](DialogDriver& user) {
        user.SetText(IDC_TEMP_FOLDER, chosen.Path());
        // The dialog's OK button has its own id, yet DoModal still has to report IDOK.
        user.Press(IDC_OK_BUTTON);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_strFolder, "/var/tmp");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strFolder, chosen.Path());
}

TEST(SmallDialogs, SplitSettingsShowTheThresholdAndOkReadsTheCheckBox)
{
    ModalScript script;
    CSplitSettingDlg dialog;
    EXPECT_EQ(dialog.m_nMinutes, 3);
    EXPECT_EQ(dialog.m_bAskToSplit, 0);
    script.Then([](DialogDriver& user) {
        // The threshold of 3 in m_nMinutes appears as minutes, seconds and milliseconds.
        EXPECT_EQ(user.Text(IDC_SPLIT_MINUTES), "3:00.000");
        EXPECT_FALSE(user.IsChecked(IDC_ASK_TO_SPLIT));
        user.Check(IDC_ASK_TO_SPLIT, true);
        user.PressEscape();
    });
    script.Then([](DialogDriver& user) {
        // The first opening ticked the box but left through Escape, so m_bAskToSplit is still 0
        // and only this tick followed by OK may turn it to 1.
        user.Check(IDC_ASK_TO_SPLIT, true);
        user.Press(IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.m_bAskToSplit, 0) << "Escape does not read the check box";
    dialog.DoModal();
    EXPECT_EQ(dialog.m_bAskToSplit, 1);
}

TEST(SmallDialogs, SecondFirstRunPageHandsTheShownFolderToTheApplication)
{
    // The process id keeps test processes that run at the same time from sharing one folder.
    const std::string folder = "/tmp/wendmoor-intro2-" + std::to_string(getpid());
    ASSERT_EQ(setenv("WENDMOOR_TEMP_DIR", folder.c_str(), 1), 0);
    const ScratchFolder programFolder;
    ASSERT_EQ(setenv("WENDMOOR_PROGRAM_DIR", programFolder.Path().c_str(), 1), 0);
    platform::testing::MessageBoxRecorder boxes;
    CEditorApp app;
    // A start value other than the 0 that OK stores: 3 must survive Escape and become 0 after OK,
    // so the two outcomes can be told apart.
    app.config.inputDevice = 3;
    app.config.splitMinutes = 9;
    ModalScript script;
    CIntro2Dialog page;
    script.Then([](DialogDriver& user) { user.PressEscape(); });
    script.Then([&](DialogDriver& user) {
        EXPECT_EQ(user.Text(IDC_TEMP_FOLDER), folder);
        EXPECT_NE(user.Text(IDC_LICENSE_TEXT), "");
        user.Press(IDC_OK_BUTTON);
    });
    page.DoModal();
    EXPECT_EQ(app.config.inputDevice, 3) << "closing the page another way stores nothing";
    EXPECT_EQ(page.DoModal(), IDOK);
    EXPECT_STREQ(app.config.tempBaseFolder, folder.c_str());
    EXPECT_EQ(app.config.inputDevice, 0);
    EXPECT_EQ(app.config.showAudioLevels, 0);
    const std::string configPath = programFolder.File("editor.cfg");
    EXPECT_TRUE(platform::FileExists(configPath)) << "OK writes the settings file";
    EXPECT_EQ(boxes.Count(), 0u);
    unsetenv("WENDMOOR_TEMP_DIR");
    unsetenv("WENDMOOR_PROGRAM_DIR");
}

// Where the temp base is chosen, a folder too long to hold the run folders
// is refused with its reason, and the dialog stays open for another.
TEST(SmallDialogs, TempFolderTooLongForTheRunFoldersIsRefusedWhereItIsChosen)
{
    // The longest folder that serves, made, so that only its length is at stake.
    const ScratchFolder base;
    // The fill brings the path to exactly MAX_TEMP_BASE_CHARS: with a base of 20 characters it is
    // MAX - 21 long, and 20 + 1 + (MAX - 21) = MAX.
    const std::string longest = base.Path() + "/" + std::string(MAX_TEMP_BASE_CHARS - base.Path().size() - 1, 'a');
    ASSERT_TRUE(std::filesystem::create_directory(longest));
    const std::string tooLong = longest + "a";
    CTempFileDialog settings;
    CIntro2Dialog firstRunPage;
    platform::CDialog* dialogs[] = {&settings, &firstRunPage};
    for (platform::CDialog* dialog : dialogs) {
        SCOPED_TRACE(dialog->Template().id);
        // A recorder and script for each dialog, so the count of 1 below covers this dialog's
        // refusal alone.
        platform::testing::MessageBoxRecorder boxes;
        ModalScript script;
        bool stayedOpen = false;
        script.Then([&](DialogDriver& user) {
            user.SetText(IDC_TEMP_FOLDER, tooLong);
            user.Press(IDC_OK_BUTTON);
            // Taken between the two OK presses, the only moment that shows the refusal left the
            // window open; the second press closes it.
            stayedOpen = user.Dialog().HasWindow() && boxes.Count() == 1;
            user.SetText(IDC_TEMP_FOLDER, longest);
            user.Press(IDC_OK_BUTTON);
        });
        EXPECT_EQ(dialog->DoModal(), IDOK);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{TempBaseTooLongMessage(tooLong)});
    }
    EXPECT_EQ(settings.m_strFolder, longest);
}
