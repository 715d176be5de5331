#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/WaveBackend.h"

namespace platform::testing {

class FakeWaveIn;
class FakeWaveOut;

// Wave devices for tests: a chosen number of devices per direction, each
// taking a chosen set of formats and refusing the rest with WaveBadFormat,
// or failing to open with a chosen result. An output device it opens plays
// a header only when the test calls PlayNext (with the clock the test set,
// SetTickCountSource). An input device it opens records only when the
// test has it complete a header or catch up with that clock. Install it
// with SetWaveBackend and install null again when the test ends; it must
// outlive the devices it opened.
class FakeWaveBackend : public WaveBackend {
public:
    struct Probe {
        WaveDirection direction;
        int device;
        WaveFormat format;
    };

    FakeWaveBackend(int outputs, int inputs);

    void Accept(WaveDirection direction, int device, int sampleRate, int bits, int channels);
    void FailOpen(WaveDirection direction, int device, int result);
    // Devices are named "Fake output 0", "Fake input 1" and so on until a
    // test names one.
    void SetProductName(WaveDirection direction, int device, const std::string& name);
    // The next close of an output device answers `result` (the device
    // still ends, as a failed close does).
    void FailNextClose(int result);
    std::vector<Probe> Probes() const;

    // The output device open now (the newest), or null.
    FakeWaveOut* OpenOutputDevice() const;
    int OutputsOpened() const;
    int OutputsClosed() const;
    // Plays the oldest header queued on the open output device.
    bool PlayNext();
    // Every byte the output devices played, in play order.
    std::vector<uint8_t> Played() const;
    // Called by a closing device.
    void Closed(FakeWaveOut* device, const std::vector<uint8_t>& played);

    int DeviceCount(WaveDirection direction) override;
    std::string ProductName(WaveDirection direction, int device) override;
    int ProbeFormat(WaveDirection direction, int device, const WaveFormat& format) override;
    int OpenOutput(int device, const WaveFormat& format, WaveOutProc callback, uintptr_t instance,
                   std::unique_ptr<WaveOutDevice>* opened) override;
    int OpenInput(int device, const WaveFormat& format, WaveInProc callback, uintptr_t instance,
                  std::unique_ptr<WaveInDevice>* opened) override;

    // The result a closing device gives.
    int TakeCloseResult();

    // Every wave-in call that reached this backend or a device it opened,
    // by name ("waveInOpen", "waveInAddBuffer", ...), in order.
    std::vector<std::string> InputCalls() const;
    // From now on every wave-in call of that name fails with `result`
    // before it does anything (WaveOk lets them through again); a failed
    // close still ends the device.
    void FailInputCall(const std::string& call, int result);
    // The input device open now (the newest), or null.
    FakeWaveIn* OpenInputDevice() const;
    int InputsOpened() const;
    int InputsClosed() const;
    // Called by an input device for each call: logs it and answers.
    int InputCall(const std::string& call);
    // Called by a closing input device.
    void InputClosed(FakeWaveIn* device);

private:
    int Answer(WaveDirection direction, int device, const WaveFormat& format) const;

    using Key = std::tuple<WaveDirection, int, int, int, int>;

    mutable std::mutex lock;
    int outputCount;
    int inputCount;
    std::set<Key> accepted;
    std::map<std::pair<WaveDirection, int>, int> openFailures;
    std::map<std::pair<WaveDirection, int>, std::string> productNames;
    std::vector<Probe> probes;
    int nextCloseResult = WaveOk;
    FakeWaveOut* openOutput = nullptr;
    int outputsOpened = 0;
    int outputsClosed = 0;
    std::vector<uint8_t> playedBefore;
    std::vector<std::string> inputCalls;
    std::map<std::string, int> inputFailures;
    FakeWaveIn* openInput = nullptr;
    int inputsOpened = 0;
    int inputsClosed = 0;
};

} // namespace platform::testing
