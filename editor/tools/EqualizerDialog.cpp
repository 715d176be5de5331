/*
 * Edits ten bands of left and right gain and turns them into the equalizer's parameter record, for
 * the tool run and for the live effect. Typed values and bar movements both end in StoreGain,
 * which writes m_bands and mirrors the other channel while the lock is on; ShowBands then redraws
 * from m_bands. Typed values are limited in dB first, whichever unit is shown. The bars show one
 * channel at a time, the one m_nShownChannel selects. Presets fill the same array, and the gains
 * become factors only in FillEqualizerParameters.
 */
#include "EqualizerDialog.h"

#include <cmath>
#include <cstring>

#include "FXNumberText.h"
#include "Generic.h"
#include "SorvexRecords.h"
#include "platform/Button.h"
#include "platform/ScrollBar.h"

using namespace platform;

namespace {

constexpr float LOWEST_DB = -90.0f;
constexpr float HIGHEST_DB = 10.0f;
// The 100 dB between the two limits at ten steps per dB give 1000 positions, so this must change
// together with the limits and with the step used in BarPosition and OnVScroll.
constexpr int BAR_BOTTOM = 1000;

// Each row holds one gain in dB per band, in band order, and AddDefaultPresets gives it to both
// channels. With the band centres in EqualizerTool.cpp, the low pass row leaves 60 to 600 Hz at 0
// dB and puts 1000 Hz and above at -90 dB.
struct EqualizerPreset {
    const char* name;
    float gains[CEqualizerDialog::BANDS];
};
constexpr EqualizerPreset EQUALIZER_PRESETS[] = {
    {"Flat - No Change", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"Bass Boost", {0, 7.5f, 3, 0, 0, 0, 0, 0, 0, 0}},
    {"Bass Cut", {0, -14, -10.5f, -5, 0, 0, 0, 0, 0, 0}},
    {"Low Pass Filter", {0, 0, 0, 0, -90, -90, -90, -90, -90, -90}},
    {"High Pass Filter", {-90, -90, -90, -90, -90, -90, 0, 0, 0, 0}},
    {"Telephone Effect", {-90, -90, -90, 0, 0, 0, 0, 0, -90, -90}},
};

// +10 dB at the top of the bar, -90 dB at the bottom, 0.1 dB a step.
int BarPosition(float decibels)
{
    // The scale runs downwards because a vertical bar counts from its top: 10 dB gives 0, 0 dB
    // gives 100 and -90 dB gives 1000.
    return int((HIGHEST_DB - decibels) * 10.0f);
}

} // namespace

CEqualizerDialog::CEqualizerDialog() : CSorvexToolDialog(IDD_EQUALIZER, EQUALIZER_TOOL)
{
    m_bHasApplyTo = 1;
    m_bHasUnits = 1;
    m_nUnits = 0;
    m_bHasSlope = 1;
    m_nSlope = 0;
    m_bHasLock = 1;
    m_bLock = 1;
    m_bHasPresets = 1;
    // The array starts zero-filled and the copy stops one byte short, so the stem stays
    // terminated.
    std::strncpy(m_szPresetStem, "equalizer", sizeof m_szPresetStem - 1);
    for (FXVolumePair& band : m_bands) {
        band.minimum = LOWEST_DB;
        band.maximum = HIGHEST_DB;
    }
    // One handler serves all twenty edits; band and channel are captured by value because the
    // handlers run long after the loop has ended.
    for (int band = 0; band < BANDS; ++band)
        for (int channel = 0; channel < 2; ++channel)
            MapControl(EN_KILLFOCUS, unsigned(FX_BAND_EDITS[band][channel]),
                       [this, band, channel] { OnKillFocusBand(band, channel); });
    MapControl(BN_CLICKED, IDC_FX_SHOW_LEFT, [this] { OnChannelRadio(); });
    MapControl(BN_CLICKED, IDC_FX_SHOW_RIGHT, [this] { OnChannelRadio(); });
}

// Returns 0 so that OnInitDialog can report a missing control and fail in one statement.
int CEqualizerDialog::Fault(int line) const
{
    ReportError("EqualizerDialog", line, "");
    return 0;
}

void CEqualizerDialog::FillEqualizerParameters(Sorvex_Equalizer_Parameters* parameters) const
{
    if (!parameters) {
        Fault(__LINE__);
        return;
    }
    parameters->curveMode = m_nSlope;
    for (int band = 0; band < BANDS; ++band) {
        // Percent gives the gain as a percentage whichever form it is held in, and the record
        // takes a factor: 100 percent becomes 1.0 and 50 percent becomes 0.5.
        parameters->leftGain[band] = m_bands[band].Percent(0) / 100.0f;
        parameters->rightGain[band] = m_bands[band].Percent(1) / 100.0f;
    }
}

void CEqualizerDialog::FillToolParameters(SorvexToolParameters& parameters) const
{
    FillEqualizerParameters(&parameters.equalizer);
}

void CEqualizerDialog::UpdateLiveEffect()
{
    // Zero-initialised, so a field that FillEqualizerParameters does not set reaches the live
    // effect as zero.
    Sorvex_Equalizer_Parameters parameters{};
    FillEqualizerParameters(&parameters);
    SetLiveParameters(&parameters);
}

