// The output levels the meter shows while playing: the peaks of the 40 ms
// that the device's clock says were heard last.
#include "AudioPlayerNonThreaded.h"

#include "LevelScan.h"

using namespace platform;

int AudioPlayerNonThreaded::GetOutputLevels(int* left, int* right)
{
    if (state != PLAYER_PLAYING || bufferSize == 0)
        return 0;
    const double second = 2.0 * double(bufferSize);
    const uint32_t window = LevelWindow(bufferSize);
    const uint32_t playedMs = playedTime.load() + (timeGetTime() - lastFinishTime.load());
    // 64 bits: a long loop play runs past four gigabytes of audio.
    const uint64_t playedBytes = uint64_t(second * playedMs / 1000.0);
    const int index = int((playedBytes / bufferSize) % 2);
    uint32_t offset = uint32_t(playedBytes % bufferSize);
    if (blockAlign > 0)
        offset -= offset % uint32_t(blockAlign);
    if (offset < window)
        return 0;
    ScanLevels(headers[index].lpData + (offset - window), window, bitsPerSample, channels, left, right);
    return 1;
}
