#pragma once

#include "InsertAudioDialog.h"

// Inserts up to ten minutes of silence.
class CInsertSilenceDialog : public CInsertAudioDialog {
public:
    CInsertSilenceDialog();

protected:
    void FillInsert(uint8_t* out, uint32_t offset, uint32_t count) const override;
};
