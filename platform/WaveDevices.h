#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// Results of the wave device calls: the numbers of the multimedia services
// the editor was written against, so its wave error table reads them as is.
enum WaveResult : int {
    WaveOk = 0,
    WaveError = 1,
    WaveBadDeviceId = 2,
    WaveAllocated = 4,
    WaveInvalidHandle = 5,
    WaveNoDriver = 6,
    WaveNoMemory = 7,
    WaveInvalidParameter = 11,
    WaveBadFormat = 32, // the device refused the sample format itself
    WaveStillPlaying = 33,
    WaveUnprepared = 34,
};

enum class WaveDirection { Output, Input };

// An interleaved PCM format. Block align and bytes per second are carried
// as the caller computed them; a device checks them against the rest.
struct WaveFormat {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
    int bytesPerSecond = 0;
};

// The PCM format for rate, bits and channels with block align and bytes
// per second derived the usual way.
WaveFormat MakePcmFormat(int sampleRate, int bitsPerSample, int channels);

// Whole bytes per sample, positive counts, and block align and bytes per
// second that agree with them: what any device demands before the rest.
bool IsConsistentPcmFormat(const WaveFormat& format);

class WaveBackend;

// Number of devices of one direction; devices are numbered 0 to count - 1.
int WaveDeviceCount(WaveDirection direction);

// The product name of a device, for the user to choose by; empty for a
// number the machine lacks.
std::string WaveDeviceName(WaveDirection direction, int device);

// Opens the device with the format and closes it again (WaveResult).
int ProbeWaveFormat(WaveDirection direction, int device, const WaveFormat& format);

// Tests install a backend (platform::ScopedHook); a null one goes back to
// the system's: ALSA, or the null device when the machine has no sound at
// all. Returns the backend it replaces.
std::shared_ptr<WaveBackend> SetWaveBackend(std::shared_ptr<WaveBackend> backend);

} // namespace platform
