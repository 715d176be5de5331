#include "VolumeDialog.h"

#include <algorithm>

#include "Resource.h"

CVolumeDialog::CVolumeDialog() : CSampleToolDialog(IDD_VOLUME)
{
    m_bHasUnits = 1;
    m_nUnits = 1;
    m_bHasLock = 1;
    m_bLock = 1;
    m_volume1.bHasEdits = 1;
    m_volume1.bHasSliders = 1;
    m_volume1.minimum = -90.0f;
    m_volume1.maximum = 10.0f;
    for (int channel = 0; channel < 2; ++channel) {
        m_volume1.percent[channel] = 100.0f;
        m_volume1.dB[channel] = 0.0f;
        m_volume1.bPercentSet[channel] = 1;
    }
}

void CVolumeDialog::BeginWalk()
{
    for (int channel = 0; channel < 2; ++channel)
        percent[channel] = m_volume1.Percent(channel);
}

void CVolumeDialog::OutputFrames(const uint8_t* range, uint8_t* out, uint32_t first, uint32_t count, uint32_t) const
{
    ScaleFrames(range, out, first, count);
}

// 8-bit keeps clear of 0, 16-bit stays a little inside full scale.
__attribute__((target_clones("avx2", "default"))) void CVolumeDialog::ScaleFrames(const uint8_t* range, uint8_t* out,
                                                                                   uint32_t first, uint32_t count) const
{
    const double scales[2] = {percent[0], percent[channels == 1 ? 0 : 1]};
    MapFrames(range, out, first, count, [&](auto in, size_t index, int channel) {
        const int value = in.At(index, channel);
        if constexpr (decltype(in)::EIGHT_BIT)
            return std::clamp(128 + int(double(value - 128) * scales[channel] / 100.0), 1, 255);
        else
            return std::clamp(int(double(value) * scales[channel] / 100.0), -32700, 32700);
    });
}
