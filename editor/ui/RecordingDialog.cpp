/*
 * Runs a recording while its modal dialog is up. DoModal creates the target file and starts the
 * recorder before the window opens; a timer then polls the recorder, shows time and levels and
 * steps the animation. The Stop button, OK, Cancel, closing the window and a halted writer all
 * lead to OnStop, whose flag lets the stop sequence run once. The recorder holds a pointer to this
 * dialog's file, so it is stopped before the file is closed.
 */
#include "RecordingDialog.h"

#include "AudioRecorderNonThreaded.h"
#include "DialogResources.h"
#include "DibConversion.h"
#include "EditorDoc.h"
#include "Generic.h"
#include "LevelBarTable.h"
#include "LevelsDlg2.h"
#include "MainFrm.h"
#include "RecolorBitmapBackground.h"
#include "Resource.h"
#include "SkinPictures.h"
#include "TempAudioFileText.h"
#include "platform/Clock.h"
#include "platform/DataExchange.h"
#include "platform/PaintDC.h"
#include "platform/ClientDC.h"

namespace {

constexpr uintptr_t kTimer = 1;
constexpr unsigned kTickMs = 40;
constexpr platform::ColorRef kTimeText = platform::RGB(50, 50, 50);
constexpr platform::ColorRef kTimeBackground = platform::RGB(255, 255, 255);
constexpr platform::Size kPictureSize{83, 54};
constexpr int kPictureIds[3] = {IDB_RECORDING_1, IDB_RECORDING_2, IDB_RECORDING_3};

// Shared by every recording dialog, so the animation goes on where it stopped.
int animationCounter = 0;

} // namespace

CRecordingDialog::CRecordingDialog(AudioRecorderNonThreaded& recorder, const RecordingTarget& target)
    : CDialog(LoadDialogResource(IDD_RECORDING), nullptr), recorder(recorder), target(target)
{
    if (!font.CreatePointFont(100, "Arial Bold"))
        ReportError("RecordingDialog", 63, "");
    MapCommand(IDC_RECORD_STOP, [this] { OnStop(); });
}

std::string CRecordingDialog::TimeText(uint32_t elapsedMs, uint32_t perSecond)
{
    // In floating point: whole seconds first would show 65500 ms as 01:05.000.
    const uint32_t elapsedBytes = uint32_t(double(elapsedMs) / 1000.0 * double(perSecond));
    char text[16];
    FormatTimeText(elapsedBytes, perSecond, text);
    return text;
}

int CRecordingDialog::DoModal()
{
    CEditorDoc* doc = target.document;
    // 16-bit stereo at 44100 gives 2 x 2 x 44100 = 176400 bytes per second.
    bytesPerSecond = uint32_t(doc->bitsPerSample / 8) * uint32_t(doc->channels) * uint32_t(doc->sampleRate);
    file = platform::File::Open(target.path, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    if (!file.IsOpen()) {
        ShowMessageText("OnRecord() - Failed to 'fopen' file for write: %s", target.path.c_str());
        return RESULT_FAILED;
    }
    if (recorder.StartRecording(target.inputDevice, doc, target.view, &file) == RESULT_FAILED) {
        // The recorder never started, so the file is closed here and OnStop is not needed.
        file.Close();
        return RESULT_FAILED;
    }
    startTick = platform::TickCount();
    const int result = CDialog::DoModal();
    // A dialog that never ran its Stop (its window could not be made) still
    // leaves nothing open.
    if (stopFlag == 0)
        OnStop();
    return result;
}

void CRecordingDialog::DoDataExchange(platform::CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    platform::DDX_Control(dx, IDC_RECORD_TIME, timeField);
}

int CRecordingDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    LoadPictures();
    timeField.SetFont(&font);
    timeField.SetColors(kTimeText, kTimeBackground);
    timeField.SetWindowText("00:00.000");
    // From here one stop is due: OnStop sets the flag, and DoModal calls it if the flag is still 0
    // at the end.
    stopFlag = 0;
    SetTimer(kTimer, kTickMs);
    return 1;
}

