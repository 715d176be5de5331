#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// One read from a capture stream, as ALSA answers it: the frames read (at
// most `frames`), or a negative error number.
using CaptureRead = std::function<long(char* data, uint32_t frames)>;
// Brings the stream back after the failure `error`: 0, or a negative error
// number when it cannot go on.
using CaptureRecover = std::function<int(int error)>;

// Reads exactly `frames` frames of `blockAlign` bytes. An overrun (the
// thread came late and the stream lost input) or a suspend is recovered and
// reading goes on, so a busy moment costs a gap in the audio, not the
// recording. False when the stream cannot be recovered.
bool ReadCapturedFrames(const CaptureRead& read, const CaptureRecover& recover, char* data, uint32_t frames,
                        uint32_t blockAlign);

} // namespace platform
