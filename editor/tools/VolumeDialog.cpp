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

// 8-bit keeps clear of 0, 16-bit stays a little inside full scale.
int CVolumeDialog::OutputSample(const uint8_t* range, uint32_t index, uint32_t, int channel) const
{
    const int value = SampleAt(range, index, channel);
    const float scale = percent[channels == 1 ? 0 : channel];
    if (bits == 8)
        return std::clamp(128 + int(float(value - 128) * scale / 100.0f), 1, 255);
    return std::clamp(int(float(value) * scale / 100.0f), -32700, 32700);
}
