#pragma once

#include <atomic>
#include <cstdint>

namespace platform {

// The buffer header both directions of the wave services share. The caller
// prepares headers and queues them; the device sets WHDR_DONE on each from
// its own thread once it is through with it.
inline constexpr uint32_t WHDR_DONE = 0x01;
inline constexpr uint32_t WHDR_PREPARED = 0x02;
inline constexpr uint32_t WHDR_INQUEUE = 0x10;

// One buffer. The caller owns the data; the device touches it only between
// queueing it and the moment it sets WHDR_DONE. The flags are atomic
// because the device's thread sets WHDR_DONE while the caller reads it; an
// input device writes dwBytesRecorded before it sets WHDR_DONE, so a caller
// that has seen the flag reads the count the device left.
struct WAVEHDR {
    char* lpData = nullptr;
    uint32_t dwBufferLength = 0;
    uint32_t dwBytesRecorded = 0;
    std::atomic<uint32_t> dwFlags{0};
};

// One atomic step, so the owner never sees a half-changed set of flags.
void UpdateWaveHeaderFlags(WAVEHDR* header, uint32_t clear, uint32_t set);

// What prepare and unprepare do in either direction (a WaveResult): a header
// without data cannot be prepared; one still queued cannot be unprepared.
int PrepareWaveHeader(WAVEHDR* header);
int UnprepareWaveHeader(WAVEHDR* header);

// The checks before a header joins a device's queue (a WaveResult).
int CheckQueueable(const WAVEHDR* header);

} // namespace platform
