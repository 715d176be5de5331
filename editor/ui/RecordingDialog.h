#pragma once

#include <cstdint>
#include <string>

#include "platform/Bitmap.h"
#include "platform/Dialog.h"
#include "platform/Edit.h"
#include "platform/File.h"
#include "platform/Font.h"

class AudioRecorderNonThreaded;
class CEditorDoc;
class CEditorView;
class CMainFrame;

// What the recording dialog records: the document whose format it takes,
// the view, the input device and the file it writes (temp_a's PCM path).
struct RecordingTarget {
    CEditorDoc* document = nullptr;
    CEditorView* view = nullptr;
    int inputDevice = 0;
    std::string path;
    // Whose level meter follows the input; may be null.
    CMainFrame* frame = nullptr;
};

// The modal dialog shown while recording: the time since it opened, a Stop
// button and a small animation. Its 40 ms timer writes the recorder's
// finished buffers and feeds the level meter. Every way out (Stop, Enter,
// Escape, the close box, a recording that ends itself) runs the Stop steps,
// so when DoModal returns the device and the file are closed and the bytes
// recorded are final.
class CRecordingDialog : public platform::CDialog {
public:
    CRecordingDialog(AudioRecorderNonThreaded& recorder, const RecordingTarget& target);

    // Opens the file and starts recording, then runs the dialog: its result
    // (IDOK), or RESULT_FAILED after the message when the file cannot be
    // opened or recording cannot start (the dialog is not shown).
    int DoModal() override;

    // The time text after `elapsedMs` of wall-clock time at `bytesPerSecond`.
    static std::string TimeText(uint32_t elapsedMs, uint32_t bytesPerSecond);
    // The animation picture shown by the tick `counter` (0, 1 or 2).
    static int PictureOfTick(int counter) { return counter % 6 / 2; }
    const platform::CBitmap& Picture(int index) const { return pictures[index]; }
    int ShownPicture() const { return shownPicture; }
    // Where the pictures are drawn, in the client area.
    static platform::Point PicturePlace() { return {23, 27}; }

protected:
    int OnInitDialog() override;
    void DoDataExchange(platform::CDataExchange* dx) override;
    void OnTimer(uintptr_t id) override;
    void OnPaint() override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;

private:
    void OnStop();
    void LoadPictures();
    void ShowLevels();
    void DrawPicture(platform::CDC* dc) const;

    AudioRecorderNonThreaded& recorder;
    RecordingTarget target;
    platform::File file;
    platform::CBitmap pictures[3];
    platform::CEdit timeField;
    platform::CFont font;
    uint32_t bytesPerSecond = 0;
    uint32_t startTick = 0;
    int stopFlag = 0;
    int shownPicture = 0;
};
