/*
 * Starts a program through the installed starter if there is one, otherwise through
 * SpawnedProcess.
 */
#include "platform/ChildProcess.h"

#include "platform/HookSlot.h"
#include "platform/SpawnedProcess.h"

namespace platform {

namespace {

HookSlot<ChildProcessStarter> starterSlot;

} // namespace

std::unique_ptr<ChildProcess> StartChildProcess(const std::vector<std::string>& arguments, int* error)
{
    int ignored = 0;
    // Callers may pass null for the error; the local stand-by gives either starter a valid place
    // to write, cleared beforehand.
    int* reason = error ? error : &ignored;
    *reason = 0;
    if (const ChildProcessStarter starter = starterSlot.Get())
        return starter(arguments, reason);
    return SpawnedProcess::Start(arguments, reason);
}

ChildProcessStarter SetChildProcessStarter(ChildProcessStarter starter)
{
    return starterSlot.Replace(std::move(starter));
}

} // namespace platform
