#include <gtest/gtest.h>

#include "IntroDialog.h"
#include "Resource.h"
#include "SplitSettingDlg.h"
#include "TempFileDialog.h"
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
        caption = user.Dialog().GetWindowText();
        user.Press(IDOK);
    });
    EXPECT_EQ(page.DoModal(), IDOK);
    EXPECT_EQ(caption, "Initialization Page 1 of 2");
    EXPECT_EQ(script.Shown(), std::vector<int>{IDD_INTRO});
}

TEST(SmallDialogs, TempFolderComesBackOnlyThroughOk)
{
    ModalScript script;
    CTempFileDialog dialog;
    dialog.m_strFolder = "/var/tmp";
    script.Then([](DialogDriver& user) {
        EXPECT_EQ(user.Text(IDC_TEMP_FOLDER), "/var/tmp");
        user.SetText(IDC_TEMP_FOLDER, "/srv/scratch");
        user.Press(IDCANCEL);
    });
    script.Then([](DialogDriver& user) {
        user.SetText(IDC_TEMP_FOLDER, "/srv/scratch");
        user.Press(IDC_OK_BUTTON);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_strFolder, "/var/tmp");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strFolder, "/srv/scratch");
}

TEST(SmallDialogs, SplitSettingsShowTheThresholdAndOkReadsTheCheckBox)
{
    ModalScript script;
    CSplitSettingDlg dialog;
    EXPECT_EQ(dialog.m_nMinutes, 3);
    EXPECT_EQ(dialog.m_bAskToSplit, 0);
    script.Then([](DialogDriver& user) {
        EXPECT_EQ(user.Text(IDC_SPLIT_MINUTES), "3:00.000");
        EXPECT_FALSE(user.IsChecked(IDC_ASK_TO_SPLIT));
        user.Check(IDC_ASK_TO_SPLIT, true);
        user.PressEscape();
    });
    script.Then([](DialogDriver& user) {
        user.Check(IDC_ASK_TO_SPLIT, true);
        user.Press(IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.m_bAskToSplit, 0) << "Escape does not read the check box";
    dialog.DoModal();
    EXPECT_EQ(dialog.m_bAskToSplit, 1);
}
