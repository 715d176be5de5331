/*
 * Fills the whole buffer with the silence byte, then waits until those frames are due, so the pace
 * alone sets the recording's speed.
 */
#include "platform/NullWaveSource.h"

#include <cstring>

namespace platform {

NullWaveSource::NullWaveSource(const WaveFormat& format)
    : pace(format.sampleRate), blockAlign(uint32_t(format.blockAlign)),
      silence(format.bitsPerSample == 8 ? char(0x80) : char(0))
{
}

bool NullWaveSource::Capture(char* data, uint32_t frames)
{
    std::memset(data, silence, size_t(frames) * blockAlign);
    pace.Await(frames);
    return true;
}

} // namespace platform
