// The document's lifecycle: construction with its temp files, File/New,
// the open by path, the install of an imported work file, close and
// destruction.
#include "EditorDoc.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "AudioFormat.h"
#include "EditorApp.h"
#include "EditorView.h"
#include "LevelsDlg2.h"
#include "MainFrm.h"
#include "platform/MessageBox.h"

namespace {

constexpr int32_t LOWEST_SAMPLE_RATE = 6000;

// The format must hold a single %ld. Callers pass int and int32_t values, which become long at
// this call, so specifier and argument agree. Text beyond 255 characters is cut.
std::string Formatted(const char* format, long value)
{
    char text[256];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

void Show(const std::string& text)
{
    platform::ShowMessageBox(text, platform::BoxInformation);
}

} // namespace

CEditorDoc::CEditorDoc()
{
    CEditorApp* app = AfxGetApp();
    if (app) {
        // Counted before SetupDocTempFiles runs, because that method builds its file stems from
        // this count; counting later would give the document the stems of the one before it.
        ++app->documentsCreated;
        app->SetCurrentDoc(this);
    }
    // The tools run on the document that holds them, whichever is current.
    for (CFXDialog* dialog : ToolDialogs())
        dialog->SetDocument(this);
    // These four are missing from ToolDialogs, so the loop above does not reach them and each
    // needs its own call.
    oggInfoDialog.SetDocument(this);
    mp3InfoDialog.SetDocument(this);
    wmaInfoDialog.SetDocument(this);
    changeQualityDialog.SetDocument(this);
    documentPath[0] = '\0';
    // A failure is only reported here, since the constructor has no result. tempFilesReady stays
    // false and OnNewDocument then refuses the document.
    if (!SetupDocTempFiles())
        Show("Failed to setup doc temp files");
    if (app) {
        // The clipboard and scratch records belong to the application and are shared by its
        // documents; the document only borrows the pointers and must not free them. Without an
        // application they stay null, as does progress.
        app->GetScratchFiles(&clipFile, &tempA, &tempB, &tempC, &tempD);
        progress = &app->operationDialog;
        changeQualityDialog.SetDeviceSettings(&app->config);
    }
}

std::vector<CFXDialog*> CEditorDoc::ToolDialogs()
{
    // The constructor hands the document to the dialogs through this list, so a tool dialog left
    // out of it must be given its document separately.
    return {&stretchCompressDialog, &pitchShiftDialog, &chorusDialog,   &flangeDialog,     &equalizerDialog,
            &volumeDialog,          &fadeDialog,       &muteDialog,     &invertDialog,     &reverseDialog,
            &swapDialog,            &copyChannelDialog, &mixPasteDialog, &echoDialog,      &reverbDialog,
            &multiVoiceDialog,      &insertSilenceDialog, &sineWaveDialog};
}

CEditorDoc::~CEditorDoc()
{
    // Has to come before the clean-up: a push that no install confirmed still holds files taken
    // from a scratch record, and they go back there before the ring files are removed.
    TakeBackPendingStores();
    if (!CleanupDocTempFiles())
        Show("Failed to cleanup doc temp files");
    CEditorApp* app = AfxGetApp();
    // OnCloseDocument sets closingDocument, so an ordinary close of the current document takes
    // this path. The direct assignment below covers the case where the pointer still names this
    // document.
    if (app && app->currentDocument == app->closingDocument)
        app->SetCurrentDoc(nullptr);
    // Not even a busy application may keep a document that is gone.
    if (app && app->currentDocument == this)
        app->currentDocument = nullptr;
    // A document that goes before its window ever showed (File New cancelled
    // or refused) leaves the focus where it was, so no view would make its
    // document current again: the window in front does so now.
    if (app && !app->currentDocument && app->mainFrame) {
        // The cast gives null when no view is active or the active one is of another class, and
        // nothing is made current then.
        auto* front = dynamic_cast<CEditorView*>(app->mainFrame->GetActiveView());
        if (front && front->GetDocument() != this)
            front->BecomeCurrent();
    }
    // Cleared so that no later comparison meets a pointer to a destroyed document.
    if (app && app->closingDocument == this)
        app->closingDocument = nullptr;
    // The recent imports reach the recent-file list oldest last, so the
    // oldest ends on top.
    if (app && !openedThroughLibrary) {
        // Walks the ring backwards from the next free slot. Adding RECENT_IMPORTS before the
        // modulo keeps the index from going negative: from 0 the step leads to the last slot. The
        // count ends at zero, so the next document destroyed does not add the same paths again.
        while (app->recentImportCount > 0) {
            app->recentImportNext = (app->recentImportNext + RECENT_IMPORTS - 1) % RECENT_IMPORTS;
            app->AddToRecentFileList(app->recentImports[app->recentImportNext]);
            --app->recentImportCount;
        }
    }
    openedThroughLibrary = 0;
}

int CEditorDoc::SetupDocTempFiles()
{
    // With a count of 3 the stems are work_3, undo_3_0, redo_3_0 and so on, which keeps the files
    // of documents open together apart.
    const int n = AfxGetApp() ? AfxGetApp()->documentsCreated : 0;
    char stem[64];
    std::snprintf(stem, sizeof stem, "work_%d", n);
    if (SetupTempAudioFile(&workFile, stem) != RESULT_OK) {
        Show("Failed to setup working file");
        return 0;
    }
    for (int i = 0; i < UNDO_SLOTS; ++i) {
        std::snprintf(stem, sizeof stem, "undo_%d_%d", n, i);
        if (SetupTempAudioFile(&undoRing[i].file, stem) != RESULT_OK) {
            Show(Formatted("Failed to setup undo file %ld", i));
            return 0;
        }
        std::snprintf(stem, sizeof stem, "redo_%d_%d", n, i);
        if (SetupTempAudioFile(&redoRing[i].file, stem) != RESULT_OK) {
            Show(Formatted("Failed to setup redo file %ld", i));
            return 0;
        }
    }
    // Reached only when the work file and every ring file exist; an early return above leaves the
    // flag false, and the destructor still runs the clean-up over all the records.
    tempFilesReady = true;
    return 1;
}

int CEditorDoc::CleanupDocTempFiles()
{
    if (CleanupTempAudioFile(&workFile, 0) != RESULT_OK) {
        Show("Failed to cleanup working file");
        return 0;
    }
    for (int i = 0; i < UNDO_SLOTS; ++i) {
        if (CleanupTempAudioFile(&undoRing[i].file, 0) != RESULT_OK) {
            Show(Formatted("Failed to cleanup undo file %ld", i));
            return 0;
        }
        if (CleanupTempAudioFile(&redoRing[i].file, 0) != RESULT_OK) {
            Show(Formatted("Failed to cleanup redo file %ld", i));
            return 0;
        }
    }
    return 1;
}

bool CEditorDoc::OnNewDocument()
{
    if (!platform::CDocument::OnNewDocument())
        return false;
    // No document without a work file to hold its audio.
    CEditorApp* app = AfxGetApp();
    if (!tempFilesReady || !app)
        return false;
    // An import has already settled the format, so neither the dialog nor the device checks below
    // apply to it.
    if (app->pendingImport) {
        channels = app->pendingChannels;
        sampleRate = app->pendingSampleRate;
        bitsPerSample = app->pendingBits;
        if (!app->pendingPath.empty())
            TakeTitleOf(app->pendingPath.c_str());
    } else {
        CNewAudioDlg& dialog = app->newAudioDialog;
        if (dialog.DoModal() != platform::IDOK)
            return false;
        if (dialog.GetSampleRate() < LOWEST_SAMPLE_RATE) {
            Show("Sorry, sample rates cannot go below 6000 Hz.");
            return false;
        }
        const int16_t bits = int16_t(dialog.GetBits());
        const int16_t channelCount = int16_t(dialog.GetChannels());
        const int32_t rate = dialog.GetSampleRate();
        // Nothing is sized from a rate above what the editor plays.
        if (rate > MAX_SAMPLE_RATE || !IsOutputFormatSupported(app->config.outputDevice, rate, bits, channelCount)) {
            // Also shown for a rate above MAX_SAMPLE_RATE, in which case the output device is not
            // asked at all.
            Show(Formatted("Sorry, sample rate of %ld Hz is not supported by the current output device.", rate));
            return false;
        }
        // A new document is a recording target, so the input device must accept the format as well
        // as the output device.
        if (!IsInputFormatSupported(app->config.inputDevice, rate, bits, channelCount)) {
            Show(Formatted("Sorry, sample rate of %ld Hz is not supported by the current input device.", rate));
            return false;
        }
        // Stored only after every check has passed; a refused document keeps its initial zeros.
        channels = channelCount;
        sampleRate = rate;
        bitsPerSample = bits;
    }
    // The work file carries its own copy of the format, which a paste compares with the
    // clipboard's to decide whether to convert. Both sizes at zero mean no audio yet.
    workFile.bitsPerSample = bitsPerSample;
    workFile.channels = channels;
    workFile.sampleRate = sampleRate;
    workFile.pcmSize = 0;
    workFile.peakSize = 0;
    // For 16 bits, 2 channels and 44100 Hz this gives 2 * 2 * 44100 = 176400 bytes a second, and a
    // block of 4 bytes.
    bytesPerSecond = bitsPerSample / 8 * channels * sampleRate;
    blockAlign = int16_t(channels * bitsPerSample / 8);
    // Assigning to the base part resets all positions together and leaves the format and files
    // alone. ClearMarkers follows because this assignment would overwrite what it sets.
    static_cast<DocumentPositions&>(*this) = DocumentPositions{};
    ClearMarkers();
    selectionStartPixel = selectionEndPixel = anchorPixel = previousStartPixel = previousEndPixel = 0;
    buttonDown = dragInProgress = cursorShown = replaceBand = 0;
    return true;
}

void CEditorDoc::TakeTitleOf(const char* path)
{
    char name[MAX_PATH_CHARS];
    GetFileNamePart(path, name);
    SetTitle(name);
}

bool CEditorDoc::OnOpenDocument(const char* path)
{
    // Set before the import starts: OnCloseDocument and the destructor read it to leave the
    // quality panel, the times and the recent imports to the documents the import makes.
    openedThroughLibrary = 1;
    if (CEditorApp* app = AfxGetApp())
        app->CreatePCMVersionOfFile(path);
    // False even after a successful import, since the audio then lives in other documents and this
    // one is to be discarded.
    return false;
}

OpenOutcome CEditorDoc::OnOpenDocument(const char* path, TempAudioFile* record)
{
    CEditorApp* app = AfxGetApp();
    bitsPerSample = record->bitsPerSample;
    channels = record->channels;
    sampleRate = record->sampleRate;
    bytesPerSecond = bitsPerSample / 8 * channels * sampleRate;
    dataLength = record->pcmSize;
    // Every return below must set this back to 0, or the application would stay busy after the
    // open.
    app->SetBusy(1);
    std::snprintf(documentPath, sizeof documentPath, "%s", path);
    TakeTitleOf(path);
    if (DocMemMapFile(record, PCM_FILE, MAP_READ) != RESULT_OK) {
        Show(std::string("OnOpenDocument: Failed to open read to target file: ") + workFile.pcmPath);
        app->SetBusy(0);
        return OpenOutcome::NotOpened;
    }
    const int drawn = DrawPeakFile(&workFile, progress);
    if (drawn != RESULT_OK) {
        // A cancel is the user's own choice and gets no message; the peak size is zeroed so that
        // half-drawn peaks do not count as data.
        if (drawn == RESULT_CANCELLED)
            workFile.peakSize = 0;
        else
            Show("Failed to copy to working file");
        app->SetBusy(0);
        return OpenOutcome::NotOpened;
    }
    // Read after the drawing, which determines the peak size; ShowWholeFile needs the totals of
    // both domains.
    peakTotal = workFile.peakSize;
    ShowWholeFile(dataLength, peakTotal);
    selectionStartPixel = selectionEndPixel = anchorPixel = previousStartPixel = previousEndPixel = 0;
    buttonDown = dragInProgress = cursorShown = replaceBand = 0;
    blockAlign = int16_t(bitsPerSample / 8 * channels);
    if (dataLength != 0)
        hasAudio = 1;
    if (DocMemMapFile(&workFile, PEAK_FILE, MAP_READ) != RESULT_OK) {
        Show(std::string("OnOpenDocument: Failed to open read to target file: ") + record->pcmPath);
        app->SetBusy(0);
        // Failed rather than NotOpened: the view range, the totals and hasAudio have already been
        // set by now.
        return OpenOutcome::Failed;
    }
    app->SetBusy(0);
    app->ShowAudioQuality(sampleRate, channels, bitsPerSample);
    beginMarker = endMarker = MARKER_NOT_SET;
    return OpenOutcome::Opened;
}

// Save As answers a cancelled file dialog as a success; only the cleared
// flag shows that the changes really reached a file.
bool CEditorDoc::DoFileSave()
{
    return SaveDocument() == RESULT_OK && !IsModified();
}

OperationResult CEditorDoc::DrawNewPeak()
{
    return AsResult(DrawPeakFile(&workFile, progress));
}

void CEditorDoc::OnCloseDocument()
{
    if (CEditorApp* app = AfxGetApp()) {
        // Only playback of this document is stopped; closing one window leaves another document's
        // sound running.
        if (app->player.GetDocument() == this && app->player.GetState() == PLAYER_PLAYING) {
            app->player.StopPlayback();
            if (app->mainFrame && app->mainFrame->GetLevelsDlg())
                app->mainFrame->GetLevelsDlg()->SetLevels(0, 0);
            app->playSessionActive = 0;
        }
        // The document an open by path discards leaves the panel and the
        // times alone: they show the documents its import has just made.
        if (!openedThroughLibrary) {
            app->ShowAudioQuality(0, 0, 0);
            if (app->mainFrame)
                app->mainFrame->LowerToolBar().ClearTimes();
        }
        // Must precede the base class call, because the destructor compares this pointer with
        // currentDocument to release the current document, and then clears it.
        app->closingDocument = this;
    }
    platform::CDocument::OnCloseDocument();
}
