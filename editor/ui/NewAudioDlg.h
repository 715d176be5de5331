#pragma once

#include "platform/Dialog.h"

// Asks the format of a new empty document. A long-lived member of the
// application, so the last choice is offered again. Both OK and Cancel
// store what the controls show; the caller goes on only after OK and
// refuses a rate it cannot use.
class CNewAudioDlg : public platform::CDialog {
public:
    CNewAudioDlg();

    int GetChannels() const { return m_nChannels; }
    int GetSampleRate() const { return m_nSampleRate; }
    int GetBits() const { return m_nBits; }

    int m_nChannels = 2;
    int m_nSampleRate = 44100;
    int m_nBits = 16;
    int m_bFirstTime = 1;

protected:
    int OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void FillRates();
    void SelectRate(int rate);
    void OnRateSelected();
    void StoreControls();
};
