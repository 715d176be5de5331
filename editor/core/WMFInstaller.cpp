/*
 * Reads a command line from the settings, runs it as a child process and turns the outcome into 1
 * or 0. InstallerCommand builds the argument list, Run starts it and, if asked, polls in short
 * steps until the child ends, time runs out or the session ends. Each failing path of Run goes
 * through Fail, which leaves a sentence for the user in the object until the next Run clears it.
 */
#include "WMFInstaller.h"

#include <cstdio>
#include <cstring>

#include "Generic.h"
#include "platform/ChildProcess.h"
#include "platform/Profile.h"
#include "platform/SessionEnd.h"
#include "platform/WaitCursor.h"

namespace {

constexpr const char* kSection = "WMA Runtime";
constexpr int kMostArguments = 64;

std::string InstallerEntry(int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%04d", "Installer", index);
    return name;
}

// A relative path names a file the program ships, as the installer once
// came beside the program.
std::string ResolveProgram(const std::string& program)
{
    // Only a name with a slash inside it is joined to the program folder: "redist/setup" is, while
    // "setup" and "/opt/setup" come back unchanged.
    if (program.empty() || program.front() == '/' || program.find('/') == std::string::npos)
        return program;
    char folder[MAX_PATH_CHARS];
    if (!GetProgramFolder(folder))
        return program;
    return std::string(folder) + "/" + program;
}

std::string ErrorText(int error)
{
    return std::strerror(error);
}

} // namespace

std::vector<std::string> CWMFInstaller::InstallerCommand()
{
    std::vector<std::string> arguments;
    for (int index = 0; index < kMostArguments; ++index) {
        // The "\x01" default marks a missing entry, so an argument that is present but empty is
        // kept. The first gap ends the list: with 0000 and 0002 set but not 0001, only the first
        // is used.
        const std::string argument = platform::GetProfileString(kSection, InstallerEntry(index), "\x01");
        if (argument == "\x01")
            break;
        arguments.push_back(argument);
    }
    // An empty first entry leaves nothing to start, even when arguments follow it.
    if (arguments.empty() || arguments.front().empty())
        return {};
    arguments.front() = ResolveProgram(arguments.front());
    return arguments;
}

std::string CWMFInstaller::DownloadAddress()
{
    const std::string address = platform::GetProfileString(kSection, "DownloadAddress");
    return address.empty() ? WENDMOOR_WMA_DOWNLOAD_ADDRESS : address;
}

int CWMFInstaller::Fail(const std::string& why)
{
    // The 0 is Run's failure result, so a caller can store the reason and return in one statement.
    failure = why;
    return 0;
}

int CWMFInstaller::Run(int wait)
{
    failure.clear();
    const std::vector<std::string> command = InstallerCommand();
    if (command.empty())
        return Fail("No installer is set up for this system.");
    int error = 0;
    std::unique_ptr<platform::ChildProcess> installer = platform::StartChildProcess(command, &error);
    if (!installer)
        return Fail("The installer " + command.front() + " could not be started: " + ErrorText(error) + ".");
    // Without waiting, 1 says only that the process started; its exit code is not looked at.
    if (!wait)
        return 1;
    // The session's end cannot reach the event loop while we wait here, so
    // the wait watches for it and gives up the installation.
    const unsigned sessionEnds = platform::SessionEndSignals();
    uint32_t waited = 0;
    while (!installer->Wait(kWaitStepMilliseconds)) {
        waited += kWaitStepMilliseconds;
        // The time is counted in steps, not read from a clock. 7200 steps of 250 make exactly
        // 1800000, which still passes, so the stop comes after step 7201.
        if (waited > kLongestWaitMilliseconds) {
            installer->Terminate(kTerminatedExitCode);
            return Fail("The installer did not finish within 30 minutes and was stopped.");
        }
        if (platform::SessionEndSignals() != sessionEnds) {
            installer->Terminate(kTerminatedExitCode);
            return Fail("The installer was stopped as the session ended.");
        }
    }
    if (installer->ExitCode() != 0)
        return Fail("The installer failed with exit code " + std::to_string(installer->ExitCode()) + ".");
    return 1;
}

int CWMFInstaller::RunWithWaitCursor()
{
    platform::WaitCursor cursor;
    return Run(1);
}
