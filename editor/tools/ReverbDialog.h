#pragma once

#include "EchoToolDialog.h"

// The reverb: the first reflection from the source audio, every later one
// from the output built so far, so the reflections feed on themselves.
class CReverbDialog : public CEchoToolDialog {
public:
    CReverbDialog();

protected:
    const char* ToolName() const override { return "CReverbDialog"; }
    void AddDefaultPresets(platform::CListBox* list) override;
};
