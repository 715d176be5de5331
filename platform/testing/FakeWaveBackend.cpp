/*
 * Simulates wave devices in memory, answering from tables that the caller fills beforehand. Probes
 * and opens share the rules in Answer, and an input open first passes through InputCall, which can
 * refuse it by name. One mutex guards the tables, the counters and the raw pointers to the open
 * devices. The opener owns each device; Closed and InputClosed make the backend forget it, and
 * Closed also saves the bytes it played.
 */
#include "platform/testing/FakeWaveBackend.h"

#include <utility>

#include "platform/testing/FakeWaveIn.h"
#include "platform/testing/FakeWaveOut.h"

namespace platform::testing {

FakeWaveBackend::FakeWaveBackend(int outputs, int inputs) : outputCount(outputs), inputCount(inputs) {}

void FakeWaveBackend::Accept(WaveDirection direction, int device, int sampleRate, int bits, int channels)
{
    std::lock_guard<std::mutex> guard(lock);
    accepted.insert({direction, device, sampleRate, bits, channels});
}

void FakeWaveBackend::FailOpen(WaveDirection direction, int device, int result)
{
    std::lock_guard<std::mutex> guard(lock);
    // Stays in force for later probes and opens until it is overwritten. Answer returns the entry
    // as it is, so a stored WaveOk accepts whatever format is asked for.
    openFailures[{direction, device}] = result;
}

void FakeWaveBackend::FailNextClose(int result)
{
    std::lock_guard<std::mutex> guard(lock);
    nextCloseResult = result;
}

void FakeWaveBackend::SetProductName(WaveDirection direction, int device, const std::string& name)
{
    std::lock_guard<std::mutex> guard(lock);
    productNames[{direction, device}] = name;
}

std::vector<FakeWaveBackend::Probe> FakeWaveBackend::Probes() const
{
    std::lock_guard<std::mutex> guard(lock);
    return probes;
}

int FakeWaveBackend::DeviceCount(WaveDirection direction)
{
    std::lock_guard<std::mutex> guard(lock);
    return direction == WaveDirection::Output ? outputCount : inputCount;
}

// A device out of range gets an empty name even if one was set for it. Without a set name, output
// 1 is called "Fake output 1".
std::string FakeWaveBackend::ProductName(WaveDirection direction, int device)
{
    std::lock_guard<std::mutex> guard(lock);
    const int count = direction == WaveDirection::Output ? outputCount : inputCount;
    if (device < 0 || device >= count)
        return {};
    const auto named = productNames.find({direction, device});
    if (named != productNames.end())
        return named->second;
    return (direction == WaveDirection::Output ? "Fake output " : "Fake input ") + std::to_string(device);
}

int FakeWaveBackend::ProbeFormat(WaveDirection direction, int device, const WaveFormat& format)
{
    std::lock_guard<std::mutex> guard(lock);
    // Noted before the answer is worked out, so refused probes are listed as well.
    probes.push_back({direction, device, format});
    return Answer(direction, device, format);
}

// Takes no lock itself: the caller must already hold it, as a std::mutex cannot be locked twice by
// one thread. The order of the checks decides which error wins. With two outputs, device 2 gives
// WaveBadDeviceId even if a failure is set for it, and a set failure for device 1 hides whether
// the format was accepted.
int FakeWaveBackend::Answer(WaveDirection direction, int device, const WaveFormat& format) const
{
    const int count = direction == WaveDirection::Output ? outputCount : inputCount;
    if (device < 0 || device >= count)
        return WaveBadDeviceId;
    const auto failure = openFailures.find({direction, device});
    if (failure != openFailures.end())
        return failure->second;
    const Key key{direction, device, format.sampleRate, format.bitsPerSample, format.channels};
    return IsConsistentPcmFormat(format) && accepted.count(key) ? WaveOk : WaveBadFormat;
}

int FakeWaveBackend::OpenOutput(int device, const WaveFormat& format, WaveOutProc callback, uintptr_t instance,
                                std::unique_ptr<WaveOutDevice>* opened)
{
    std::lock_guard<std::mutex> guard(lock);
    const int result = Answer(WaveDirection::Output, device, format);
    if (result != WaveOk)
        return result;
    auto output = std::make_unique<FakeWaveOut>(this, format, callback, instance);
    // Ownership goes to the caller below; the backend keeps just this raw pointer, which has to be
    // cleared when the device closes.
    openOutput = output.get();
    ++outputsOpened;
    *opened = std::move(output);
    return WaveOk;
}

int FakeWaveBackend::TakeCloseResult()
{
    std::lock_guard<std::mutex> guard(lock);
    // The exchange puts WaveOk back, so a set failure is handed out once.
    return std::exchange(nextCloseResult, int(WaveOk));
}

FakeWaveOut* FakeWaveBackend::OpenOutputDevice() const
{
    std::lock_guard<std::mutex> guard(lock);
    return openOutput;
}

int FakeWaveBackend::OutputsOpened() const
{
    std::lock_guard<std::mutex> guard(lock);
    return outputsOpened;
}

int FakeWaveBackend::OutputsClosed() const
{
    std::lock_guard<std::mutex> guard(lock);
    return outputsClosed;
}

// The lock is released again before the device plays, so a call back into the backend during
// playing does not lock the mutex twice. Gives false without an open output.
bool FakeWaveBackend::PlayNext()
{
    FakeWaveOut* device = OpenOutputDevice();
    return device && device->PlayNext();
}

std::vector<uint8_t> FakeWaveBackend::Played() const
{
    std::lock_guard<std::mutex> guard(lock);
    std::vector<uint8_t> all = playedBefore;
    if (openOutput) {
        // Runs with the backend's lock held, so the device must not call the backend from here.
        // Bytes of closed outputs come first: 3 saved and 2 current ones give 5 in that order.
        const std::vector<uint8_t> current = openOutput->Played();
        all.insert(all.end(), current.begin(), current.end());
    }
    return all;
}

void FakeWaveBackend::Closed(FakeWaveOut* device, const std::vector<uint8_t>& played)
{
    std::lock_guard<std::mutex> guard(lock);
    playedBefore.insert(playedBefore.end(), played.begin(), played.end());
    // A later open replaces the pointer, so closing an earlier device must leave the newer one in
    // place.
    if (openOutput == device)
        openOutput = nullptr;
    ++outputsClosed;
}

int FakeWaveBackend::OpenInput(int device, const WaveFormat& format, WaveInProc callback, uintptr_t instance,
                               std::unique_ptr<WaveInDevice>* opened)
{
    // InputCall locks the mutex itself, so it has to run before the guard below is taken. The call
    // is recorded even when the open is then refused.
    const int refused = InputCall("waveInOpen");
    if (refused != WaveOk)
        return refused;
    std::lock_guard<std::mutex> guard(lock);
    const int result = Answer(WaveDirection::Input, device, format);
    if (result != WaveOk)
        return result;
    auto input = std::make_unique<FakeWaveIn>(this, format, callback, instance);
    openInput = input.get();
    ++inputsOpened;
    *opened = std::move(input);
    return WaveOk;
}

std::vector<std::string> FakeWaveBackend::InputCalls() const
{
    std::lock_guard<std::mutex> guard(lock);
    return inputCalls;
}

void FakeWaveBackend::FailInputCall(const std::string& call, int result)
{
    std::lock_guard<std::mutex> guard(lock);
    inputFailures[call] = result;
}

int FakeWaveBackend::InputCall(const std::string& call)
{
    std::lock_guard<std::mutex> guard(lock);
    inputCalls.push_back(call);
    // The entry is not removed, so a set failure applies to each later call of that name until it
    // is overwritten, for instance with WaveOk.
    const auto failure = inputFailures.find(call);
    return failure == inputFailures.end() ? int(WaveOk) : failure->second;
}

FakeWaveIn* FakeWaveBackend::OpenInputDevice() const
{
    std::lock_guard<std::mutex> guard(lock);
    return openInput;
}

int FakeWaveBackend::InputsOpened() const
{
    std::lock_guard<std::mutex> guard(lock);
    return inputsOpened;
}

int FakeWaveBackend::InputsClosed() const
{
    std::lock_guard<std::mutex> guard(lock);
    return inputsClosed;
}

void FakeWaveBackend::InputClosed(FakeWaveIn* device)
{
    std::lock_guard<std::mutex> guard(lock);
    // As for outputs, just the latest opened input is remembered, and the close of another one
    // leaves it alone but still counts.
    if (openInput == device)
        openInput = nullptr;
    ++inputsClosed;
}

} // namespace platform::testing
