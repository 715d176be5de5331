#pragma once

#include <cstdint>

#include "TempoToolDialog.h"

// Changes the pitch of the range without changing its length, gliding from
// the initial to the final pitch. Each side is held in semitones or as a
// ratio (above 1 raises the pitch), as its unit says; only the form its
// unit names is current. The edits show both sides in the display unit.
// Range: -12 to +12 semitones, ratio 0.5 to 2; the bars run 0 to 480,
// 20 steps a semitone.
class CPitchShiftDialog : public CTempoToolDialog {
public:
    static constexpr int32_t SEMITONES = 1;
    static constexpr int32_t RATIO = 2;

    CPitchShiftDialog();

    // Adds 1 / initial ratio and 1 / final ratio as the pair 8 values.
    int FillParameters(FXParameters* parameters) override;

    float m_fInitialSemitones = 0.0f;
    float m_fInitialRatio = 1.0f;
    float m_fFinalSemitones = 0.0f;
    float m_fFinalRatio = 1.0f;
    int32_t m_nInitialUnit = SEMITONES;
    int32_t m_nFinalUnit = SEMITONES;
    int32_t m_nDisplayUnit = SEMITONES;

protected:
    int OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnHScroll(unsigned code, unsigned position, platform::CWnd* bar) override;
    void AddDefaultPresets(platform::CListBox* list) override;
    void ApplyPresetRecord(FXPresetRecord* record) override;
    void StorePresetRecord(FXPresetRecord* record) override;

    float InitialRatio() const override { return RatioOf(0); }
    float FinalRatio() const override { return RatioOf(1); }

    // The values of a record that may come from a damaged file, each side
    // in its unit and within the range.
    void TakePresetValues(const PitchShiftPresetLayout& layout);

    void OnUnitsChange();
    void OnKillFocusInitial();
    void OnKillFocusFinal();

private:
    // Side 0 is the initial pitch, side 1 the final.
    struct Side {
        float* semitones;
        float* ratio;
        int32_t* unit;
        int edit;
        int bar;
    };
    Side SideOf(int side);
    float SemitonesOf(int side) const;
    float RatioOf(int side) const;
    float Shown(int side) const;

    void OnKillFocusSide(int side);
    void ShowSide(int side);
    int ShowSides();
    int PlaceBar(int side, int position);
    void CommitFocusedPitch();
    int Fault(int line) const;
};
