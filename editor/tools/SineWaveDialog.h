#pragma once

#include "InsertAudioDialog.h"
#include "SineWave.h"

// Inserts up to ten minutes of a sine wave of a level, frequency and phase
// per channel. Nothing in the program opens it.
class CSineWaveDialog : public CInsertAudioDialog {
public:
    CSineWaveDialog();

    // The wave the dialog's values give for the document's rate.
    SineWaveParameters WaveParameters() const;

protected:
    // The parameter groups' opening first, then the insert's own controls.
    int OnInitDialog() override;
    void AddDefaultPresets(platform::CListBox* list) override;
    void FillInsert(uint8_t* out, uint32_t offset, uint32_t count) const override;
};
