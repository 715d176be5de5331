/*
 * Turns a block of 8-bit or 16-bit samples into left and right meter levels: the scan keeps the
 * largest magnitude of each side, which is then scaled to 0 to 99; other bit depths give zero.
 */
#include "LevelScan.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

void PeaksOf8Bit(const uint8_t* data, uint32_t bytes, int* left, int* right)
{
    // Stopping at i + 1 keeps the pair inside the buffer, so an odd last byte is left out.
    for (uint32_t i = 0; i + 1 < bytes; i += 2) {
        *left = std::max(*left, std::abs(int(data[i]) - 128));
        *right = std::max(*right, std::abs(int(data[i + 1]) - 128));
    }
}

int16_t Magnitude16(int16_t sample)
{
    return int16_t(sample < 0 ? -int(sample) : int(sample));
}

int16_t SampleAt(const char* data, uint32_t index)
{
    int16_t sample;
    // Copied bytewise because data need not be aligned for int16_t.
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

} // namespace

int LevelOf(int peak, double fullScale)
{
    const float share = float(peak / fullScale);
    // The fraction is dropped: a peak of 64 against 128 gives 49.5, so 49.
    return int(share * 99.0f);
}

uint32_t LevelWindow(uint32_t bufferSize)
{
    // 0.04 held in single precision, as the meter always measured it.
    uint32_t window = uint32_t(2.0 * double(bufferSize) * double(0.04f));
    // Rounds down to whole 16-bit stereo frames: 1000 gives just under 80, cut to 79, then 76.
    return window - window % 4;
}

void ScanLevels(const char* data, uint32_t bytes, int bitsPerSample, int channels, int* left, int* right)
{
    int leftPeak = 0;
    int rightPeak = 0;
    if (bitsPerSample == 8)
        PeaksOf8Bit(reinterpret_cast<const uint8_t*>(data), bytes, &leftPeak, &rightPeak);
    else if (bitsPerSample == 16)
        PeaksOf16Bit(data, bytes / 2, &leftPeak, &rightPeak);
    // Mono is scanned in pairs too, so the peaks come from alternate samples and the smaller
    // serves both sides.
    if (channels == 1)
        leftPeak = rightPeak = std::min(leftPeak, rightPeak);
    *left = *right = 0;
    const double fullScale = bitsPerSample == 8 ? 128.0 : 32767.0;
    if (bitsPerSample == 8 || bitsPerSample == 16) {
        *left = LevelOf(leftPeak, fullScale);
        *right = LevelOf(rightPeak, fullScale);
    }
}
