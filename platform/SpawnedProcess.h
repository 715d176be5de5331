#pragma once

#include <sys/types.h>

#include "platform/ChildProcess.h"

namespace platform {

// The real ChildProcess: spawned with posix_spawn, watched through a
// process descriptor so a wait sleeps instead of polling.
class SpawnedProcess : public ChildProcess {
public:
    // Null with `*error` set when the program cannot be started.
    static std::unique_ptr<SpawnedProcess> Start(const std::vector<std::string>& arguments, int* error);
    ~SpawnedProcess() override;
    SpawnedProcess(const SpawnedProcess&) = delete;
    SpawnedProcess& operator=(const SpawnedProcess&) = delete;

    bool Wait(uint32_t milliseconds) override;
    void Terminate(uint32_t exitCode) override;
    uint32_t ExitCode() const override { return exitCode; }

private:
    SpawnedProcess(pid_t pid, int processDescriptor) : pid(pid), processDescriptor(processDescriptor) {}
    bool Reap(int options);

    pid_t pid;
    int processDescriptor;
    bool ended = false;
    uint32_t exitCode = 0;
};

} // namespace platform
