/*
 * Starts other programs and turns the outcome into a shell result code. The callers build an
 * argument list for Launch, which uses the installed launcher or else SpawnDetached. One int
 * carries the outcome between them: a positive errno for a failed start, 0 for success, and a
 * negative exit status for a program that soon ended in failure. ShellOpen alone asks for a wait,
 * since xdg-open reports its failures by its exit status.
 */
#include "platform/Shell.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

#include "platform/DesktopEntries.h"
#include "platform/HookSlot.h"
#include "platform/LastError.h"

extern char** environ;

namespace platform {

namespace {

HookSlot<ProcessLauncher> launcherSlot;

constexpr int kOpenerWaitMs = 4000;

// Minus the exit status of a child that ended within `waitMs`, else 0.
int WaitBriefly(pid_t child, int waitMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        // Exit status 3 gives -3 and status 0 gives 0; a child killed by a signal has no exit
        // status and gives -255.
        if (done == child)
            return WIFEXITED(status) ? -WEXITSTATUS(status) : -255;
        // The child can no longer be waited for, so its status is unknown and it counts as
        // started.
        if (done < 0 && errno != EINTR)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Still running at the deadline. This 1 is no errno: it tells SpawnDetached that the child's
    // exit has yet to be collected.
    return 1;
}

// The started program lives on by itself; a detached thread collects its
// exit so that it does not stay behind as a zombie.
int SpawnDetached(const std::vector<std::string>& arguments, int waitMs)
{
    if (arguments.empty())
        return ENOENT;
    std::vector<char*> argv;
    // The pointers lead into the strings of `arguments`, which must stay unchanged until the spawn
    // is done.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0)
        return error;
    if (waitMs > 0) {
        const int ended = WaitBriefly(child, waitMs);
        // At 0 or below there is nothing left to collect, and a second waitpid could meet a reused
        // process id.
        if (ended <= 0)
            return ended;
    }
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return 0;
}

// An installed launcher has to keep to the same signs as SpawnDetached, because the callers read
// its answer in the same way.
int Launch(const std::vector<std::string>& arguments, int waitMs = 0)
{
    const ProcessLauncher launcher = launcherSlot.Get();
    const int error = launcher ? launcher(arguments, waitMs) : SpawnDetached(arguments, waitMs);
    // A negative value is an exit status, not an errno, so the last error is left alone.
    if (error > 0)
        SetLastSystemError(error);
    return error;
}

int ShellResultOf(int error)
{
    switch (error) {
    case 0: return ShellSuccess;
    case ENOENT: return ShellFileNotFound;
    case EACCES:
    case EPERM: return ShellAccessDenied;
    case ENOMEM:
    case EAGAIN: return ShellOutOfMemory;
    case ENOEXEC: return ShellBadProgram;
    default: return ShellOutOfResources;
    }
}

} // namespace

int ShellOpen(const std::string& address)
{
    // xdg-open's own answers: 2 the file is missing, 3 no program it needs,
    // 4 the program it chose failed.
    const int result = Launch({"xdg-open", address}, kOpenerWaitMs);
    // Must come before the test for negative values, which would turn a missing file into a
    // missing association.
    if (result == -2)
        return ShellFileNotFound;
    // ENOENT here means that xdg-open itself was not found, so it must not reach ShellResultOf,
    // which would report the address as missing.
    if (result < 0 || result == ENOENT)
        return ShellNoAssociation;
    return ShellResultOf(result);
}

bool RegisteredBrowserCommand(std::string* command)
{
    const char* browsers = std::getenv("BROWSER");
    if (!browsers)
        return false;
    const std::string list(browsers);
    *command = list.substr(0, list.find(':'));
    // Only the first choice counts: "one:two" gives "one", and ":two" gives an empty command and
    // false. The command is overwritten even when the answer is false.
    return command->find_first_not_of(" \t") != std::string::npos;
}

int RunHtmlHandler(const std::string& address)
{
    const std::vector<std::string> arguments = DesktopEntries::HtmlHandler(address);
    if (arguments.empty())
        return ShellNoAssociation;
    const int result = Launch(arguments);
    // With no wait SpawnDetached never answers below 0; a negative value can come only from an
    // installed launcher.
    return result < 0 ? ShellNoAssociation : ShellResultOf(result);
}

int RunProgram(const std::string& command, const std::string& argument)
{
    std::vector<std::string> arguments;
    std::istringstream words(command);
    // Splits at white space with no regard for quotes: "viewer --new" gives two words. The
    // argument is added whole, so spaces in it do not split it, and no shell interprets it.
    for (std::string word; words >> word;)
        arguments.push_back(word);
    arguments.push_back(argument);
    const int result = Launch(arguments);
    return result < 0 ? ShellNoAssociation : ShellResultOf(result);
}

ProcessLauncher SetProcessLauncher(ProcessLauncher launcher)
{
    return launcherSlot.Replace(std::move(launcher));
}

} // namespace platform
