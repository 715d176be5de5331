#pragma once

#include <cstdint>

#include "FXDialog.h"
#include "InsertRunner.h"

// The dialogs that insert up to ten minutes of audio at the tracking bar
// or the begin marker: insert silence and the sine wave. Each has a length
// edit of its own, read as a time text when it loses the focus and on OK,
// and two position radios; the length and position persist per document.
class CInsertAudioDialog : public CFXDialog {
public:
    // m_nPosition's two values.
    static constexpr int AT_TRACKER = 150;
    static constexpr int AT_BEGIN_MARKER = 61216;

    // The message when the length passes ten minutes.
    static constexpr const char* LIMIT_MESSAGE =
        "Sorry, maximum amount of silence per insert operation is ten minutes.";

    CInsertAudioDialog(int templateId, int lengthEdit, const char* toolName);

    // 171 done, 2172 cancelled (or the peaks not drawn), 2173 after a message.
    int PerformAction(OperationProgress* progress) override;
    // The values the dialog holds, as the runner reads them.
    InsertParameters Parameters() const;

    uint32_t m_nLength = 0;
    int m_nPosition = AT_TRACKER;

protected:
    // Runs only the class library's part, not the parameter groups'.
    int OnInitDialog() override;
    void OnOK() override;
    // The radios and the length as the document allows them.
    void ShowInsertControls();
    // Makes `count` bytes of the insert from its byte `offset`.
    virtual void FillInsert(uint8_t* out, uint32_t offset, uint32_t count) const = 0;

private:
    void OnKillFocusLength();
    void ReadLength();
    bool WithinLimit();
    void ShowLength();
    uint32_t BytesPerSecond() const;
    uint32_t BlockAlign() const;

    int lengthEdit;
    const char* toolName;
    // The limit message is showing: focus moving to and from the box is
    // not the user leaving the edit again.
    bool warning = false;
};
