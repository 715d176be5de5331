#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "platform/ChildProcess.h"

using platform::StartChildProcess;

namespace {

// Runs a small shell program (the shell is the program under test here,
// not a way of starting it) and waits for it in 250 ms steps.
uint32_t RunToEnd(const std::string& script, int* steps = nullptr)
{
    int error = -1;
    auto child = StartChildProcess({"/bin/sh", "-c", script}, &error);
    EXPECT_EQ(error, 0);
    if (!child)
        return 9999;
    int waited = 0;
    while (!child->Wait(250) && waited < 40)
        ++waited;
    if (steps)
        *steps = waited;
    return child->ExitCode();
}

} // namespace

TEST(ChildProcess, ExitCodesAndSignalsComeBack)
{
    const struct {
        const char* script;
        uint32_t code;
    } cases[] = {{"exit 0", 0}, {"exit 3", 3}, {"kill -9 $$", 128 + 9}};
    for (const auto& c : cases)
        EXPECT_EQ(RunToEnd(c.script), c.code) << c.script;
}

// Arguments reach the program as they are: no shell splits or expands them.
TEST(ChildProcess, ArgumentsArePassedWithoutAShell)
{
    int error = 0;
    auto child = StartChildProcess(
        {"/bin/sh", "-c", "test \"$1\" = 'a b;$HOME*' && exit 7", "installer", "a b;$HOME*"}, &error);
    ASSERT_TRUE(child);
    while (!child->Wait(250)) {
    }
    EXPECT_EQ(child->ExitCode(), 7u);
}

TEST(ChildProcess, AProgramThatCannotStartGivesItsReason)
{
    int error = 0;
    EXPECT_EQ(StartChildProcess({"/nonexistent/installer"}, &error), nullptr);
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(StartChildProcess({}, &error), nullptr);
    EXPECT_EQ(error, ENOENT);
}

// A wait returns after its time while the program runs; terminating ends
// the program and what it started, and reports the code it was given.
TEST(ChildProcess, TerminateEndsTheProgramAndItsChildren)
{
    int error = 0;
    auto child = StartChildProcess({"/bin/sh", "-c", "sleep 30 & sleep 30; wait"}, &error);
    ASSERT_TRUE(child);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(child->Wait(100));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(90));
    child->Terminate(0x80004005u);
    EXPECT_TRUE(child->Wait(0));
    EXPECT_EQ(child->ExitCode(), 0x80004005u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

// Nothing the program holds open is handed to the installer.
TEST(ChildProcess, OurDescriptorsAreNotInherited)
{
    const int held = ::open("/dev/null", O_RDONLY); // deliberately without O_CLOEXEC
    ASSERT_GE(held, 3);
    EXPECT_EQ(RunToEnd("test -e /proc/self/fd/" + std::to_string(held) + " && exit 5; exit 0"), 0u);
    // Standard input is /dev/null, so an installer asking a question gets end of file.
    EXPECT_EQ(RunToEnd("read line && exit 6; exit 0"), 0u);
    ::close(held);
}