int CEqualizerDialog::OnInitDialog()
{
    // The ranges must be set before the base initialisation, since CFXDialog::InitValues calls
    // ShowInUnits, which here already sets the bar positions.
    for (int id : FX_BAND_BARS) {
        auto* bar = dynamic_cast<CScrollBar*>(GetDlgItem(id));
        if (!bar)
            return Fault(__LINE__);
        bar->SetScrollRange(0, BAR_BOTTOM);
    }
    CSorvexToolDialog::OnInitDialog();
    // The radio buttons follow m_nShownChannel, which outlives a showing, so the dialog opens
    // again on the channel last looked at.
    auto* radio = dynamic_cast<CButton*>(GetDlgItem(m_nShownChannel));
    auto* other = dynamic_cast<CButton*>(GetDlgItem(m_nShownChannel == IDC_FX_SHOW_LEFT ? IDC_FX_SHOW_RIGHT
                                                                                         : IDC_FX_SHOW_LEFT));
    if (!radio || !other)
        return Fault(__LINE__);
    radio->SetCheck(1);
    other->SetCheck(0);
    ShowBands(true);
    return 1;
}

void CEqualizerDialog::CommitFocusedBand()
{
    // Only a direct child of this dialog counts; with the focus elsewhere, or on a control that is
    // no band edit, nothing is stored.
    CWnd* focus = CWnd::GetFocus();
    if (!focus || focus->GetParent() != this)
        return;
    const int id = int(focus->GetDlgCtrlID());
    for (int band = 0; band < BANDS; ++band)
        for (int channel = 0; channel < 2; ++channel)
            if (FX_BAND_EDITS[band][channel] == id)
                OnKillFocusBand(band, channel);
}

void CEqualizerDialog::OnOK()
{
    // This has to come before the base call, because OnKillFocusBand ignores everything once the
    // dialog has ended.
    CommitFocusedBand();
    CSorvexToolDialog::OnOK();
}

void CEqualizerDialog::OnCancel()
{
    CommitFocusedBand();
    CSorvexToolDialog::OnCancel();
}

// The edits show each gain in the current unit, whichever form it is held
// in; the bars always count in dB.
void CEqualizerDialog::ShowBands(bool withBars)
{
    // The edits show both channels at once, so this choice matters to the bars alone.
    const int shown = ShownChannel();
    for (int band = 0; band < BANDS; ++band) {
        for (int channel = 0; channel < 2; ++channel) {
            const FXVolumePair& gain = m_bands[band];
            ShowEditValue(FX_BAND_EDITS[band][channel],
                          m_nUnits == 1 ? gain.Percent(channel) : gain.Decibels(channel), 2);
        }
        if (!withBars)
            continue;
        if (auto* bar = dynamic_cast<CScrollBar*>(GetDlgItem(FX_BAND_BARS[band])))
            bar->SetScrollPos(BarPosition(m_bands[band].Decibels(shown)));
        else
            Fault(__LINE__);
    }
}

int CEqualizerDialog::ShowInUnits(int)
{
    // The unit is read from m_nUnits and not from the argument, so a caller must set the member
    // first, as OnUnitsChange does.
    ShowBands(true);
    return 0;
}

// Stores one gain, given in dB, in the form the caller asks for. Only that form is written: with
// bPercentSet at 1 the dB field keeps an older value, so readers must go through Percent or
// Decibels, or check the flag.
void CEqualizerDialog::StoreGain(int band, int channel, float decibels, bool asPercent)
{
    FXVolumePair& gain = m_bands[band];
    if (asPercent) {
        DecibelsToPercent(decibels, &gain.percent[channel]);
        gain.bPercentSet[channel] = 1;
    } else {
        gain.dB[channel] = decibels;
        gain.bPercentSet[channel] = 0;
    }
    // Both forms and the flag are copied together; copying the value alone could leave the other
    // channel reading its stale form.
    if (m_bLock) {
        const int other = 1 - channel;
        gain.dB[other] = gain.dB[channel];
        gain.percent[other] = gain.percent[channel];
        gain.bPercentSet[other] = gain.bPercentSet[channel];
    }
}

// A typed percentage of 0 or below has no level in dB: it stands for the
// quietest gain, as a NaN would slip past the limits.
void CEqualizerDialog::OnKillFocusBand(int band, int channel)
{
    // An edit can still lose the focus while the dialog is closing, and CommitFocusedBand has
    // taken its value by then.
    if (HasEnded())
        return;
    float typed = 0.0f;
    GetEditValue(FX_BAND_EDITS[band][channel], &typed);
    float decibels = typed;
    if (m_nUnits == 1) {
        // Written as a negated comparison so that a NaN also lands here, along with zero and
        // negative percentages.
        if (!(typed > 0.0f))
            decibels = LOWEST_DB;
        else
            PercentToDecibels(typed, &decibels);
    }
    // The limits are in dB, so a percentage is converted, limited and converted back by StoreGain:
    // 1000 percent typed comes back as the percentage of 10 dB.
    StoreGain(band, channel, FXNumberText::Limited(decibels, LOWEST_DB, HIGHEST_DB), m_nUnits == 1);
    ShowBands(true);
    UpdateLiveEffect();
}

