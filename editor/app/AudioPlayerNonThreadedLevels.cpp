// The output levels the meter shows while playing: the peaks of the 40 ms
// that the device's clock says were heard last.
#include "AudioPlayerNonThreaded.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace platform;

namespace {

// Peaks of interleaved pairs: the first of each pair is left, the second right.
void PeaksOf8Bit(const uint8_t* data, uint32_t bytes, int* left, int* right)
{
    for (uint32_t i = 0; i + 1 < bytes; i += 2) {
        *left = std::max(*left, std::abs(int(data[i]) - 128));
        *right = std::max(*right, std::abs(int(data[i + 1]) - 128));
    }
}

// The magnitude is taken in 16 bits, so -32768 stays negative and never
// raises a peak.
int16_t Magnitude16(int16_t sample)
{
    return int16_t(sample < 0 ? -int(sample) : int(sample));
}

int16_t SampleAt(const char* data, uint32_t index)
{
    int16_t sample;
    std::memcpy(&sample, data + 2 * size_t(index), sizeof sample);
    return sample;
}

void PeaksOf16Bit(const char* data, uint32_t samples, int* left, int* right)
{
    for (uint32_t i = 0; i + 1 < samples; i += 2) {
        *left = std::max(*left, int(Magnitude16(SampleAt(data, i))));
        *right = std::max(*right, int(Magnitude16(SampleAt(data, i + 1))));
    }
}

// trunc(float(peak / fullScale) x 99), the quotient rounded to single precision first.
int LevelOf(int peak, double fullScale)
{
    const float share = float(peak / fullScale);
    return int(share * 99.0f);
}

} // namespace

int AudioPlayerNonThreaded::GetOutputLevels(int* left, int* right)
{
    if (state != PLAYER_PLAYING || bufferSize == 0)
        return 0;
    const double second = 2.0 * double(bufferSize);
    uint32_t window = uint32_t(second * double(0.04f));
    window -= window % 4;
    const uint32_t playedMs = playedTime.load() + (timeGetTime() - lastFinishTime.load());
    // 64 bits: a long loop play runs past four gigabytes of audio.
    const uint64_t playedBytes = uint64_t(second * playedMs / 1000.0);
    const int index = int((playedBytes / bufferSize) % 2);
    uint32_t offset = uint32_t(playedBytes % bufferSize);
    if (blockAlign > 0)
        offset -= offset % uint32_t(blockAlign);
    if (offset < window)
        return 0;
    int leftPeak = 0;
    int rightPeak = 0;
    const char* scan = headers[index].lpData + (offset - window);
    if (bitsPerSample == 8)
        PeaksOf8Bit(reinterpret_cast<const uint8_t*>(scan), window, &leftPeak, &rightPeak);
    else if (bitsPerSample == 16)
        PeaksOf16Bit(scan, window / 2, &leftPeak, &rightPeak);
    if (channels == 1)
        leftPeak = rightPeak = std::min(leftPeak, rightPeak);
    *left = *right = 0;
    if (bitsPerSample == 8) {
        *left = LevelOf(leftPeak, 128.0);
        *right = LevelOf(rightPeak, 128.0);
    } else if (bitsPerSample == 16) {
        *left = LevelOf(leftPeak, 32767.0);
        *right = LevelOf(rightPeak, 32767.0);
    }
    return 1;
}
