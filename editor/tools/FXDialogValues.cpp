// Typed values, the bars and what the edits show.
#include <cmath>

#include "FXDialog.h"
#include "FXNumberText.h"
#include "FXResource.h"
#include "Generic.h"
#include "platform/ScrollBar.h"

using namespace platform;

namespace {

// Rows belong to pairs 1, 2 and 8 in that order, and columns to channel 0 (left) and 1 (right).
// BarPlace keeps a matching list of pair numbers, and SetPairSliders uses `pair - 1` as the row,
// which fits only pairs 1 and 2.
const int OWN_BARS[3][2] = {
    {IDC_FX_VOLUME1_BAR_LEFT, IDC_FX_VOLUME1_BAR_RIGHT},
    {IDC_FX_VOLUME2_BAR_LEFT, IDC_FX_VOLUME2_BAR_RIGHT},
    {IDC_FX_RATIO_BAR_LEFT, IDC_FX_RATIO_BAR_RIGHT},
};

} // namespace

// Pairs are numbered from 1 and table rows from 0. The number 0 is thereby free to mean that the
// control is no pair's edit, which callers test for before they use the place.
CFXDialog::PairPlace CFXDialog::EditPlace(int id)
{
    for (int pair = 1; pair <= 8; ++pair)
        for (int channel = 0; channel < 2; ++channel)
            if (FX_PAIR_EDITS[pair - 1][channel] == id)
                return {pair, channel};
    return {};
}

// The two shared bars have no pair of their own: they stand for whichever pair is selected at this
// moment, so the same id can give another place on the next call. A pair's own bars count only
// while that pair has sliders.
CFXDialog::PairPlace CFXDialog::BarPlace(int id) const
{
    if (m_bHasScrollTool && (id == IDC_FX_SCROLL_LEFT || id == IDC_FX_SCROLL_RIGHT))
        return {SelectedScrollPair(), id == IDC_FX_SCROLL_LEFT ? 0 : 1};
    const int32_t present[3] = {m_volume1.bHasSliders, m_volume2.bHasSliders, m_ratio.bHasSliders};
    const int pairs[3] = {1, 2, 8};
    for (int i = 0; i < 3; ++i)
        for (int channel = 0; channel < 2; ++channel)
            if (present[i] && OWN_BARS[i][channel] == id)
                return {pairs[i], channel};
    return {};
}

// Covers pairs 3 to 8; for the volumes and for unknown numbers `values` is null, which callers
// must test. Otherwise it points into the dialog's members, so writing through it changes the
// stored value.
CFXDialog::PairRange CFXDialog::Range(int pair)
{
    if (pair == 8)
        return {m_ratio.value, m_ratio.minimum, m_ratio.maximum, m_ratio.bPresent != 0};
    FXValuePair* pairs[] = {&m_value3, &m_value4, &m_value5, &m_value6, &m_value7};
    if (pair < 3 || pair > 7)
        return {};
    // The array starts at pair 3, so pair 6 is entry 3, m_value6. The test above keeps the index
    // within 0 to 4.
    FXValuePair* values = pairs[pair - 3];
    return {values->value, values->minimum, values->maximum, values->bPresent != 0};
}

// A null result is how the callers learn that the pair is not a volume and that Range applies
// instead.
FXVolumePair* CFXDialog::VolumePair(int pair)
{
    return pair == 1 ? &m_volume1 : pair == 2 ? &m_volume2 : nullptr;
}

bool CFXDialog::PairShown(int pair)
{
    if (FXVolumePair* volume = VolumePair(pair))
        return volume->bHasEdits != 0;
    return Range(pair).present;
}

// The ratio has a lock of its own; all other pairs share one.
bool CFXDialog::IsLocked(int pair) const
{
    return (pair == 8 ? m_bLockInitialFinal : m_bLock) != 0;
}

