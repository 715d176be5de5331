#pragma once

#include "EchoToolDialog.h"

// The echo: decaying taps of the source audio, one delay apart.
class CEchoDialog : public CEchoToolDialog {
public:
    CEchoDialog();

protected:
    const char* ToolName() const override { return "CEchoDialog"; }
    void AddDefaultPresets(platform::CListBox* list) override;
};
