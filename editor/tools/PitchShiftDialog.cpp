/*
 * Keeps an initial and a final pitch and moves them between edits, scroll bars, presets and the
 * tool's parameters. Each side stores a value together with the unit it was set in, and the other
 * form is computed when it is asked for. Typing, scrolling and presets write the sides;
 * SemitonesOf and RatioOf read them for display and output. The display unit is separate and
 * decides how an edit is shown and how typed text is read. With the lock on, a change to one side
 * is copied to the other.
 */
#include "PitchShiftDialog.h"

#include <cmath>
#include <cstring>

#include "FXNumberText.h"
#include "Generic.h"
#include "TempoToolResource.h"
#include "TempoToolRunner.h"
#include "platform/ComboBox.h"
#include "platform/ScrollBar.h"

using namespace platform;

namespace {

constexpr float LOWEST = -12.0f;
constexpr float HIGHEST = 12.0f;
constexpr int BAR_END = 480;

// Starts at 1, no shift, which stands if the conversion leaves the value unset.
float Ratio(float semitones)
{
    float ratio = 1.0f;
    SemitonesToRatio(semitones, &ratio);
    return ratio;
}

float Semitones(float ratio)
{
    float semitones = 0.0f;
    RatioToSemitones(ratio, &semitones);
    return semitones;
}

// A ratio of 0 or below has no pitch: it stands for the lowest the dialog
// allows, as a NaN would pass every limit.
float LimitedSemitonesOfRatio(float ratio)
{
    if (!(ratio > 0.0f))
        return LOWEST;
    return FXNumberText::Limited(Semitones(ratio), LOWEST, HIGHEST);
}

// Maps -12..12 semitones to 0..480, dropping fractions: -12 gives 0, 0 gives 240 and 1 gives 260.
// The negated comparison sends a NaN to 0, so it never reaches the conversion to int.
int BarPosition(float semitones)
{
    const float position = (semitones + 12.0f) * 20.0f;
    if (!(position > 0.0f))
        return 0;
    return position >= float(BAR_END) ? BAR_END : int(position);
}

// A built-in preset; both values are in the one unit it names, semitones or ratio.
struct BuiltIn {
    const char* name;
    int32_t lock;
    int32_t unit;
    float initial;
    float final;
};

const BuiltIn BUILT_IN[] = {
    {"Decrease by One Tone", 1, CPitchShiftDialog::SEMITONES, -1.0f, -1.0f},
    {"Increase by One Tone", 1, CPitchShiftDialog::SEMITONES, 1.0f, 1.0f},
    {"Low to High", 0, CPitchShiftDialog::RATIO, 0.75f, 1.25f},
    {"High to Low", 0, CPitchShiftDialog::RATIO, 1.25f, 0.75f},
};

} // namespace

CPitchShiftDialog::CPitchShiftDialog() : CTempoToolDialog(IDD_PITCH_SHIFT, PITCH_SHIFT_TOOL)
{
    std::strncpy(m_szPresetStem, "pitch_shift", sizeof m_szPresetStem - 1);
    MapControl(CBN_SELCHANGE, IDC_PITCH_UNITS, [this] { OnUnitsChange(); });
    MapControl(EN_KILLFOCUS, IDC_PITCH_INITIAL, [this] { OnKillFocusInitial(); });
    MapControl(EN_KILLFOCUS, IDC_PITCH_FINAL, [this] { OnKillFocusFinal(); });
}

int CPitchShiftDialog::Fault(int line) const
{
    ReportError("PitchShiftDialog", line, "");
    return RESULT_FAILED;
}

// Hands out pointers into the dialog's own members, so that code written once can change either
// side in place. Anything but 0 means the final side.
CPitchShiftDialog::Side CPitchShiftDialog::SideOf(int side)
{
    if (side == 0)
        return {&m_fInitialSemitones, &m_fInitialRatio, &m_nInitialUnit, IDC_PITCH_INITIAL, IDC_PITCH_INITIAL_BAR};
    return {&m_fFinalSemitones, &m_fFinalRatio, &m_nFinalUnit, IDC_PITCH_FINAL, IDC_PITCH_FINAL_BAR};
}

float CPitchShiftDialog::SemitonesOf(int side) const
{
    // SideOf is not const because its pointers can write; here they are only read, so the object
    // stays unchanged.
    const Side s = const_cast<CPitchShiftDialog*>(this)->SideOf(side);
    // The stored form is used when the unit names it and converted otherwise, because the form not
    // named may be out of date.
    return *s.unit == RATIO ? Semitones(*s.ratio) : *s.semitones;
}

float CPitchShiftDialog::RatioOf(int side) const
{
    const Side s = const_cast<CPitchShiftDialog*>(this)->SideOf(side);
    return *s.unit == RATIO ? *s.ratio : Ratio(*s.semitones);
}

float CPitchShiftDialog::Shown(int side) const
{
    return m_nDisplayUnit == RATIO ? RatioOf(side) : SemitonesOf(side);
}

void CPitchShiftDialog::ShowSide(int side)
{
    ShowEditValue(SideOf(side).edit, Shown(side), 2);
}

