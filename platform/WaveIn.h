#pragma once

#include <cstdint>

#include "platform/WaveDevices.h"
#include "platform/WaveHeader.h"

namespace platform {

class WaveInDevice;

// The input half of the wave services, in the same queued-buffer model as
// the output half: the caller prepares headers and adds them; once started,
// the device fills them in the order added, and for each one it hands back
// it writes dwBytesRecorded, sets WHDR_DONE and calls the callback with
// WIM_DATA from its own thread. While started with no header queued the
// input is lost, as a sound card's would be. The callback may only touch
// what is safe from another thread (atomics), and must not call back into
// these functions.
inline constexpr unsigned WIM_DATA = 960;

using HWAVEIN = WaveInDevice*;
using WaveInProc = void (*)(HWAVEIN device, unsigned message, uintptr_t instance, uintptr_t param1,
                            uintptr_t param2);

// Each returns a WaveResult. Devices are numbered as WaveDeviceCount says.
// A device opens stopped.
int waveInOpen(HWAVEIN* device, int deviceId, const WaveFormat& format, WaveInProc callback, uintptr_t instance);
int waveInPrepareHeader(HWAVEIN device, WAVEHDR* header);
// WaveStillPlaying while the header is queued; WaveOk for one not prepared.
int waveInUnprepareHeader(HWAVEIN device, WAVEHDR* header);
// WaveUnprepared for a header not prepared, WaveStillPlaying for one queued.
int waveInAddBuffer(HWAVEIN device, WAVEHDR* header);
int waveInStart(HWAVEIN device);
// Stops recording; the header being filled, if it holds any bytes, comes
// back done with what it holds, and the empty ones stay queued for the next
// start.
int waveInStop(HWAVEIN device);
// Stops recording and hands back every queued header done (each with its
// WIM_DATA and the bytes it holds); on return the device writes into none.
int waveInReset(HWAVEIN device);
// WaveStillPlaying while headers are queued (the handle stays open); any
// other result ends the handle, a failure included.
int waveInClose(HWAVEIN device);

} // namespace platform
