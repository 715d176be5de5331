#pragma once

#include <cstdint>
#include <string>

#include "platform/Dialog.h"

class CEditorDoc;
class OperationProgress;
struct EditorConfig;

// Converts a whole document to another rate, resolution or channel count.
// A plain dialog with the parameter dialogs' protocol: the dispatcher reads
// the perform flag afterwards, never the modal result; Cancel, Escape and
// the close box end it like OK and clear the flag. OK validates the rate
// (6000 to 384000 Hz) and asks both wave devices of the settings whether
// they take the new format; a refusal says why and clears the flag.
class CChangeQualityDialog : public platform::CDialog {
public:
    CChangeQualityDialog();

    // The document whose format the dialog shows and whose work file it converts.
    void SetDocument(CEditorDoc* doc) { document = doc; }
    // The settings naming the devices the new format must suit.
    void SetDeviceSettings(const EditorConfig* settings) { deviceSettings = settings; }

    // ConvertAudioFile from the work file into scratch record B, which is
    // left unmapped: 171, or the conversion's own result, or 2173 after a message.
    int PerformAction(OperationProgress* progress);

    static constexpr int32_t LOWEST_RATE = 6000;
    static constexpr int32_t HIGHEST_RATE = 384000;

    int16_t m_nNewChannels = 0;
    int16_t m_nNewBits = 0;
    int32_t m_nNewSampleRate = 0;
    int32_t m_bPerform = 0;
    int32_t m_bMix = 1;

protected:
    int OnInitDialog() override;
    void OnCancel() override;

private:
    void OnRateSelChange();
    void OnMixCheck();
    void OnOKButton();
    // The message that refuses the new format, or "" when it may run.
    std::string Refusal(int64_t typedRate) const;

    CEditorDoc* document = nullptr;
    const EditorConfig* deviceSettings = nullptr;
};
