/*
 * Holds the sine wave's level, frequency and phase pairs and turns them into samples on request.
 * The constructor sets ranges and starting values, WaveParameters converts them with the
 * document's rate, and FillInsert passes the result to WriteSineWave for one part of the insert at
 * a time.
 */
#include "SineWaveDialog.h"

#include <cstring>

#include "EditorDoc.h"
#include "RegionToolResource.h"

namespace {

constexpr float LEVEL_DB = -5.0f;
constexpr float FREQUENCY_HZ = 220.0f;

// Gives both channels the same starting value, in keeping with the lock the constructor turns on.
void SetPair(FXValuePair* pair, float minimum, float maximum, float value)
{
    pair->bPresent = 1;
    pair->minimum = minimum;
    pair->maximum = maximum;
    pair->value[0] = pair->value[1] = value;
}

} // namespace

CSineWaveDialog::CSineWaveDialog() : CInsertAudioDialog(IDD_SINE_WAVE, IDC_SINE_WAVE_LENGTH, "CInsertSineWaveDialog")
{
    m_bHasUnits = 1;
    m_nUnits = 0;
    m_bHasLock = 1;
    m_bLock = 1;
    m_volume1.StartAt(LEVEL_DB, false);
    SetPair(&m_value6, 1.0f, 800.0f, FREQUENCY_HZ);
    SetPair(&m_value7, 0.0f, 360.0f, 0.0f);
    m_bHasScrollTool = 1;
    m_nEffectType = 999;
    m_bHasPresets = 1;
    std::strncpy(m_szPresetStem, "SineWave", sizeof m_szPresetStem - 1);
}

int CSineWaveDialog::OnInitDialog()
{
    // Calls CFXDialog directly rather than the immediate base, so the insert's controls have to be
    // shown by the next call.
    CFXDialog::OnInitDialog();
    ShowInsertControls();
    return 1;
}

void CSineWaveDialog::AddDefaultPresets(platform::CListBox* list)
{
    AddBuiltInPresetAs<SineWavePresetLayout>(list, "Middle C", [](SineWavePresetLayout& layout) {
        layout.lock = 1;
        for (int channel = 0; channel < 2; ++channel) {
            layout.level[channel] = LEVEL_DB;
            layout.frequency[channel] = FREQUENCY_HZ;
            layout.phase[channel] = 0.0f;
        }
    });
}

SineWaveParameters CSineWaveDialog::WaveParameters() const
{
    SineWaveParameters wave;
    for (size_t channel = 0; channel < 2; ++channel) {
        // The level is edited in decibels but the wave takes percent: -5 dB is about 56.23
        // percent.
        wave.levelPercent[channel] = m_volume1.Percent(int(channel));
        wave.frequency[channel] = m_value6.value[channel];
        wave.phaseDegrees[channel] = m_value7.value[channel];
    }
    // Without a document or a positive rate this is 0, which WriteSineWave renders as silence.
    wave.sampleRate = document && document->sampleRate > 0 ? uint32_t(document->sampleRate) : 0;
    return wave;
}

void CSineWaveDialog::FillInsert(uint8_t* out, uint32_t offset, uint32_t count) const
{
    const SampleLayout layout{document ? document->bitsPerSample : 16, document ? document->channels : 1};
    // The byte offset becomes a frame number so the wave continues across parts: offset 4000 in
    // 16-bit stereo is frame 1000.
    WriteSineWave(WaveParameters(), layout, out, count, offset / layout.FrameBytes());
}