int CPitchShiftDialog::PlaceBar(int side, int position)
{
    auto* bar = dynamic_cast<CScrollBar*>(GetDlgItem(SideOf(side).bar));
    if (!bar)
        return Fault(__LINE__);
    bar->SetScrollPos(position);
    return 0;
}

// Both edits in the display unit, both bars from their side's pitch.
int CPitchShiftDialog::ShowSides()
{
    // A missing bar is remembered but does not stop the loop, so the other side is still shown.
    int result = 0;
    for (int side = 0; side < 2; ++side) {
        ShowSide(side);
        if (PlaceBar(side, BarPosition(SemitonesOf(side))) != 0)
            result = RESULT_FAILED;
    }
    return result;
}

int CPitchShiftDialog::OnInitDialog()
{
    CTempoToolDialog::OnInitDialog();
    for (int side = 0; side < 2; ++side) {
        auto* bar = dynamic_cast<CScrollBar*>(GetDlgItem(SideOf(side).bar));
        if (!bar || !GetDlgItem(SideOf(side).edit)) {
            Fault(__LINE__);
            return 0;
        }
        // The range must be in place before ShowSides puts the bars at positions up to 480.
        bar->SetScrollRange(0, BAR_END);
    }
    auto* units = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PITCH_UNITS));
    if (!units) {
        Fault(__LINE__);
        return 0;
    }
    // The list is refilled in a fixed order, since other methods rely on index 0 being semitones
    // and index 1 the ratio.
    units->ResetContent();
    units->AddString("Semitones");
    units->AddString("Ratio");
    units->SetCurSel(m_nDisplayUnit == RATIO ? 1 : 0);
    ShowSides();
    return 1;
}

// Return and Escape end the dialog without the edit losing the focus; the
// value being typed is taken first, as the other parameter dialogs do.
void CPitchShiftDialog::CommitFocusedPitch()
{
    const int id = FocusedControlId();
    if (id == IDC_PITCH_INITIAL)
        OnKillFocusInitial();
    else if (id == IDC_PITCH_FINAL)
        OnKillFocusFinal();
}

void CPitchShiftDialog::OnOK()
{
    // This has to come before the base handler: once the dialog has ended, OnKillFocusSide ignores
    // the edit and the typed value would be lost.
    CommitFocusedPitch();
    CTempoToolDialog::OnOK();
}

void CPitchShiftDialog::OnCancel()
{
    CommitFocusedPitch();
    CTempoToolDialog::OnCancel();
}

void CPitchShiftDialog::OnUnitsChange()
{
    auto* units = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PITCH_UNITS));
    if (!units) {
        Fault(__LINE__);
        return;
    }
    // No selection gives a negative index and so counts as semitones.
    const int32_t chosen = units->GetCurSel() > 0 ? RATIO : SEMITONES;
    if (chosen == m_nDisplayUnit)
        return;
    // Only the display changes. The sides keep their stored values and units, so switching back
    // and forth adds no rounding to them.
    m_nDisplayUnit = chosen;
    ShowSides();
}

void CPitchShiftDialog::OnKillFocusInitial()
{
    OnKillFocusSide(0);
}

void CPitchShiftDialog::OnKillFocusFinal()
{
    OnKillFocusSide(1);
}

void CPitchShiftDialog::OnKillFocusSide(int side)
{
    // An edit can lose the focus while the dialog closes; that late event must not change the
    // pitch.
    if (HasEnded())
        return;
    const Side s = SideOf(side);
    float typed = 0.0f;
    GetEditValue(s.edit, &typed);
    // Typed text is in the display unit, and the side takes over that unit. A ratio is limited by
    // way of semitones: 3 is about 19 semitones, is held to 12, and is stored as 2.
    if (m_nDisplayUnit == RATIO) {
        *s.ratio = Ratio(LimitedSemitonesOfRatio(typed));
        *s.unit = RATIO;
    } else {
        *s.semitones = FXNumberText::Limited(typed, LOWEST, HIGHEST);
        *s.unit = SEMITONES;
    }
    // Shown again because the limits may have changed what was typed.
    ShowSide(side);
    if (m_bLockInitialFinal) {
        // Value and unit are copied together; a copied value under the old unit would be read in
        // the wrong form.
        const Side other = SideOf(1 - side);
        *other.semitones = *s.semitones;
        *other.ratio = *s.ratio;
        *other.unit = *s.unit;
        ShowSide(1 - side);
    }
    for (int each = 0; each < 2; ++each)
        PlaceBar(each, BarPosition(SemitonesOf(each)));
}

