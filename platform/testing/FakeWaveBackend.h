#pragma once

#include <map>
#include <mutex>
#include <set>
#include <tuple>
#include <vector>

#include "platform/WaveBackend.h"

namespace platform::testing {

// Wave devices for tests: a chosen number of devices per direction, each
// taking a chosen set of formats and refusing the rest with WaveBadFormat,
// or failing to open with a chosen result. Install it with SetWaveBackend
// and install null again when the test ends.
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
    std::vector<Probe> Probes() const;

    int DeviceCount(WaveDirection direction) override;
    int ProbeFormat(WaveDirection direction, int device, const WaveFormat& format) override;

private:
    using Key = std::tuple<WaveDirection, int, int, int, int>;

    mutable std::mutex lock;
    int outputCount;
    int inputCount;
    std::set<Key> accepted;
    std::map<std::pair<WaveDirection, int>, int> openFailures;
    std::vector<Probe> probes;
};

} // namespace platform::testing