void CEqualizerDialog::OnVScroll(unsigned code, unsigned position, CWnd* bar)
{
    const int id = bar ? int(bar->GetDlgCtrlID()) : 0;
    // The search leaves band at BANDS when the message is from a bar that is not an equalizer bar,
    // or from no bar at all.
    int band = 0;
    while (band < BANDS && FX_BAND_BARS[band] != id)
        ++band;
    auto* scrollBar = dynamic_cast<CScrollBar*>(bar);
    if (band == BANDS || !scrollBar)
        return;
    // The live effect is updated once, when the scrolling ends; the steps before it change only
    // the gain and the display.
    if (code == SB_ENDSCROLL) {
        UpdateLiveEffect();
        return;
    }
    const int moved = FXNumberText::ScrolledPosition(code, scrollBar->GetScrollPos(), position, BAR_BOTTOM);
    if (moved < 0)
        return;
    // The reverse of BarPosition: position 160 gives 10 - 16 = -6 dB. A gain moved by its bar is
    // held in dB even while percent is shown.
    StoreGain(band, ShownChannel(), HIGHEST_DB - float(moved) / 10.0f, false);
    scrollBar->SetScrollPos(moved);
    // The bar already stands at its new position, so only the edits are refreshed, including the
    // other channel's when the lock has changed it.
    ShowBands(false);
}

void CEqualizerDialog::OnChannelRadio()
{
    m_nShownChannel = IsDlgButtonChecked(IDC_FX_SHOW_LEFT) ? IDC_FX_SHOW_LEFT : IDC_FX_SHOW_RIGHT;
    ShowBands(true);
}

void CEqualizerDialog::StorePresetRecord(FXPresetRecord* record)
{
    // The record's present contents are read first, so the fields outside the gains and their
    // flags are written back unchanged.
    EqualizerPresetLayout layout = record->Get<EqualizerPresetLayout>();
    for (int band = 0; band < BANDS; ++band) {
        const FXVolumePair& gain = m_bands[band];
        float* values[2] = {&layout.left[band], &layout.right[band]};
        int32_t* flags[2] = {&layout.leftPercent[band], &layout.rightPercent[band]};
        for (int channel = 0; channel < 2; ++channel) {
            *values[channel] = gain.bPercentSet[channel] ? gain.percent[channel] : gain.dB[channel];
            *flags[channel] = gain.bPercentSet[channel];
        }
    }
    record->Set(layout);
}

// A record may come from a damaged file: a gain that is no number keeps
// the dialog's, and every gain is held within its range. Applying a preset
// shows every value again afterwards.
void CEqualizerDialog::ApplyPresetRecord(FXPresetRecord* record)
{
    // The size is checked before Get reads the record as this layout; a record of another length
    // leaves the dialog as it was.
    if (!record || record->Size() != sizeof(EqualizerPresetLayout))
        return;
    const EqualizerPresetLayout layout = record->Get<EqualizerPresetLayout>();
    float lowestPercent = 0.0f;
    float topPercent = 0.0f;
    // The dB limits are converted once, so that a gain stored as a percentage is held to the same
    // range as one stored in dB.
    DecibelsToPercent(LOWEST_DB, &lowestPercent);
    DecibelsToPercent(HIGHEST_DB, &topPercent);
    for (int band = 0; band < BANDS; ++band) {
        FXVolumePair& gain = m_bands[band];
        const float values[2] = {layout.left[band], layout.right[band]};
        const int32_t flags[2] = {layout.leftPercent[band], layout.rightPercent[band]};
        for (int channel = 0; channel < 2; ++channel) {
            // Skipping here keeps the old flag as well as the old value, so the two still belong
            // together.
            if (!std::isfinite(values[channel]))
                continue;
            gain.bPercentSet[channel] = flags[channel] != 0 ? 1 : 0;
            if (gain.bPercentSet[channel])
                gain.percent[channel] = FXNumberText::Limited(values[channel], lowestPercent, topPercent);
            else
                gain.dB[channel] = FXNumberText::Limited(values[channel], LOWEST_DB, HIGHEST_DB);
        }
    }
}

// Zero-filled records: the slope they carry is linear.
void CEqualizerDialog::AddDefaultPresets(CListBox* list)
{
    for (const EqualizerPreset& preset : EQUALIZER_PRESETS) {
        FXPresetRecord record(sizeof(EqualizerPresetLayout));
        record.SetName(preset.name);
        EqualizerPresetLayout layout = record.Get<EqualizerPresetLayout>();
        layout.lock = 1;
        layout.slope = 0;
        // The percent flags stay zero, which makes ApplyPresetRecord read these numbers as dB.
        for (int band = 0; band < BANDS; ++band)
            layout.left[band] = layout.right[band] = preset.gains[band];
        record.Set(layout);
        AddBuiltInPreset(list, record);
    }
}
