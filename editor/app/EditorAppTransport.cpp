// Play, Loop Play, Stop, Rewind, Fast Forward and Record.
//
// playSessionActive and stopInProgress keep Play and Stop safe against
// repeated and re-entered commands: the player calls Stop itself when
// playback ends or fails, possibly from inside a command.
#include "EditorApp.h"
#include "EditorDoc.h"
#include "EditorView.h"
#include "LevelsDlg2.h"
#include "MainFrm.h"
#include "OperationCodes.h"
#include "RecordingDialog.h"
#include "platform/MessageBox.h"

namespace {

const char* PlayRefusal(const CEditorDoc* doc)
{
    if (!doc)
        return "Please select an audio file to play.";
    if (doc->dataLength == 0)
        return "File has no audio data to play.";
    if (doc->selectionStart == doc->dataLength)
        return "Current starting position is at the end of the file.  Please select a new starting position.";
    return nullptr;
}

} // namespace

void CEditorApp::OnPlay()
{
    StartPlay(0);
}

void CEditorApp::OnPlayLoop()
{
    StartPlay(1);
}

// Every way out that does not start the player ends the session again, so
// the next Play is not taken for a repeat of a play that never began.
void CEditorApp::StartPlay(int loop)
{
    if (stopInProgress || playSessionActive)
        return;
    playSessionActive = 1;
    CEditorDoc* doc = currentDocument;
    if (const char* refusal = PlayRefusal(doc)) {
        playSessionActive = 0;
        platform::ShowMessageBox(refusal, platform::BoxInformation);
        return;
    }
    StopInputMonitoring();
    if (Player().Play(config.outputDevice, doc, currentView, loop) != RESULT_OK)
        playSessionActive = 0;
}

void CEditorApp::OnStop()
{
    if (stopInProgress || !currentDocument)
        return;
    stopInProgress = 1;
    if (Player().GetState() == PLAYER_PLAYING)
        Player().StopPlayback();
    playSessionActive = 0;
    stopInProgress = 0;
    if (currentView)
        currentView->UpdateTimeFields();
}

void CEditorApp::OnRewind()
{
    if (DocumentOr("Please select an audio file to rewind."))
        MoveSelectionTo(0);
}

void CEditorApp::OnFastForward()
{
    if (CEditorDoc* doc = DocumentOr("Please select an audio file fast foward."))
        MoveSelectionTo(doc->dataLength);
}

// An empty selection at `position`, in the peak domain as well, so a paste
// made before the next paint goes to the same place in both files.
void CEditorApp::MoveSelectionTo(uint32_t position)
{
    CEditorDoc* doc = currentDocument;
    doc->selectionStart = doc->selectionEnd = position;
    doc->selectionLength = 0;
    doc->peakSelectionStart = doc->peakSelectionEnd = position == 0 ? 0 : doc->peakTotal;
    doc->peakSelectionLength = 0;
    if (currentView)
        currentView->UpdateTimeFields();
    if (mainFrame)
        mainFrame->LowerToolBar().SetProjectSlider();
    if (currentView)
        currentView->RedrawSelection();
    RepaintCurrentView();
}

void CEditorApp::StopInputMonitoring()
{
    CLevelsDlg2* levels = mainFrame ? mainFrame->GetLevelsDlg() : nullptr;
    if (levels && levels->IsMonitoring())
        levels->StopMonitoring();
}

// Records into tempFileA, then inserts the recording at the tracking bar.
// Without a document, File New asks for the format to record in first.
void CEditorApp::OnRecord()
{
    if (!currentDocument)
        OnFileNew();
    CEditorDoc* doc = currentDocument;
    if (!doc)
        return;
    RepaintCurrentView();
    StopInputMonitoring();
    if (mainFrame)
        mainFrame->DisableToolbars();
    const int result = RunRecordingDialog(doc);
    if (mainFrame) {
        mainFrame->EnableToolbars();
        if (CLevelsDlg2* levels = mainFrame->GetLevelsDlg())
            levels->SetLevels(0, 0);
    }
    // Nothing recorded leaves the document as it was: no empty undo step.
    if (result == RESULT_FAILED || recorder.GetBytesRecorded() == 0)
        return;
    tempFileA.pcmSize = recorder.GetBytesRecorded();
    tempFileA.bitsPerSample = doc->bitsPerSample;
    tempFileA.channels = doc->channels;
    tempFileA.sampleRate = doc->sampleRate;
    RunOperation("OnRecord", OP_HANDLE_RECORD, doc, true);
}

int CEditorApp::RunRecordingDialog(CEditorDoc* doc)
{
    CRecordingDialog dialog(recorder, {doc, currentView, config.inputDevice, tempFileA.pcmPath, mainFrame});
    return dialog.DoModal();
}