void CRecordingDialog::LoadPictures()
{
    for (int i = 0; i < 3; ++i) {
        platform::CBitmap stored;
        // A picture that fails to load stays invalid, and DrawPicture then draws nothing for its
        // turn.
        if (!LoadSkinBitmap(kPictureIds[i], &stored))
            continue;
        DibPicture picture = DibFromBitmap(stored);
        RecolorBitmapBackground(&picture);
        BitmapFromDib(picture, &pictures[i]);
    }
}

void CRecordingDialog::OnTimer(uintptr_t id)
{
    if (id != kTimer)
        return CDialog::OnTimer(id);
    // OnStop leaves the timer running; a tick that still arrives after it ends the timer here.
    if (stopFlag)
        KillTimer(kTimer);
    // Recording advances only through these polls, so the timer must keep running while the
    // recorder is active.
    if (recorder.GetState() == RECORDER_RECORDING)
        recorder.RecordPoll();
    // Wall-clock time since the dialog opened, not the bytes recorded.
    timeField.SetWindowText(TimeText(platform::TickCount() - startTick, bytesPerSecond));
    ShowLevels();
    shownPicture = PictureOfTick(animationCounter++);
    {
        // Drawn straight to the window, without waiting for a paint message; the block releases
        // the DC before OnStop can end the dialog.
        platform::CClientDC dc(this);
        DrawPicture(&dc);
    }
    // A full disk or the largest size ends the recording as Stop would.
    if (!stopFlag && recorder.WritingStopped())
        OnStop();
}

void CRecordingDialog::ShowLevels()
{
    int left = 0;
    int right = 0;
    const int frameBytes = target.document->channels * (target.document->bitsPerSample / 8);
    // A reading above 99 on either side is dropped whole, so the meter keeps its last levels and
    // LevelToBar gets nothing above 99.
    if (recorder.GetInputLevels(frameBytes, &left, &right) != 1 || left > 99 || right > 99)
        return;
    if (CLevelsDlg2* levels = target.frame ? target.frame->GetLevelsDlg() : nullptr)
        levels->SetLevels(LevelToBar(left), LevelToBar(right));
}

void CRecordingDialog::OnPaint()
{
    platform::CPaintDC dc(this);
    DrawPicture(&dc);
}

void CRecordingDialog::DrawPicture(platform::CDC* dc) const
{
    const platform::CBitmap& picture = pictures[shownPicture];
    if (!picture.IsValid())
        return;
    platform::CDC memory;
    if (!memory.CreateCompatibleDC(dc))
        return;
    // The const is cast away only because SelectObject wants a mutable pointer; the picture is
    // just a source for the copy. The old bitmap goes back before the memory DC is destroyed.
    platform::CBitmap* old = memory.SelectObject(const_cast<platform::CBitmap*>(&picture));
    // From the picture's second row down, as the dialog's layout was drawn.
    dc->BitBlt(PicturePlace().x, PicturePlace().y, kPictureSize.cx, kPictureSize.cy - 1, &memory, 0, 1);
    memory.SelectObject(old);
}

void CRecordingDialog::OnStop()
{
    if (stopFlag)
        return;
    // Set before the work below, so a second call arriving meanwhile returns at once.
    stopFlag = 1;
    // The recorder is idle and closed whatever the stop answers, so there is
    // nothing to wait for.
    recorder.StopRecording();
    // A failed close is reported, but the dialog still ends with IDOK.
    if (file.IsOpen() && !file.Close())
        ShowMessageText("Failed to close recorded file: %s", target.path.c_str());
    // DoModal may call this when the window is already gone or was never made, and then there is
    // no dialog to end.
    if (HasWindow())
        EndDialog(platform::IDOK);
}

void CRecordingDialog::OnOK()
{
    OnStop();
}

void CRecordingDialog::OnCancel()
{
    OnStop();
}

void CRecordingDialog::OnClose()
{
    OnStop();
}
