// The started program's dialogs, boxes and progress window stand over the
// window that owns them: a click on the main window while one is up leaves
// it the active window, above its owner and centred on it, so the program
// never looks frozen behind its own main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>

#include <vector>

#include "AudioFixtures.h"
#include "FXResource.h"
#include "ImportFixture.h"
#include "MainFrm.h"
#include "Resource.h"
#include "platform/FileDialog.h"
#include "platform/Menu.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/RealBoxes.h"
#include "platform/testing/UserInput.h"
#include "platform/testing/WindowStacking.h"

using platform::testing::DialogDriver;
using platform::testing::ModalScript;
using platform::testing::StandsOver;
using platform::testing::UserInput;

namespace {

constexpr int kFileMenu = 0;
constexpr int kToolsMenu = 2;
constexpr int kEffectsMenu = 3;

class ModalWindowsTest : public ImportFixture {
protected:
    void SetUp() override
    {
        ImportFixture::SetUp();
        // A second of 8-bit mono to work on.
        ASSERT_EQ(Import(Write("tone.wav", MakeWave(1, 8000, 8, std::vector<uint8_t>(8000, 0x90)))), 1);
        ASSERT_NE(app->GetCurrentDoc(), nullptr);
    }

    QWidget* MainWindow() const { return app->mainFrame->GetSafeHwnd(); }

    // Chooses an entry of a pull-down menu of the main window.
    void Choose(int popup, unsigned id) const
    {
        for (QAction* action : app->mainFrame->GetMenu()->GetSubMenu(popup)->GetSafeHmenu()->actions()) {
            if (action->data().toUInt() == id && !action->isSeparator()) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no menu entry " << id;
    }

    // The user clicks into the main window: the click activates it first.
    void ClickMainWindow() const
    {
        UserInput::Activate(*app->mainFrame);
        UserInput::Press(*app->mainFrame, UserInput::Button::Left, {40, 40});
        UserInput::Release(*app->mainFrame, UserInput::Button::Left, {40, 40});
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(ModalWindowsTest, DialogStaysOverTheMainWindowWhenTheMainWindowIsClicked)
{
    struct Case {
        int popup;
        unsigned command;
        int dialog;
    };
    const Case cases[] = {
        {kToolsMenu, ID_TOOLS_VOLUME, IDD_VOLUME},
        {kFileMenu, ID_FILE_OPEN, platform::FILEOPENORD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        ModalScript script;
        script.Then([this](DialogDriver& user) {
            ClickMainWindow();
            EXPECT_TRUE(StandsOver(user.Dialog().GetSafeHwnd(), MainWindow()));
            EXPECT_FALSE(MainWindow()->isEnabled());
            user.PressEscape();
        });
        Choose(c.popup, c.command);
        EXPECT_EQ(script.Shown(), std::vector<int>{c.dialog});
        EXPECT_TRUE(MainWindow()->isEnabled());
    }
}

// A box raised from a dialog belongs to the dialog, not to the main window.
TEST_F(ModalWindowsTest, BoxRaisedFromADialogStaysOverThatDialog)
{
    QWidget* dialog = nullptr;
    const platform::testing::RealBoxes realBoxes([&](QMessageBox& box) {
        EXPECT_EQ(box.text().toStdString(), "You must enter a preset name.");
        ClickMainWindow();
        EXPECT_TRUE(StandsOver(&box, dialog));
    });
    ModalScript script;
    script.Then([&](DialogDriver& user) {
        dialog = user.Dialog().GetSafeHwnd();
        EXPECT_TRUE(user.SetText(IDC_FX_PRESET_NAME, ""));
        EXPECT_TRUE(user.Press(IDC_FX_PRESET_ADD));
        user.PressEscape();
    });
    Choose(kEffectsMenu, ID_EFFECTS_CHORUS);
    EXPECT_EQ(script.Shown(), std::vector<int>{IDD_CHORUS});
    EXPECT_EQ(realBoxes.Seen(), 1);
}

// An import's progress window stands over the main window, and the split
// question it asks stands over the progress window.
TEST_F(ModalWindowsTest, SplitQuestionStaysOverTheProgressWindowOverTheMainWindow)
{
    app->splitSettingsDialog.m_bAskToSplit = 1;
    app->splitSettingsDialog.m_nMinutes = 0;
    ModalScript script;
    script.Then([this](DialogDriver& user) {
        QWidget* progress = app->operationDialog.GetSafeHwnd();
        ASSERT_NE(progress, nullptr);
        ASSERT_TRUE(progress->isVisible());
        ASSERT_NE(progress->windowHandle(), nullptr);
        EXPECT_EQ(progress->windowHandle()->transientParent(), MainWindow()->windowHandle());
        ClickMainWindow();
        EXPECT_TRUE(StandsOver(user.Dialog().GetSafeHwnd(), progress));
        user.Press(platform::IDOK);
    });
    ASSERT_EQ(Import(Write("long.wav", MakeWave(1, 8000, 8, std::vector<uint8_t>(1001, 0x70)))), 1);
    EXPECT_EQ(script.Shown(), std::vector<int>{IDD_SPLIT_ON_LOAD});
}

// Nothing else up: the click on the main window during an operation brings
// the progress window back to the front.
TEST_F(ModalWindowsTest, ProgressWindowStaysOverTheMainWindowWhenTheMainWindowIsClicked)
{
    app->operationDialog.Begin();
    ClickMainWindow();
    EXPECT_TRUE(StandsOver(app->operationDialog.GetSafeHwnd(), MainWindow()));
    app->operationDialog.End();
    EXPECT_TRUE(MainWindow()->isEnabled());
}
