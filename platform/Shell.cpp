#include "platform/Shell.h"

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

#include "platform/HookSlot.h"
#include "platform/LastError.h"

extern char** environ;

namespace platform {

namespace {

HookSlot<ProcessLauncher> launcherSlot;

// The started program lives on by itself; a detached thread collects its
// exit so that it does not stay behind as a zombie.
int SpawnDetached(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return ENOENT;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int error = posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ);
    if (error != 0)
        return error;
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return 0;
}

int Launch(const std::vector<std::string>& arguments)
{
    const ProcessLauncher launcher = launcherSlot.Get();
    const int error = launcher ? launcher(arguments) : SpawnDetached(arguments);
    if (error != 0)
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
    return ShellResultOf(Launch({"xdg-open", address}));
}

bool RegisteredBrowserCommand(std::string* command)
{
    const char* browsers = std::getenv("BROWSER");
    if (!browsers)
        return false;
    const std::string list(browsers);
    *command = list.substr(0, list.find(':'));
    return command->find_first_not_of(" \t") != std::string::npos;
}

int RunProgram(const std::string& command, const std::string& argument)
{
    std::vector<std::string> arguments;
    std::istringstream words(command);
    for (std::string word; words >> word;)
        arguments.push_back(word);
    arguments.push_back(argument);
    return ShellResultOf(Launch(arguments));
}

ProcessLauncher SetProcessLauncher(ProcessLauncher launcher)
{
    return launcherSlot.Replace(std::move(launcher));
}

} // namespace platform
