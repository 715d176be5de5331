#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A program the editor started and waits for, as a process handle would
// let it: no shell, its own process group, standard input from /dev/null
// and no descriptor of ours but the standard output and error.
class ChildProcess {
public:
    virtual ~ChildProcess() = default;

    // Waits at most `milliseconds` for the program to end; true once it has.
    virtual bool Wait(uint32_t milliseconds) = 0;
    // Ends the program and everything it started (its process group) at
    // once; ExitCode then answers `exitCode`, as a terminated Windows
    // process would.
    virtual void Terminate(uint32_t exitCode) = 0;
    // The program's exit status once Wait said it ended: its exit code, or
    // 128 plus the signal that ended it.
    virtual uint32_t ExitCode() const = 0;
};

// Starts `arguments` (the program, looked up on PATH when it has no
// slash, then its arguments). Null, with `*error` the errno, when it
// cannot be started.
std::unique_ptr<ChildProcess> StartChildProcess(const std::vector<std::string>& arguments, int* error);

// Tests install a starter that hands out doubles; an empty one restores
// the real one. Returns the starter it replaces.
using ChildProcessStarter =
    std::function<std::unique_ptr<ChildProcess>(const std::vector<std::string>& arguments, int* error)>;
ChildProcessStarter SetChildProcessStarter(ChildProcessStarter starter);

} // namespace platform