void CFXDialog::GetEditValue(int id, float* value) const
{
    if (!value) {
        Fault(__LINE__);
        return;
    }
    if (!GetDlgItem(id)) {
        *value = 0.0f;
        Fault(__LINE__);
        return;
    }
    // Only what fits in 64 characters is looked at. Of that the leading number counts: "12.5 dB"
    // gives 12.5 and "abc" gives 0.
    char text[64];
    GetDlgItemText(id, text, int(sizeof text));
    *value = FXNumberText::LeadingDecimal(text);
}

void CFXDialog::Clamp(float* value, float minimum, float maximum)
{
    if (value)
        *value = FXNumberText::Limited(*value, minimum, maximum);
}

// Limits in the raw units of the pair, which for a volume is dB. The ratio, pair 8, and ids that
// are no edit leave the value unchanged.
void CFXDialog::ClampToControlRange(int id, float* value) const
{
    const PairPlace place = EditPlace(id);
    if (!value || place.pair < 1 || place.pair > 7)
        return;
    // VolumePair and Range are not const because they hand out pointers into the members. Only the
    // limits are read through them here, so the dialog is not changed.
    auto* self = const_cast<CFXDialog*>(this);
    if (FXVolumePair* volume = self->VolumePair(place.pair))
        Clamp(value, volume->minimum, volume->maximum);
    else
        Clamp(value, self->Range(place.pair).minimum, self->Range(place.pair).maximum);
}

void CFXDialog::ShowEditValue(int id, float value, int16_t decimals)
{
    if (!GetDlgItem(id)) {
        Fault(__LINE__);
        return;
    }
    SetDlgItemText(id, FXNumberText::Rounded(value, decimals));
}

// The pair must be 1 or 2, as the pointer is used without a test. Units of 1 mean percent and
// anything else dB; the channel is asked for its value in that unit, whichever one it was set in.
void CFXDialog::ShowVolume(int pair, int channel, int units)
{
    const FXVolumePair* volume = VolumePair(pair);
    const float shown = units == 1 ? volume->Percent(channel) : volume->Decibels(channel);
    ShowEditValue(FX_PAIR_EDITS[pair - 1][channel], shown, 2);
}

// Pairs without edits are skipped, so callers may pass any pair. The ratio is shown with four
// decimals, the others with two.
void CFXDialog::ShowPairValue(int pair, int channel)
{
    if (!PairShown(pair))
        return;
    if (VolumePair(pair))
        ShowVolume(pair, channel, m_nUnits);
    else
        ShowEditValue(FX_PAIR_EDITS[pair - 1][channel], Range(pair).values[channel], pair == 8 ? 4 : 2);
}

// Changes only the text in the edits. Neither m_nUnits nor a stored volume is touched, so the next
// ShowPairValue goes back to the dialog's units.
int CFXDialog::ShowInUnits(int units)
{
    for (int pair = 1; pair <= 2; ++pair)
        if (VolumePair(pair)->bHasEdits)
            for (int channel = 0; channel < 2; ++channel)
                ShowVolume(pair, channel, units);
    return 0;
}

// A typed percentage below zero has no level in dB: it stands for the
// quietest the range allows, as a NaN would silently pass every limit.
void CFXDialog::StoreTypedVolume(int pair, int channel, float typed)
{
    FXVolumePair* volume = VolumePair(pair);
    float decibels = typed;
    if (m_nUnits == 1) {
        if (typed < 0.0f || std::isnan(typed))
            decibels = volume->minimum;
        else
            PercentToDecibels(typed, &decibels);
    }
    // The range is in dB, so a typed percentage is turned into dB, limited there and turned back.
    // With a top of +10 dB, a percentage louder than that is stored as the percentage of +10 dB.
    decibels = FXNumberText::Limited(decibels, volume->minimum, volume->maximum);
    if (m_nUnits == 1) {
        DecibelsToPercent(decibels, &volume->percent[channel]);
        volume->bPercentSet[channel] = 1;
    } else {
        volume->dB[channel] = decibels;
        volume->bPercentSet[channel] = 0;
    }
}

