/*
 * Covers the small panel that shows the sample rate and bit depth of the front document: where
 * PanelPlacement puts it, how the View menu opens and closes it, and how it follows the active
 * document. The placement test is plain arithmetic on rectangles. The others use the document
 * window fixture, where the frame owns the panel and GetQualityDlg gives null while it is closed.
 * Menu commands, keys and the close box are driven as a user would, and texts that depend on focus
 * are polled for.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "MP3FrequencyDialog.h"
#include "PanelPlacement.h"
#include "QualityDlg.h"
#include "Resource.h"
#include "tests/editor/ui/DocumentWindowFixture.h"
#include "platform/Menu.h"
#include "platform/MessagePump.h"
#include "platform/AcceleratorTemplate.h"
#include "platform/VirtualKeyCodes.h"
#include "platform/testing/KeyboardDriver.h"
#include "platform/testing/MenuDriver.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/UserInput.h"
#include "platform/testing/WindowStacking.h"

using namespace platform;
using platform::testing::ChooseMenuCommand;
using platform::testing::DialogDriver;
using platform::testing::ModalScript;
using platform::testing::PressKey;
using platform::testing::UserInput;

// Alone, the panel's right edge is the main window's less 5 and its top the tool bar's bottom plus
// 3: 1000 - 5 = 995 and 80 + 3 = 83, so a width of 200 starts at 795. If the other panel covers
// the top right or bottom left corner of that place, the panel goes directly below it and takes
// its left and right edges, keeping only its own height.
TEST(PanelPlacement, StandsAtTheRightEdgeUnderTheToolBarOrUnderTheOtherPanel)
{
    const Rect main{100, 20, 1000, 700};
    const Rect toolBar{104, 50, 996, 80};
    const Rect quality{795, 83, 995, 163};
    struct Case {
        const char* name;
        Size panel;
        const Rect* other;
        Rect expected;
    };
    const Rect aside{100, 400, 300, 480};
    // Contains (795, 183), the bottom left corner of the default place. The result spans 700 to
    // 800, the other panel's width, not the 200 asked for.
    const Rect overBottomLeft{700, 150, 800, 200};
    const Rect overTopRight{990, 60, 1100, 90};
    const Case cases[] = {
        {"alone", {200, 100}, nullptr, {795, 83, 995, 183}},
        {"other panel elsewhere", {200, 100}, &aside, {795, 83, 995, 183}},
        {"under the quality panel, as wide as it", {180, 60}, &quality, {795, 163, 995, 223}},
        {"bottom left corner covered", {200, 100}, &overBottomLeft, {700, 200, 800, 300}},
        // The right corners are measured at the main window's edge less 5.
        {"top right corner covered", {200, 100}, &overTopRight, {990, 90, 1100, 190}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PanelPlacement(main, toolBar, c.panel, c.other), c.expected);
    }
}

namespace {

class QualityPanel : public DocumentWindowFixture {
public:
    CQualityDlg* Panel() const { return frame->GetQualityDlg(); }
    // The View menu's check of the entry, read without changing it.
    bool Checked() const
    {
        CMenu* menu = frame->GetMenu();
        // CheckMenuItem returns the former state, so the mark is set just to learn what it was,
        // and the next line puts it back.
        const unsigned former = menu->CheckMenuItem(ID_VIEW_AUDIO_QUALITY, MF_CHECKED);
        menu->CheckMenuItem(ID_VIEW_AUDIO_QUALITY, former);
        return former == MF_CHECKED;
    }
    // Focus moves through the window system's queue, later under load:
    // let its events run until the panel says `expected`, for a while at most.
    std::string TextsOnceSettled(const std::string& expected) const
    {
        // At most 300 rounds of 10 ms, about three seconds. The loop ends early on a match;
        // otherwise the caller's comparison fails with the text really shown.
        for (int i = 0; i < 300 && Texts() != expected; ++i) {
            PumpWaitingMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return Texts();
    }
    std::string Texts() const
    {
        return Panel()->GetDlgItemText(IDC_QUALITY_RATE) + " / " + Panel()->GetDlgItemText(IDC_QUALITY_BITS);
    }
};

TEST_F(QualityPanel, ViewMenuOpensItAtTheRightEdgeAndClosesIt)
{
    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_VIEW_AUDIO_QUALITY));
    PumpWaitingMessages();
    ASSERT_NE(Panel(), nullptr);
    ASSERT_TRUE(Panel()->IsWindowVisible());
    EXPECT_EQ(Panel()->GetWindowText(), "Audio Quality");
    EXPECT_TRUE(Checked());
    // A click on the main window must not bury it.
    EXPECT_TRUE(platform::testing::KeptAbove(Panel()->GetSafeHwnd(), frame->GetSafeHwnd()));
    const Rect at = Panel()->GetWindowRect();
    // The same margins as in the placement test, now measured on real windows: 5 in from the right
    // edge and 3 below the upper tool bar.
    EXPECT_EQ(at.right, frame->GetWindowRect().right - 5);
    EXPECT_EQ(at.top, frame->UpperToolBar().GetWindowRect().bottom + 3);

    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_VIEW_AUDIO_QUALITY));
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FALSE(Checked());

    // Its own close box takes it as well, and the menu opens it again.
    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_VIEW_AUDIO_QUALITY));
    ASSERT_NE(Panel(), nullptr);
    // Closing the panel by its own box must also reset the frame's pointer and the menu check; a
    // stale pointer would make the next menu command close instead of open.
    UserInput::CloseBox(*Panel());
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_FALSE(Checked());
    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_VIEW_AUDIO_QUALITY));
    EXPECT_NE(Panel(), nullptr);
    EXPECT_TRUE(Checked());
}

TEST_F(QualityPanel, ShowsTheFormatOfTheDocumentInFront)
{
    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_VIEW_AUDIO_QUALITY));
    ASSERT_NE(Panel(), nullptr);
    UserInput::Activate(*frame);
    CEditorDoc* stereo = OpenNew(16, 2, 44100);
    ASSERT_NE(stereo, nullptr);
    // Kept so that the later check can tell whether the first document's view, and not merely one
    // of the same format, is current again.
    CEditorView* stereoView = app->currentView;
    EXPECT_EQ(TextsOnceSettled("44100 Hz / 16 Bit"), "44100 Hz / 16 Bit");

    ASSERT_NE(OpenNew(8, 1, 8000), nullptr);
    EXPECT_EQ(TextsOnceSettled("8000 Hz / 8 Bit"), "8000 Hz / 8 Bit");

    // Control+F6 brings the other document window to the front.
    PressKey(*frame, VK_F6, FCONTROL);
    EXPECT_EQ(TextsOnceSettled("44100 Hz / 16 Bit"), "44100 Hz / 16 Bit");
    EXPECT_EQ(app->currentView, stereoView);
    EXPECT_EQ(app->currentDocument, stereo);

    // Closed and opened again, it shows the format at once.
    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_VIEW_AUDIO_QUALITY));
    // The first command closed the panel, this one opens it. Texts is then read without pumping,
    // so the format must be filled in during opening and not on a later activation.
    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_VIEW_AUDIO_QUALITY));
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Texts(), "44100 Hz / 16 Bit");
}

TEST_F(QualityPanel, StaysUsableWhileTheMainWindowWaitsOnADialog)
{
    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_VIEW_AUDIO_QUALITY));
    ASSERT_NE(Panel(), nullptr);
    PumpWaitingMessages();
    // Both start at the opposite of what is expected, so the test fails if the script step does
    // not run.
    bool frameEnabled = true;
    bool panelEnabled = false;
    ModalScript script;
    // Queued before DoModal, which does not return until the dialog ends. The step runs meanwhile
    // and copies the states out, as the frame is enabled again afterwards.
    script.Then([&](DialogDriver& user) {
        frameEnabled = frame->IsWindowEnabled();
        panelEnabled = Panel()->IsWindowEnabled();
        user.Press(IDOK);
    });
    CMP3FrequencyDialog dialog(frame.get());
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(frameEnabled);
    EXPECT_TRUE(panelEnabled);
}

} // namespace
