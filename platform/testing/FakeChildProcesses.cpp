/*
 * Plays child processes from a script instead of starting programs. Start takes the oldest queued
 * behaviour, notes the arguments in a record and hands out a process whose waits and exit code
 * follow that behaviour. The process and the list of starts share the record, so it can still be
 * read after the process is destroyed.
 */
#include "platform/testing/FakeChildProcesses.h"

#include <algorithm>

namespace platform::testing {

namespace {

class ScriptedProcess : public ChildProcess {
public:
    ScriptedProcess(FakeChildProcesses::Behaviour behaviour, std::shared_ptr<FakeChildProcesses::Record> record)
        : behaviour(std::move(behaviour)), record(std::move(record))
    {
    }
    ~ScriptedProcess() override { record->released = true; }

    bool Wait(uint32_t milliseconds) override
    {
        // Once the process has ended, a wait is neither counted nor passed to onWait.
        if (ended)
            return true;
        ++record->waits;
        std::vector<uint32_t>& lengths = record->waitMilliseconds;
        if (std::find(lengths.begin(), lengths.end(), milliseconds) == lengths.end())
            lengths.push_back(milliseconds);
        if (behaviour.onWait)
            behaviour.onWait(record->waits);
        // With timeouts 2, waits 1 and 2 return false and wait 3 ends the process. With 0 the
        // first wait ends it, and a negative value keeps it running.
        ended = behaviour.timeouts >= 0 && record->waits > behaviour.timeouts;
        return ended;
    }
    void Terminate(uint32_t code) override
    {
        // A process that ended by itself keeps its exit code, and its record shows no termination.
        if (ended)
            return;
        ended = true;
        record->terminated = true;
        record->terminateCode = code;
        behaviour.exitCode = code;
    }
    uint32_t ExitCode() const override { return behaviour.exitCode; }

private:
    FakeChildProcesses::Behaviour behaviour;
    std::shared_ptr<FakeChildProcesses::Record> record;
    bool ended = false;
};

} // namespace

FakeChildProcesses::FakeChildProcesses()
    : installed(SetChildProcessStarter,
                [this](const std::vector<std::string>& arguments, int* error) { return Start(arguments, error); })
{
}

FakeChildProcesses::~FakeChildProcesses() = default;

void FakeChildProcesses::Queue(Behaviour behaviour)
{
    queued.push_back(std::move(behaviour));
}

std::unique_ptr<ChildProcess> FakeChildProcesses::Start(const std::vector<std::string>& arguments, int* error)
{
    Behaviour behaviour;
    if (!queued.empty()) {
        behaviour = std::move(queued.front());
        queued.erase(queued.begin());
    }
    auto record = std::make_shared<Record>();
    record->arguments = arguments;
    starts.push_back(record);
    *error = behaviour.startError;
    if (behaviour.startError != 0)
        return nullptr;
    return std::make_unique<ScriptedProcess>(std::move(behaviour), std::move(record));
}

} // namespace platform::testing
