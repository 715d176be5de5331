/*
 * Checks how a command line becomes an argument list, how launch errors become shell results and
 * which browser command is taken from BROWSER. Two tests read launches from a LaunchRecorder,
 * which also supplies the error to answer with; another starts a real program.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>

#include "platform/Shell.h"
#include "platform/testing/LaunchRecorder.h"

using namespace platform;

TEST(Shell, CommandWordsAndTheArgumentAreSeparateArguments)
{
    platform::testing::LaunchRecorder launches;
    // The command is split at runs of blanks, while the argument stays whole with its space and
    // quote.
    EXPECT_EQ(RunProgram("  browser  --new-window ", "http://x.invalid/a b'c"), ShellSuccess);
    EXPECT_EQ(ShellOpen("mailto:a@b.invalid; rm -rf /"), ShellSuccess);
    const std::vector<std::vector<std::string>> expected = {
        {"browser", "--new-window", "http://x.invalid/a b'c"},
        {"xdg-open", "mailto:a@b.invalid; rm -rf /"},
    };
    EXPECT_EQ(launches.Launches(), expected);
}

TEST(Shell, LaunchFailuresBecomeShellResults)
{
    platform::testing::LaunchRecorder launches;
    // Positive errors are errno values, negative ones the answers of an opener that did start.
    const struct {
        int error, result;
    } cases[] = {
        {EACCES, ShellAccessDenied}, {ENOMEM, ShellOutOfMemory}, {ENOEXEC, ShellBadProgram},
        {EIO, ShellOutOfResources},
        // No opener installed, and the opener's own answers: the document
        // is missing, no program it needs, the program it chose failed.
        {ENOENT, ShellNoAssociation}, {-2, ShellFileNotFound}, {-3, ShellNoAssociation},
        {-4, ShellNoAssociation},
    };
    for (const auto& c : cases) {
        launches.Answer(c.error);
        EXPECT_EQ(ShellOpen("http://x.invalid"), c.result) << c.error;
    }
}

TEST(Shell, RealLaunchStartsTheProgramWithoutAShell)
{
    EXPECT_EQ(RunProgram("true", "$(false)"), ShellSuccess);
    // RunProgram reports a missing program as such, where ShellOpen turns ENOENT into
    // ShellNoAssociation.
    EXPECT_EQ(RunProgram("wendmoor-no-such-program", "x"), ShellFileNotFound);
}

TEST(Shell, RegisteredBrowserIsTheFirstEntryOfBrowser)
{
    std::string command;
    setenv("BROWSER", "firefox --private %s:chromium", 1);
    ASSERT_TRUE(RegisteredBrowserCommand(&command));
    EXPECT_EQ(command, "firefox --private %s");
    // An empty first entry means no browser; the search does not move on to chromium.
    setenv("BROWSER", ":chromium", 1);
    EXPECT_FALSE(RegisteredBrowserCommand(&command));
    unsetenv("BROWSER");
    EXPECT_FALSE(RegisteredBrowserCommand(&command));
}
