/*
 * Moves buffer headers between prepared, queued and done by atomic flag changes, as a device
 * thread may change the same flags meanwhile.
 */
#include "platform/WaveHeader.h"

#include "platform/WaveDevices.h"

namespace platform {

void UpdateWaveHeaderFlags(WAVEHDR* header, uint32_t clear, uint32_t set)
{
    uint32_t flags = header->dwFlags.load();
    // A failed exchange reloads `flags`, so the result is worked out afresh. Clearing WHDR_DONE
    // and setting WHDR_INQUEUE turns 0x03 into 0x12.
    while (!header->dwFlags.compare_exchange_weak(flags, (flags & ~clear) | set)) {
    }
}

int PrepareWaveHeader(WAVEHDR* header)
{
    if (!header || !header->lpData)
        return WaveInvalidParameter;
    header->dwFlags.fetch_or(WHDR_PREPARED);
    return WaveOk;
}

int UnprepareWaveHeader(WAVEHDR* header)
{
    if (!header)
        return WaveInvalidParameter;
    if (header->dwFlags.load() & WHDR_INQUEUE)
        return WaveStillPlaying;
    header->dwFlags.fetch_and(~WHDR_PREPARED);
    return WaveOk;
}

int CheckQueueable(const WAVEHDR* header)
{
    if (!header)
        return WaveInvalidParameter;
    if (!(header->dwFlags.load() & WHDR_PREPARED))
        return WaveUnprepared;
    if (header->dwFlags.load() & WHDR_INQUEUE)
        return WaveStillPlaying;
    return WaveOk;
}

} // namespace platform