// Stores one channel's value, mirrors it to the other channel when the pair
// is locked, keeps the LFO delay within the delay, and shows both edits.
void CFXDialog::StoreValue(int pair, int channel, float value, bool fromBar)
{
    const int other = 1 - channel;
    if (FXVolumePair* volume = VolumePair(pair)) {
        // A bar's value is computed from the dB range and is therefore stored as dB, even while
        // the edits show percent; ShowPairValue converts it for display.
        if (fromBar) {
            volume->dB[channel] = value;
            volume->bPercentSet[channel] = 0;
        } else {
            StoreTypedVolume(pair, channel, value);
        }
        if (IsLocked(pair)) {
            // Both numbers are copied along with the flag, so the other channel reads the same in
            // either unit.
            volume->dB[other] = volume->dB[channel];
            volume->percent[other] = volume->percent[channel];
            volume->bPercentSet[other] = volume->bPercentSet[channel];
        }
    } else {
        PairRange range = Range(pair);
        if (!range.values)
            return;
        // A bar's value comes from a position already kept within 0..1000 and so lies in the
        // range; only a typed one needs limiting.
        const float stored = fromBar ? value : FXNumberText::Limited(value, range.minimum, range.maximum);
        range.values[channel] = stored;
        ApplyDelayRule(pair, channel);
        // A bar's value is mirrored as set and then limited by the other
        // channel's delay; a typed one is mirrored as it was shown.
        if (IsLocked(pair)) {
            // Take pair 4 locked, delays of 5 and 10, and a new 8 on channel 0. From a bar the
            // channels end as 5 and 8, as a typed value as 5 and 5.
            range.values[other] = fromBar ? stored : range.values[channel];
            ApplyDelayRule(pair, other);
        }
    }
    // The edit is rewritten from what was stored, so a number that was limited or a text that was
    // no number is replaced by the value really in use.
    ShowPairValue(pair, channel);
    if (IsLocked(pair))
        ShowPairValue(pair, other);
}

bool CFXDialog::HasDelayRule() const
{
    // The stem is made a std::string so that == compares characters; on the plain array it would
    // compare addresses.
    const std::string stem = m_szPresetStem;
    return stem == "chorus" || stem == "flange";
}

// In the chorus and flange a channel's LFO delay never exceeds its delay.
void CFXDialog::ApplyDelayRule(int pair, int channel)
{
    if ((pair != 3 && pair != 4) || !HasDelayRule())
        return;
    // The LFO delay always gives way, whichever of the two was edited: lowering the delay from 10
    // to 4 pulls an LFO delay of 6 down to 4. Raising the delay again does not bring the 6 back.
    if (m_value4.value[channel] > m_value3.value[channel]) {
        m_value4.value[channel] = m_value3.value[channel];
        // When the delay was edited, the caller shows only that pair, so the LFO delay's edit has
        // to be refreshed here.
        if (pair == 3)
            ShowPairValue(4, channel);
    }
}

// Both edits of a pair re-place the bars: a bar that kept its old place
// would move the value back on the next step.
void CFXDialog::OnKillFocusValue(unsigned id)
{
    // A loss of focus that arrives once the dialog has ended must not store anything.
    if (HasEnded())
        return;
    const PairPlace place = EditPlace(int(id));
    if (place.pair == 0 || !PairShown(place.pair))
        return;
    float typed = 0.0f;
    GetEditValue(int(id), &typed);
    StoreValue(place.pair, place.channel, typed, false);
    // A volume can appear on the shared bars and on its own, so both sets are placed. The ratio is
    // placed only on its own bars, and pairs 3 to 7 only on the shared ones.
    if (place.pair <= 2) {
        SetSelectorSliders();
        SetPairSliders();
    } else if (place.pair == 8) {
        SetRatioSliders();
        return;
    } else {
        SetSelectorSliders();
    }
    UpdateLiveEffect();
}