void CPitchShiftDialog::OnHScroll(unsigned code, unsigned position, CWnd* bar)
{
    const int id = bar ? int(bar->GetDlgCtrlID()) : 0;
    auto* scrollBar = dynamic_cast<CScrollBar*>(bar);
    if ((id != IDC_PITCH_INITIAL_BAR && id != IDC_PITCH_FINAL_BAR) || !scrollBar) {
        CTempoToolDialog::OnHScroll(code, position, bar);
        return;
    }
    // A negative result means there is no new position, and nothing is changed.
    const int moved = FXNumberText::ScrolledPosition(code, scrollBar->GetScrollPos(), position, BAR_END);
    if (moved < 0)
        return;
    const int side = id == IDC_PITCH_INITIAL_BAR ? 0 : 1;
    // The inverse of BarPosition: 0 gives -12, 240 gives 0, 260 gives 1 and 480 gives 12.
    const float semitones = float(moved) / float(BAR_END) * 24.0f - 12.0f;
    const float ratio = Ratio(semitones);
    const Side s = SideOf(side);
    *s.semitones = semitones;
    *s.unit = SEMITONES;
    if (m_nDisplayUnit == RATIO)
        *s.ratio = ratio;
    ShowSide(side);
    if (m_bLockInitialFinal) {
        const Side other = SideOf(1 - side);
        if (m_nDisplayUnit == RATIO) {
            *other.ratio = ratio;
            *other.unit = RATIO;
        } else {
            *other.semitones = semitones;
            *other.unit = SEMITONES;
        }
        ShowSide(1 - side);
    }
    // The position itself is set rather than worked out again from the semitones, where rounding
    // followed by truncation could land one step lower.
    scrollBar->SetScrollPos(moved);
    if (m_bLockInitialFinal)
        PlaceBar(1 - side, moved);
}

int CPitchShiftDialog::FillParameters(FXParameters* parameters)
{
    // When the base class fails, its result is passed on and the ratios are not written.
    const int result = CTempoToolDialog::FillParameters(parameters);
    if (result != 0)
        return result;
    // The reciprocal is stored, so a ratio of 2, an octave up, goes in as 0.5. RatioOf converts a
    // side held in semitones first.
    parameters->ratio[0] = 1.0f / LimitedRatio(RatioOf(0));
    parameters->ratio[1] = 1.0f / LimitedRatio(RatioOf(1));
    return 0;
}

void CPitchShiftDialog::AddDefaultPresets(CListBox* list)
{
    for (const BuiltIn& preset : BUILT_IN) {
        FXPresetRecord record(sizeof(PitchShiftPresetLayout));
        PitchShiftPresetLayout layout = record.Get<PitchShiftPresetLayout>();
        layout.lockInitialFinal = preset.lock;
        layout.initialUnit = layout.finalUnit = preset.unit;
        // Only the form named by the unit is filled in; the other keeps what the new record
        // started with.
        if (preset.unit == RATIO) {
            layout.initialRatio = preset.initial;
            layout.finalRatio = preset.final;
        } else {
            layout.initialSemitones = preset.initial;
            layout.finalSemitones = preset.final;
        }
        record.Set(layout);
        record.SetName(preset.name);
        AddBuiltInPreset(list, record);
    }
}

void CPitchShiftDialog::StorePresetRecord(FXPresetRecord* record)
{
    if (!record) {
        Fault(__LINE__);
        return;
    }
    // Starting from the record's present content keeps the fields not written below, among them
    // the lock and each side's unused form.
    PitchShiftPresetLayout layout = record->Get<PitchShiftPresetLayout>();
    if (m_nInitialUnit == RATIO)
        layout.initialRatio = m_fInitialRatio;
    else
        layout.initialSemitones = m_fInitialSemitones;
    if (m_nFinalUnit == RATIO)
        layout.finalRatio = m_fFinalRatio;
    else
        layout.finalSemitones = m_fFinalSemitones;
    layout.initialUnit = m_nInitialUnit;
    layout.finalUnit = m_nFinalUnit;
    record->Set(layout);
}

void CPitchShiftDialog::ApplyPresetRecord(FXPresetRecord* record)
{
    if (!record) {
        Fault(__LINE__);
        return;
    }
    TakePresetValues(record->Get<PitchShiftPresetLayout>());
    // The display follows the initial side, already reduced to one of the two known units. A final
    // side in the other unit is converted for showing.
    m_nDisplayUnit = m_nInitialUnit;
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PITCH_UNITS)))
        combo->SetCurSel(m_nDisplayUnit == RATIO ? 1 : 0);
    else
        Fault(__LINE__);
    ShowSides();
}

// The record may come from a damaged file: a unit other than the ratio's
// counts as semitones, and every value is brought into the range.
void CPitchShiftDialog::TakePresetValues(const PitchShiftPresetLayout& layout)
{
    const float semitones[2] = {layout.initialSemitones, layout.finalSemitones};
    const float ratios[2] = {layout.initialRatio, layout.finalRatio};
    const int32_t units[2] = {layout.initialUnit, layout.finalUnit};
    for (int side = 0; side < 2; ++side) {
        const Side s = SideOf(side);
        *s.unit = units[side] == RATIO ? RATIO : SEMITONES;
        // The form not named keeps its earlier value, which does no harm as SemitonesOf and
        // RatioOf go by the unit.
        if (*s.unit == RATIO)
            *s.ratio = LimitedRatio(ratios[side]);
        else
            *s.semitones = FXNumberText::Limited(semitones[side], LOWEST, HIGHEST);
    }
}
