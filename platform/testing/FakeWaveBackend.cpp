#include "platform/testing/FakeWaveBackend.h"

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
    openFailures[{direction, device}] = result;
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

int FakeWaveBackend::ProbeFormat(WaveDirection direction, int device, const WaveFormat& format)
{
    std::lock_guard<std::mutex> guard(lock);
    probes.push_back({direction, device, format});
    const int count = direction == WaveDirection::Output ? outputCount : inputCount;
    if (device < 0 || device >= count)
        return WaveBadDeviceId;
    const auto failure = openFailures.find({direction, device});
    if (failure != openFailures.end())
        return failure->second;
    const Key key{direction, device, format.sampleRate, format.bitsPerSample, format.channels};
    return IsConsistentPcmFormat(format) && accepted.count(key) ? WaveOk : WaveBadFormat;
}

} // namespace platform::testing