// Turns a scroll code into a new position, the position into a value, and stores that as a bar's
// value. On a -90..+10 dB bar at 450, one line down gives 451 and about -44.9 dB.
void CFXDialog::OnHScroll(unsigned code, unsigned position, CWnd* bar)
{
    const int id = bar ? int(bar->GetDlgCtrlID()) : 0;
    const PairPlace place = BarPlace(id);
    auto* scrollBar = dynamic_cast<CScrollBar*>(bar);
    if (place.pair == 0 || !scrollBar) {
        UpdateLiveEffect();
        return;
    }
    const int moved = FXNumberText::ScrolledPosition(code, scrollBar->GetScrollPos(), position, 1000);
    // Codes that move nothing end here, without storing a value or updating the live effect.
    if (moved < 0)
        return;
    float minimum = 0.0f;
    float maximum = 0.0f;
    if (const FXVolumePair* volume = VolumePair(place.pair)) {
        minimum = volume->minimum;
        maximum = volume->maximum;
    } else {
        minimum = Range(place.pair).minimum;
        maximum = Range(place.pair).maximum;
    }
    StoreValue(place.pair, place.channel, FXNumberText::SliderValue(moved, minimum, maximum), true);
    scrollBar->SetScrollPos(moved);
    if (IsLocked(place.pair)) {
        const int otherId = id == IDC_FX_SCROLL_LEFT    ? IDC_FX_SCROLL_RIGHT
                            : id == IDC_FX_SCROLL_RIGHT ? IDC_FX_SCROLL_LEFT
                                                        : 0;
        // Starts with the partner among the shared bars; the loop replaces it when the moved bar
        // is one of a pair's own. BarPlace has accepted the id, so one of the two always supplies
        // a partner.
        int other = otherId;
        for (const auto& bars : OWN_BARS)
            if (bars[0] == id || bars[1] == id)
                other = bars[bars[0] == id ? 1 : 0];
        PlaceBar(other, moved);
    }
    UpdateLiveEffect();
}

// Returns 0 when the bar was placed. The slider functions below treat any other result as a
// failure.
int CFXDialog::PlaceBar(int id, int position)
{
    auto* bar = dynamic_cast<CScrollBar*>(GetDlgItem(id));
    if (!bar)
        return Fault(__LINE__);
    bar->SetScrollPos(position);
    return 0;
}

// Each channel of a volume is judged by its own flag.
int CFXDialog::PositionOf(int pair, int channel)
{
    // A volume's bar runs in dB even for a channel set in percent, so the level is converted
    // before it is placed.
    if (const FXVolumePair* volume = VolumePair(pair))
        return FXNumberText::SliderPosition(volume->Decibels(channel), volume->minimum, volume->maximum);
    const PairRange range = Range(pair);
    if (!range.values)
        return 0;
    return FXNumberText::SliderPosition(range.values[channel], range.minimum, range.maximum);
}

int CFXDialog::SetPairSliders()
{
    int result = 0;
    const int32_t present[2] = {m_volume1.bHasSliders, m_volume2.bHasSliders};
    for (int pair = 1; pair <= 2; ++pair)
        if (present[pair - 1])
            for (int channel = 0; channel < 2; ++channel)
                if (PlaceBar(OWN_BARS[pair - 1][channel], PositionOf(pair, channel)) != 0)
                    result = RESULT_FAILED;
    return result;
}

// Having no shared bars or no selected pair counts as success, since there is nothing to place.
int CFXDialog::SetSelectorSliders()
{
    if (!m_bHasScrollTool)
        return 0;
    const int pair = SelectedScrollPair();
    if (pair == 0)
        return 0;
    // Both calls are made before either result is judged, so a missing left bar does not keep the
    // right one from being placed.
    const int left = PlaceBar(IDC_FX_SCROLL_LEFT, PositionOf(pair, 0));
    const int right = PlaceBar(IDC_FX_SCROLL_RIGHT, PositionOf(pair, 1));
    return left != 0 || right != 0 ? RESULT_FAILED : 0;
}

int CFXDialog::SetRatioSliders()
{
    if (!m_ratio.bHasSliders)
        return 0;
    const int left = PlaceBar(IDC_FX_RATIO_BAR_LEFT, PositionOf(8, 0));
    const int right = PlaceBar(IDC_FX_RATIO_BAR_RIGHT, PositionOf(8, 1));
    return left != 0 || right != 0 ? RESULT_FAILED : 0;
}
