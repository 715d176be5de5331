/*
 * Checks the path from a failed load of the WMA support library to its installation: the question,
 * the installer run and the failure notice. The installer's command line and the download address
 * come from a profile kept in a scratch folder, so they are written before the dialog or installer
 * that reads them is used. FakeChildProcesses stands in for the real process, playing back a
 * queued behaviour and recording how it was started, waited for and stopped, while a ModalScript
 * answers the dialogs.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "HyperLink.h"
#include "Resource.h"
#include "ScratchFolder.h"
#include "WMAInstallDialog.h"
#include "WMARedistFail.h"
#include "WMFInstaller.h"
#include "WmaRuntimeOffer.h"
#include "platform/Profile.h"
#include "platform/SessionEnd.h"
#include "platform/WaitCursor.h"
#include "platform/testing/FakeChildProcesses.h"
#include "platform/testing/ModalScript.h"

using platform::testing::DialogDriver;
using platform::testing::FakeChildProcesses;
using platform::testing::ModalScript;

namespace {

// The library's name, the path tried and the loader's own message. The notice is expected to join
// them as "name (path) could not be loaded: message".
const MissingWmaSupport kMissing{"Torvane.dll", "/opt/wendmoor/Torvane.so",
                                 "libavformat.so.59: cannot open shared object file: No such file or directory"};

// A profile of the test's own, naming an installer or none.
class WmaRuntimeInstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The profile member is built before SetUp runs, so its path is ready here. The directory
        // is set before the key is chosen, which keeps the test's entries out of the user's own
        // settings.
        setenv("WENDMOOR_PROFILE_DIR", profile.Path().c_str(), 1);
        platform::SetProfileKey("Wendmoor", "WmaRuntimeInstallTest");
    }
    // Cleared so that later tests in the same process do not look for their profile in this
    // fixture's folder.
    void TearDown() override { unsetenv("WENDMOOR_PROFILE_DIR"); }

    // Stores one argument per entry under a four-digit index: {"installer/setup", "--quiet"}
    // becomes Installer0000 and Installer0001. Entries beyond the given list are not removed, so a
    // shorter list written after a longer one in the same test would keep the old tail.
    void NameInstaller(const std::vector<std::string>& arguments)
    {
        for (size_t index = 0; index < arguments.size(); ++index) {
            char entry[32];
            std::snprintf(entry, sizeof entry, "Installer%04zu", index);
            platform::WriteProfileString("WMA Runtime", entry, arguments[index]);
        }
    }

    ScratchFolder profile;
    FakeChildProcesses processes;
    ModalScript script;
};

} // namespace

TEST_F(WmaRuntimeInstallTest, TheQuestionAndTheNoticeSayTheirTextsAndTheLinkLeadsToTheSetting)
{
    std::string caption, first, question;
    script.Then([&](DialogDriver& user) {
        caption = user.Dialog().GetWindowText();
        // Read from the template by position, so moving controls about in the dialog resource
        // changes what this picks up.
        first = user.Dialog().Template().controls[1].text;
        question = user.Text(IDC_WMA_INSTALL_TEXT);
        user.PressEscape();
    });
    CWMAInstallDialog ask;
    ask.DoModal();
    EXPECT_EQ(ask.Answer(), 0);
    EXPECT_EQ(caption, "Windows Media Support Needed");
    EXPECT_EQ(first, "If you have recently installed the Wendmoor Audio Editor please reboot your system so that all "
                     "media support packages can take effect.");
    EXPECT_EQ(question, "If you continue to get this message after rebooting, the Windows Media Support Package has "
                        "not been installed on your computer.  Without this package you will not be able to open, "
                        "edit or save WMA (Windows Media Audio) files.  Would you like to install this package?");

    platform::WriteProfileString("WMA Runtime", "DownloadAddress", "https://example.invalid/wma");
    std::vector<std::string> texts;
    std::string linkText, target;
    int lineHeight = 0, heightNeeded = 0;
    script.Then([&](DialogDriver& user) {
        // The cast is unchecked and relies on this step meeting the notice, which is the next
        // dialog opened after it is queued.
        auto& notice = static_cast<WMARedistFail&>(user.Dialog());
        texts = {notice.GetWindowText(), notice.Template().controls[1].text, notice.Template().controls[3].text};
        linkText = notice.Link().GetWindowText();
        target = notice.Link().GetLinkTarget();
        const auto* label = qobject_cast<const QLabel*>(notice.Link().GetSafeHwnd());
        ASSERT_TRUE(label);
        lineHeight = QFontMetrics(label->font()).height();
        // Asks how tall the text would be at the label's present width. With a 16-pixel line, one
        // row needs about 16 and stays under the bound of 32, while an address broken over two
        // rows reaches it; the -1 passes as well.
        heightNeeded = label->heightForWidth(label->width()); // -1 for a label that never wraps
        user.Press(platform::IDOK);
    });
    WMARedistFail notice;
    EXPECT_EQ(notice.DoModal(), platform::IDOK);
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Windows Media Audio Support - Install Failure",
                         "The Windows Media Package failed to install.  Without this package installed you may not "
                         "be able to open, edit or save WMA (Windows Media Audio) files.  A manual install may "
                         "resolve the issue.",
                         "Click here to download the Windows Media Package:"}));
    EXPECT_EQ(linkText, "https://example.invalid/wma");
    // The whole address shows: a link fitted to its text does not break at its slashes.
    EXPECT_LT(heightNeeded, 2 * lineHeight);
    EXPECT_EQ(target, "https://example.invalid/wma");
    EXPECT_EQ(CWMFInstaller::DownloadAddress(), "https://example.invalid/wma");
}

// The dialogs keep their order whatever happens between them: the notice
// comes only after Yes, and only when the installation did not go through.
TEST_F(WmaRuntimeInstallTest, TheOfferRunsTheNamedInstallerAndReportsEveryWayItFails)
{
    struct Case {
        const char* what;
        bool yes;
        bool installerNamed;
        // In the rows the braces give the error number of the start, the number of waits that time
        // out, the exit code and a function called at each wait. {0, 3, 0, {}} starts, times out
        // three times and then ends with code 0.
        FakeChildProcesses::Behaviour behaviour;
        std::vector<int> shown;
        // Attempts are counted, not successes: the row with ENOENT expects 1 although nothing
        // could be started.
        size_t starts;
        const char* noticeSays; // empty when no notice
    } cases[] = {
        {"no", false, true, {}, {IDD_WMA_INSTALL}, 0, ""},
        {"no installer set up", true, false, {}, {IDD_WMA_INSTALL, IDD_WMA_REDIST_FAIL}, 0,
         "No installer is set up for this system."},
        {"installed", true, true, {0, 3, 0, {}}, {IDD_WMA_INSTALL}, 1, ""},
        {"installer fails", true, true, {0, 1, 3, {}}, {IDD_WMA_INSTALL, IDD_WMA_REDIST_FAIL}, 1,
         "The installer failed with exit code 3."},
        {"installer cannot start", true, true, {ENOENT, 0, 0, {}}, {IDD_WMA_INSTALL, IDD_WMA_REDIST_FAIL}, 1,
         "could not be started: No such file or directory."},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets its own fake processes, so Starts() holds that row's attempts only.
        FakeChildProcesses fresh;
        ModalScript steps;
        // The first row has already written five entries and this deletes just the first of them.
        // The second row still expects "No installer is set up", so a missing Installer0000 alone
        // has to count as no installer.
        if (c.installerNamed)
            NameInstaller({"/usr/bin/pkexec", "apt-get", "install", "-y", "libavformat59"});
        else
            platform::DeleteProfileEntry("WMA Runtime", "Installer0000");
        fresh.Queue(c.behaviour);
        std::string notice;
        steps.Then([&c](DialogDriver& user) { user.Press(c.yes ? IDC_WMA_INSTALL_YES : platform::IDCANCEL); });
        // Queued in every row, but used only where the notice opens; comparing Shown() with the
        // row's list tells whether it did.
        steps.Then([&notice](DialogDriver& user) {
            notice = user.Text(IDC_WMA_REDIST_REASON);
            user.Press(platform::IDOK);
        });
        OfferWmaRuntimeInstall(kMissing);
        EXPECT_EQ(steps.Shown(), c.shown);
        ASSERT_EQ(fresh.Starts().size(), c.starts);
        if (c.starts) {
            EXPECT_EQ(fresh.Starts()[0]->arguments,
                      (std::vector<std::string>{"/usr/bin/pkexec", "apt-get", "install", "-y", "libavformat59"}));
            // An installer that ends by itself, with whatever exit code, must not be terminated as
            // well.
            EXPECT_FALSE(fresh.Starts()[0]->terminated);
        }
        if (*c.noticeSays) {
            EXPECT_NE(notice.find(c.noticeSays), std::string::npos) << notice;
            // What failed to load, why, and what provides it.
            EXPECT_NE(notice.find("Torvane.dll (/opt/wendmoor/Torvane.so) could not be loaded: " + kMissing.loaderText),
                      std::string::npos)
                << notice;
            EXPECT_NE(notice.find("reinstalling the Wendmoor Audio Editor"), std::string::npos) << notice;
        }
    }
}

// The wait counts 250 ms for every step that times out and gives up once
// more than half an hour is counted: 7200 steps make exactly 30 minutes,
// so an installer is stopped only at the 7201st, with E_FAIL, and that is
// a failed installation.
TEST_F(WmaRuntimeInstallTest, AnInstallerStillRunningAfterHalfAnHourIsStoppedWithEFail)
{
    NameInstaller({"installer/setup", "--quiet"});
    // A timeouts value of -1 means the process does not end by itself. With 7200 timeouts the
    // count stands at 7200 * 250 = 1,800,000 ms, not yet over the limit, and the 7201st wait finds
    // the installer finished. With -1 that wait times out too, the count reaches 1,800,250 ms and
    // the installer is stopped.
    const struct {
        int timeouts;
        int waits;
        bool terminated;
        int result;
    } cases[] = {{7200, 7201, false, 1}, {-1, 7201, true, 0}};
    for (const auto& c : cases) {
        FakeChildProcesses fresh;
        bool cursorThroughout = true;
        // The function runs during each wait and clears the flag for good if the wait cursor is
        // missing even once. The check after the run then shows that the cursor was also taken
        // down.
        fresh.Queue({0, c.timeouts, 0, [&](int) { cursorThroughout &= platform::WaitCursor::Shown(); }});
        CWMFInstaller installer;
        EXPECT_EQ(installer.RunWithWaitCursor(), c.result);
        EXPECT_FALSE(platform::WaitCursor::Shown());
        EXPECT_TRUE(cursorThroughout);
        ASSERT_EQ(fresh.Starts().size(), 1u);
        const FakeChildProcesses::Record& run = *fresh.Starts()[0];
        EXPECT_EQ(run.waits, c.waits);
        // A single 250 after 7201 waits: the record does not repeat an equal length, so another
        // value here would mean that some wait used a different step.
        EXPECT_EQ(run.waitMilliseconds, std::vector<uint32_t>{250});
        EXPECT_EQ(run.terminated, c.terminated);
        if (c.terminated) {
            EXPECT_EQ(run.terminateCode, 0x80004005u);
            EXPECT_EQ(installer.Failure(), "The installer did not finish within 30 minutes and was stopped.");
        }
        // Expected in both rows, since the process has to be let go whether it finished or was
        // stopped.
        EXPECT_TRUE(run.released);
        // A relative program is one the program folder holds.
        EXPECT_EQ(run.arguments.back(), "--quiet");
        EXPECT_NE(run.arguments.front().find("/installer/setup"), std::string::npos);
        EXPECT_EQ(run.arguments.front().front(), '/');
    }
}

TEST_F(WmaRuntimeInstallTest, TheSessionsEndStopsTheWaitAndTheInstaller)
{
    NameInstaller({"setup"});
    // With -1 the process would run on without end, so only the signal given during the third wait
    // can finish the run. A count of exactly 3 shows that no further wait was begun after it.
    processes.Queue({0, -1, 0, [](int wait) {
                         if (wait == 3)
                             platform::SignalSessionEnd();
                     }});
    CWMFInstaller installer;
    EXPECT_EQ(installer.Run(1), 0);
    ASSERT_EQ(processes.Starts().size(), 1u);
    EXPECT_EQ(processes.Starts()[0]->waits, 3);
    EXPECT_TRUE(processes.Starts()[0]->terminated);
    // The reason names the session's end, which keeps this stop distinct from the one after 30
    // minutes, although both terminate the process and return 0.
    EXPECT_EQ(installer.Failure(), "The installer was stopped as the session ended.");
}
