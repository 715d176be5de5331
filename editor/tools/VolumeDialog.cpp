/*
 * Sets up the volume dialog's starting values and hands its percentages to the tool. Both channels
 * start at 100 percent, which is 0 dB, a scale of one.
 */
#include "VolumeDialog.h"

#include "Resource.h"

CVolumeDialog::CVolumeDialog() : CSampleToolDialog(IDD_VOLUME, VOLUME_TOOL)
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

void CVolumeDialog::FillToolParameters(SampleToolParameters& parameters) const
{
    // Both entries are filled even for mono, where the tool reads just the first.
    for (int channel = 0; channel < 2; ++channel)
        parameters.percent[channel] = m_volume1.Percent(channel);
}
