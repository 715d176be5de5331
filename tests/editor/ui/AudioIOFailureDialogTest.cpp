/*
 * Checks the dialog that reports an interrupted playback, recording or monitoring, and the mail
 * link in it. The kind set before opening selects the title, paragraph and mail subject, while the
 * Windows version held by the application object supplies the end of the subject. What the dialog
 * shows is copied out while it is open and compared after it has closed. The last test skips the
 * dialog and calls the link's failure message directly, one error code at a time.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "AudioIOFailureDialog.h"
#include "EditorApp.h"
#include "HyperLink.h"
#include "Resource.h"
#include "platform/testing/LaunchRecorder.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/UserInput.h"
#include "platform/testing/WindowSystem.h"

using platform::testing::DialogDriver;
using platform::testing::LaunchRecorder;
using platform::testing::MessageBoxRecorder;
using platform::testing::ModalScript;
using platform::testing::UserInput;

namespace {

// The part shared by all expected targets; each case appends its own subject.
const std::string kMail = std::string("mailto:") + WENDMOOR_SUPPORT_ADDRESS + "?subject=";

// What one report displayed. The same type holds the expected values in the table and the actual
// ones read from the dialog.
struct Shown {
    std::string title;
    std::string paragraph;
    std::string linkText;
    std::string target;
};

// Opens a report of the given kind, reads it and closes it with OK. The Windows version is not a
// parameter: the caller sets it on the application object beforehand.
Shown ShowReport(const std::string& kind)
{
    ModalScript script;
    Shown shown;
    // Copies the texts into `shown` during DoModal, so the caller gets plain strings that do not
    // depend on the dialog.
    script.Then([&shown](DialogDriver& user) {
        auto& dialog = static_cast<CAudioIOFailureDialog&>(user.Dialog());
        shown = {dialog.GetWindowText(), user.Text(IDC_FAILURE_PARAGRAPH), dialog.Link().GetWindowText(),
                 dialog.Link().GetLinkTarget()};
        user.Press(platform::IDOK);
    });
    CAudioIOFailureDialog report(nullptr);
    // Has to come before DoModal, because the step reads the texts as soon as the dialog is up.
    report.SetKind(kind);
    EXPECT_EQ(report.DoModal(), platform::IDOK);
    return shown;
}

} // namespace

// Keeps an application object alive for each test, since the dialog takes the Windows version from
// it.
class AudioIOFailureDialogTest : public ::testing::Test {
public:
    void SetUp() override { platform::testing::EnsureWindowSystem(); }
    std::unique_ptr<CEditorApp> app = std::make_unique<CEditorApp>();
};

TEST_F(AudioIOFailureDialogTest, EachKindNamesItsFailureAndTheMailSubjectTheWindowsVersion)
{
    // The version picks the name at the end of the subject: 980 gives "Windows 98", 999 "Windows
    // ME", 2010 "Windows XP". For 800 and 1400 nothing follows the dash. An empty paragraph here
    // means "not compared", not "expected to be empty".
    const struct {
        const char* kind;
        int version;
        Shown shown;
    } cases[] = {
        {"playback", 2000,
         {"Playback Failure",
          "Interruption in playback due to playback mechanism not receiving audio in a timely manner.  This is "
          "usually caused by one of the following:",
          WENDMOOR_SUPPORT_ADDRESS, kMail + "Playback Mechanism Failure - Windows 2000"}},
        {"record", 2010,
         {"Recording Failure",
          "Interruption in recording due to recording mechanism not receiving audio in a timely manner.  This is "
          "usually caused by one of the following:",
          WENDMOOR_SUPPORT_ADDRESS, kMail + "Recording Mechanism Failure - Windows XP"}},
        {"monitor", 980,
         {"Monitor Failure",
          "Interruption in monitoring (record) due to monitor mechanism not receiving audio in a timely manner.  This "
          "is usually caused by one of the following:",
          WENDMOOR_SUPPORT_ADDRESS, kMail + "Monitor (Record) Mechanism Failure - Windows 98"}},
        {"playback", 999, {"Playback Failure", "", WENDMOOR_SUPPORT_ADDRESS, kMail + "Playback Mechanism Failure - Windows ME"}},
        {"playback", 800, {"Playback Failure", "", WENDMOOR_SUPPORT_ADDRESS, kMail + "Playback Mechanism Failure - "}},
        {"playback", 1400, {"Playback Failure", "", WENDMOOR_SUPPORT_ADDRESS, kMail + "Playback Mechanism Failure - "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.kind << " " << c.version);
        // Set anew for every case, before the dialog is built, so no case inherits the version of
        // the one before.
        app->windowsVersion = c.version;
        const Shown shown = ShowReport(c.kind);
        EXPECT_EQ(shown.title, c.shown.title);
        // The later playback cases differ only in version, and the first case has already checked
        // that paragraph in full.
        if (!c.shown.paragraph.empty()) {
            EXPECT_EQ(shown.paragraph, c.shown.paragraph);
        }
        EXPECT_EQ(shown.linkText, c.shown.linkText);
        EXPECT_EQ(shown.target, c.shown.target);
    }
}

TEST_F(AudioIOFailureDialogTest, TheLinkOpensTheMailProgramAndTurnsVisited)
{
    // No failure is queued, so the launch succeeds and the link can turn visited.
    LaunchRecorder launches;
    ModalScript script;
    // These starting values are ones the checks reject: zero is neither link colour, and
    // `underlined` starts as true. A step that never ran therefore cannot pass.
    platform::ColorRef before = 0, hovering = 0, after = 0;
    bool underlined = true;
    script.Then([&](DialogDriver& user) {
        CHyperLink& link = static_cast<CAudioIOFailureDialog&>(user.Dialog()).Link();
        before = link.CtlColor();
        underlined = link.GetSafeHwnd()->font().underline();
        UserInput::Move(link, {2, 2});
        hovering = link.CtlColor();
        UserInput::Press(link, UserInput::Button::Left, {2, 2});
        UserInput::Release(link, UserInput::Button::Left, {2, 2});
        // Moves off the link before `after` is read, or the hover colour would cover the visited
        // one.
        UserInput::Move(link, {-50, -50});
        // The opener answers from its own thread.
        platform::testing::PumpUntil([&] { return link.IsVisited() != 0; });
        after = link.CtlColor();
        user.Press(platform::IDOK);
    });
    // Still alive after DoModal returns, which lets the last check ask the same link for its
    // target.
    CAudioIOFailureDialog report(nullptr);
    report.SetKind("playback");
    report.DoModal();
    EXPECT_EQ(before, platform::RGB(0, 0, 238));
    EXPECT_FALSE(underlined);
    EXPECT_EQ(hovering, platform::GetSysColor(platform::COLOR_HIGHLIGHT));
    EXPECT_EQ(after, platform::RGB(85, 26, 139));
    ASSERT_EQ(launches.Launches().size(), 1u);
    // The target is the last argument of the recorded command, after the program's name.
    EXPECT_EQ(launches.Launches()[0].back(), report.Link().GetLinkTarget());
}

TEST_F(AudioIOFailureDialogTest, ALinkThatCannotOpenSaysWhy)
{
    // Each code has a fixed text except the last, which stands for codes without one: the number
    // itself goes into the message, so 4 gives "Unknown Error (4) occurred." The comparison is
    // exact, so the space that ends the text for 26 counts.
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "The operating system is out\nof memory or resources."},
        {2, "The specified file was not found."},
        {26, "A sharing violation occurred. "},
        {31, "There is no application associated\nwith the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
        {4, "Unknown Error (4) occurred."},
    };
    MessageBoxRecorder boxes;
    for (const auto& c : cases) {
        // Emptied for each case, so that the count of one below refers to this code alone.
        boxes.Clear();
        CHyperLink::ShowOpenFailure(c.code);
        // Fatal on purpose: the lines after it read the recorded box and need one to be there.
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_EQ(boxes.Last(), std::string("Unable to open hyperlink:\n\n") + c.text);
        EXPECT_EQ(boxes.Boxes()[0].style, unsigned(platform::BoxWarning));
    }
}
