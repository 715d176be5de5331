#pragma once

#include "FXResource.h"
#include "FXVolumePair.h"
#include "SorvexToolDialog.h"

struct Sorvex_Equalizer_Parameters;

// The ten-band equalizer: a gain of -90 to +10 dB per band and channel,
// typed into the twenty edits or set with the ten vertical bars, which
// show and move one channel at a time (both while the channels are
// locked). Each gain is held in dB or percent like the volumes of the
// other dialogs.
class CEqualizerDialog : public CSorvexToolDialog {
public:
    static constexpr int BANDS = 10;

    CEqualizerDialog();

    // The record the library takes, from the gains and the slope; a null
    // record is an internal fault and nothing is filled.
    void FillEqualizerParameters(Sorvex_Equalizer_Parameters* parameters) const;

    // Band b's gains; the range is -90 to +10 dB.
    FXVolumePair m_bands[BANDS];
    // IDC_FX_SHOW_LEFT or IDC_FX_SHOW_RIGHT: the channel the bars show.
    int32_t m_nShownChannel = IDC_FX_SHOW_LEFT;

protected:
    int OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnVScroll(unsigned code, unsigned position, platform::CWnd* bar) override;
    int ShowInUnits(int units) override;
    void ApplyPresetRecord(FXPresetRecord* record) override;
    void StorePresetRecord(FXPresetRecord* record) override;
    void AddDefaultPresets(platform::CListBox* list) override;
    void UpdateLiveEffect() override;

    void FillToolParameters(SorvexToolParameters& parameters) const override;

private:
    void OnKillFocusBand(int band, int channel);
    void OnChannelRadio();
    void ShowBands(bool withBars);
    void StoreGain(int band, int channel, float decibels, bool asPercent);
    int ShownChannel() const { return m_nShownChannel == IDC_FX_SHOW_RIGHT ? 1 : 0; }
    // A value being typed when the dialog closes is taken first.
    void CommitFocusedBand();
    int Fault(int line) const;
};
