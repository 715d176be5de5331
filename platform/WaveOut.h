#pragma once

#include <cstdint>

#include "platform/WaveDevices.h"
#include "platform/WaveHeader.h"

namespace platform {

class WaveOutDevice;

// The output half of the wave services, in the queued-buffer model the
// editor's player is written against: the caller prepares headers and
// writes them; the device plays them in the order written, and for each one
// it has played sets WHDR_DONE and calls the callback with WOM_DONE from its
// own thread. The callback may only touch what is safe from another thread
// (atomics), and must not call back into these functions.
inline constexpr unsigned WOM_DONE = 957;

using HWAVEOUT = WaveOutDevice*;
using WaveOutProc = void (*)(HWAVEOUT device, unsigned message, uintptr_t instance, uintptr_t param1,
                             uintptr_t param2);

// Each returns a WaveResult. Devices are numbered as WaveDeviceCount says.
// A device opens playing; a paused device keeps its queue until restarted.
int waveOutOpen(HWAVEOUT* device, int deviceId, const WaveFormat& format, WaveOutProc callback,
                uintptr_t instance);
int waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header);
// WaveStillPlaying while the header is queued and not done.
int waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header);
// WaveUnprepared for a header not prepared.
int waveOutWrite(HWAVEOUT device, WAVEHDR* header);
int waveOutPause(HWAVEOUT device);
int waveOutRestart(HWAVEOUT device);
// Stops at once and marks every queued header done (each with its WOM_DONE);
// on return the device no longer reads any of them.
int waveOutReset(HWAVEOUT device);
// WaveStillPlaying while headers are queued (the handle stays open); any
// other result ends the handle, a failure included.
int waveOutClose(HWAVEOUT device);

// The multimedia timer: milliseconds, the same clock as TickCount.
uint32_t timeGetTime();

} // namespace platform
