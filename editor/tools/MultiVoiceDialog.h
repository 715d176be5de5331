#pragma once

#include "EchoToolDialog.h"

// The multi voice: a number of equally loud copies of the source audio,
// each one delay after the one before.
class CMultiVoiceDialog : public CEchoToolDialog {
public:
    CMultiVoiceDialog();

    static constexpr int FEWEST_VOICES = 1;
    static constexpr int MOST_VOICES = 10;
    // 1 to 10, set by the trackbar.
    int32_t m_nVoices = 2;

protected:
    const char* ToolName() const override { return "CMultiVoiceDialog"; }
    void FillPasses(EchoPassParameters& passes) const override;
    int OnInitDialog() override;
    void OnHScroll(unsigned code, unsigned position, platform::CWnd* bar) override;
    void AddDefaultPresets(platform::CListBox* list) override;
    void StorePresetRecord(FXPresetRecord* record) override;
    void ApplyPresetRecord(FXPresetRecord* record) override;

private:
    // The trackbar at the count and the count in its edit.
    void ShowVoices();
};
