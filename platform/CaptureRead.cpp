/*
 * Fills the buffer by repeated reads, since one read may bring fewer frames than asked.
 */
#include "platform/CaptureRead.h"

#include <cerrno>

namespace platform {

bool ReadCapturedFrames(const CaptureRead& read, const CaptureRecover& recover, char* data, uint32_t frames,
                        uint32_t blockAlign)
{
    while (frames > 0) {
        const long got = read(data, frames);
        // Nothing arrived, which is no failure: the read is repeated without recovery.
        if (got == -EAGAIN || got == 0)
            continue;
        if (got < 0) {
            if (recover(int(got)) < 0)
                return false;
            continue;
        }
        // The clamp keeps the subtraction from wrapping below zero. With 256 frames wanted, 100
        // read and blockAlign 4, data advances 400 bytes and 156 frames remain.
        const uint32_t taken = got > long(frames) ? frames : uint32_t(got);
        data += size_t(taken) * blockAlign;
        frames -= taken;
    }
    return true;
}

} // namespace platform
