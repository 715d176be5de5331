/*
 * Drives the About box and the intro page as a user would and checks their hyperlinks: where they
 * point, their colours, hover, mouse capture, and what follows when the opener fails or is slow.
 * Each test queues a step in a ModalScript and then opens the dialog; the step runs while the
 * dialog is up, so it must be queued first. Results arrive from the opener's own thread, so tests
 * pump messages until they show. The recorders stand in for the launcher and the message box, and
 * live in the test body so that they outlast the dialog.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <QWidget>

#include "AboutDlg.h"
#include "IntroDialog.h"
#include "LinkTargets.h"
#include "MainFrameFixture.h"
#include "NoDesktopPrograms.h"
#include "Resource.h"
#include "platform/HookSlot.h"
#include "platform/MessageBox.h"
#include "platform/testing/LaunchRecorder.h"
#include "platform/testing/MenuDriver.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/UserInput.h"
#include "platform/testing/WindowSystem.h"

using platform::RGB;
using platform::testing::DialogDriver;
using platform::testing::LaunchRecorder;
using platform::testing::MessageBoxRecorder;
using platform::testing::ModalScript;
using platform::testing::PumpUntil;
using platform::testing::UserInput;

namespace {

// Colour of a link that is neither visited nor hovered. Hovering covers it with the system
// highlight colour, so tests move the pointer away before comparing.
constexpr platform::ColorRef kLinkColour = RGB(0, 0, 238);
// Colour after an open that succeeded; a failed one leaves the link at kLinkColour.
constexpr platform::ColorRef kVisitedColour = RGB(85, 26, 139);

// The About box as the user opens it: Help > About on the main window.
class AboutBox : public MainFrameFixture {
protected:
    // Opens the box, runs `step` in it, and closes it with OK.
    void WithAboutBox(const std::function<void(CAboutDlg&, DialogDriver&)>& step, bool closeWithOk = true)
    {
        // An ASSERT that fails inside `step` returns from `step` alone, so the OK press after it
        // still closes the box.
        ModalScript script;
        bool shown = false;
        script.Then([&](DialogDriver& user) {
            shown = true;
            step(static_cast<CAboutDlg&>(user.Dialog()), user);
            if (closeWithOk)
                user.Press(platform::IDOK);
        });
        // The box runs inside this call, so `shown` and the script's list are final when it
        // returns.
        ASSERT_TRUE(platform::testing::ChooseMenuCommand(*frame, ID_APP_ABOUT));
        EXPECT_TRUE(shown);
        // Comparing the whole list also catches a second dialog opened along the way.
        EXPECT_EQ(script.Shown(), std::vector<int>{IDD_ABOUTBOX});
    }
    // The move comes first, as with a real mouse, and leaves the link hovered. A caller that wants
    // the resting colour has to move the pointer off afterwards.
    static void Click(CHyperLink& link)
    {
        UserInput::Move(link, {2, 2});
        UserInput::Press(link, UserInput::Button::Left, {2, 2});
        UserInput::Release(link, UserInput::Button::Left, {2, 2});
    }
};

} // namespace

TEST_F(AboutBox, HelpAboutShowsTheProductAndItsThreeLinks)
{
    WithAboutBox([](CAboutDlg& about, DialogDriver&) {
        EXPECT_EQ(about.GetWindowText(), "About Wendmoor Audio Editor");
        // Holds references, so the loop below reads the live controls of the open box.
        const struct {
            CHyperLink& link;
            std::string target;
        } links[] = {
            {about.m_web, LinkTargets::WebPage()},
            {about.m_mail, std::string("mailto:") + WENDMOOR_SUPPORT_ADDRESS},
            {about.m_mp3Library, "https://www.mpg123.de/"},
        };
        for (const auto& [link, target] : links) {
            SCOPED_TRACE(target);
            EXPECT_EQ(link.GetLinkTarget(), target);
            EXPECT_EQ(link.CtlColor(), kLinkColour);
            EXPECT_FALSE(link.GetSafeHwnd()->font().underline());
            EXPECT_FALSE(link.GetWindowText().empty());
        }
    });
}

// Clicks the same link twice, first with a launch that fails and then with one that works, to show
// that the visited colour depends on the result and not on the click.
TEST_F(AboutBox, LinkTurnsVisitedOnlyWhenItOpened)
{
    MessageBoxRecorder boxes;
    // Declared before the hook that writes to it, so it is destroyed after the hook.
    std::vector<unsigned> beeps;
    platform::ScopedHook<platform::BeepSink> hearing(platform::SetBeepSink,
                                                     [&](unsigned style) { beeps.push_back(style); });
    NoDesktopPrograms nothingToFallBackOn;
    LaunchRecorder launches;
    // One answer covers one launch: the first click gets ENOENT, the second finds no answer queued
    // and succeeds.
    launches.Answer(ENOENT); // no opener installed for the first click
    WithAboutBox([&](CAboutDlg& about, DialogDriver&) {
        CHyperLink& link = about.m_web;
        UserInput::Move(link, {2, 2});
        EXPECT_EQ(link.CtlColor(), platform::GetSysColor(platform::COLOR_HIGHLIGHT)) << "hovered";
        Click(link);
        // The failure comes back from another thread, so the box is not there yet when Click
        // returns. Waiting here also makes it sound to read Boxes()[0] below.
        ASSERT_TRUE(PumpUntil([&] { return boxes.Count() == 1; }));
        EXPECT_EQ(boxes.Last(),
                  "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension.");
        EXPECT_EQ(boxes.Boxes()[0].style, unsigned(platform::BoxWarning));
        // Equality with a one-element list means exactly one beep, in the same style as the box.
        EXPECT_EQ(beeps, std::vector<unsigned>{platform::BoxWarning});
        // Takes the pointer outside the label; while hovered, the highlight colour would hide
        // whether the link had changed.
        UserInput::Move(link, {-50, -50});
        EXPECT_EQ(link.CtlColor(), kLinkColour) << "unchanged after a failure";

        Click(link);
        ASSERT_TRUE(PumpUntil([&] { return link.IsVisited() != 0; }));
        UserInput::Move(link, {-50, -50});
        EXPECT_EQ(link.CtlColor(), kVisitedColour);
        // Still the one box from the first click: the second added none.
        EXPECT_EQ(boxes.Count(), 1u);
    });
    // The failed attempt is recorded too, so the second click is entry 1. Each entry is a command
    // line, the program followed by its target.
    ASSERT_EQ(launches.Launches().size(), 2u);
    EXPECT_EQ(launches.Launches()[1], (std::vector<std::string>{"xdg-open", LinkTargets::WebPage()}));
}

TEST_F(AboutBox, SlowOpenerLeavesTheBoxAnswering)
{
    LaunchRecorder launches;
    launches.Delay(5000);
    // Starts at zero, which would satisfy the limit below if the step never ran; the `shown` check
    // in WithAboutBox covers that case.
    std::chrono::steady_clock::duration answered{};
    // The step closes the box itself with Escape, hence the `false` that suppresses the OK press.
    WithAboutBox([&](CAboutDlg& about, DialogDriver& user) {
        const auto start = std::chrono::steady_clock::now();
        Click(about.m_mail);
        user.PressEscape();
        answered = std::chrono::steady_clock::now() - start;
    }, false);
    // A click that waited for the delayed opener would go far past this limit.
    EXPECT_LT(answered, std::chrono::milliseconds(100));
    // The opener's thread ends before its double goes.
    EXPECT_TRUE(PumpUntil([&] { return launches.Launches().size() == 1; }, 10000));
}

TEST_F(AboutBox, HiddenLinkLeavesItsHoverAndTheMouse)
{
    WithAboutBox([](CAboutDlg& about, DialogDriver&) {
        CHyperLink& link = about.m_web;
        UserInput::Move(link, {2, 2});
        ASSERT_TRUE(link.IsHovering());
        EXPECT_EQ(platform::CWnd::GetCapture(), &link);
        // Hides the whole box, not the link itself; the link must still give up its hover and the
        // capture.
        about.ShowWindow(false);
        EXPECT_FALSE(link.IsHovering());
        EXPECT_NE(platform::CWnd::GetCapture(), &link);
        EXPECT_EQ(link.CtlColor(), kLinkColour);
        // Shown again because WithAboutBox presses OK in it next.
        about.ShowWindow(true);
    });
}

// The label holds the mouse while hovered, so no move tells it the pointer
// is gone when another window takes over: the way it goes must.
TEST_F(AboutBox, LinkLeavesItsHoverWhenAnotherWindowTakesOver)
{
    // Outlives both rounds of the loop, since the first entry of `ways` refers to it.
    platform::CWnd other;
    ASSERT_TRUE(other.CreateTopLevel("Other program", {40, 40, 240, 140}, platform::WsVisible));
    const struct {
        const char* what;
        std::function<void(CHyperLink&)> away;
    } ways[] = {
        {"another window becomes the active one", [&](CHyperLink&) { UserInput::Activate(other); }},
        {"the pointer leaves for a window that came up over the link", [](CHyperLink& link) { UserInput::Leave(link); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        WithAboutBox([&](CAboutDlg& about, DialogDriver&) {
            // `other` may still be the active window, from its creation or from the previous
            // round, so each round starts by making the box active.
            UserInput::Activate(about);
            CHyperLink& link = about.m_mail;
            UserInput::Move(link, {2, 2});
            ASSERT_TRUE(link.IsHovering());
            ASSERT_EQ(platform::CWnd::GetCapture(), &link);
            way.away(link);
            EXPECT_FALSE(link.IsHovering());
            // Stricter than "not the link": no window may hold the mouse after either way out.
            EXPECT_EQ(platform::CWnd::GetCapture(), nullptr);
            EXPECT_EQ(link.CtlColor(), kLinkColour);
            // Hovering again proves that the link's state was reset and not merely stuck at "not
            // hovered".
            UserInput::Activate(about);
            UserInput::Move(link, {2, 2});
            EXPECT_TRUE(link.IsHovering()) << "hovered again on the next move";
            UserInput::Move(link, {-50, -50});
        });
    }
}

TEST(IntroPage, LinksToTheMakerAndTheManualAndThanks)
{
    ModalScript script;
    CIntroDialog page;
    // Refers to `page` directly, which works because the step runs inside DoModal below, while
    // `page` is alive.
    script.Then([&](DialogDriver& user) {
        EXPECT_EQ(page.m_web.GetLinkTarget(), LinkTargets::WebPage());
        EXPECT_EQ(page.m_mail.GetLinkTarget(), std::string("mailto:") + WENDMOOR_SUPPORT_ADDRESS);
        EXPECT_EQ(page.m_manual.GetLinkTarget(), LinkTargets::OnlineManual());
        for (CHyperLink* link : {&page.m_web, &page.m_mail, &page.m_manual})
            EXPECT_EQ(link->CtlColor(), kLinkColour);
        // Only fragments are compared, so the rest of the welcome text can change freely.
        const std::string thanks = user.Text(IDC_WELCOME_TEXT);
        EXPECT_NE(thanks.find("Thank you"), std::string::npos);
        EXPECT_NE(thanks.find("\"Help\""), std::string::npos);
        user.Press(platform::IDOK);
    });
    EXPECT_EQ(page.DoModal(), platform::IDOK);
}
