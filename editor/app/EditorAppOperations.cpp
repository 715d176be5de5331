// The operation dispatcher: every change to a document, every save through
// an encoder and the insertion of a recording run through PerformOperation.
#include <iterator>

#include "EditorApp.h"
#include "EditorDoc.h"
#include "EditorView.h"
#include "OperationCodes.h"
#include "platform/MessageBox.h"

namespace {

// Shows the tool's dialog, of whatever class, told the document's channel
// count when the row says so, and answers its perform flag: the modal
// result never says whether the tool runs.
template <auto member>
bool DialogOf(CEditorDoc& doc, bool tellsChannels)
{
    auto& dialog = doc.*member;
    if constexpr (requires { dialog.m_nChannels; }) {
        if (tellsChannels)
            dialog.m_nChannels = doc.channels;
    }
    dialog.DoModal();
    return dialog.m_bPerform != 0;
}

struct Operation {
    int code;
    const char* name;
    // The parameter dialog shown first, if any, and whether it is told the
    // document's channel count (all but Change Audio Quality).
    bool (*dialog)(CEditorDoc& doc, bool tellsChannels);
    bool tellsChannels;
    int (CEditorDoc::*routine)();
};

// In the order the codes are tested. The sine-wave tool has no entry: the
// code of its case does not fit an operation code, so nothing reaches
// CEditorDoc::UserOpSineWave or its dialog.
const Operation OPERATIONS[] = {
    {OP_IMPORT_WAV, "OP_IMPORT_WAV", nullptr, false, &CEditorDoc::ImportWAV},
    {OP_IMPORT_MP3, "OP_IMPORT_MP3", nullptr, false, &CEditorDoc::ImportMP3},
    {OP_IMPORT_WMA, "OP_IMPORT_WMA", nullptr, false, &CEditorDoc::ImportWMA},
    {OP_IMPORT_OGG, "OP_IMPORT_OGG", nullptr, false, &CEditorDoc::ImportOGG},
    {OP_IMPORT_PCM, "OP_IMPORT_PCM", nullptr, false, &CEditorDoc::ImportPCM},
    {OP_DRAW_NEW_PEAK, "OP_DRAW_NEW_PEAK", nullptr, false, &CEditorDoc::DrawNewPeak},
    {WRITE_WAV_FILE, "WRITE_WAV_FILE", nullptr, false, &CEditorDoc::WriteWAV},
    {WRITE_MP3_FILE, "WRITE_MP3_FILE", nullptr, false, &CEditorDoc::WriteMP3},
    {WRITE_WMA_FILE, "WRITE_WMA_FILE", nullptr, false, &CEditorDoc::WriteWMA},
    {WRITE_OGG_FILE, "WRITE_OGG_FILE", nullptr, false, &CEditorDoc::WriteOGG},
    {WRITE_PCM_FILE, "WRITE_PCM_FILE", nullptr, false, &CEditorDoc::WritePCM},
    {OP_COPY, "OP_COPY", nullptr, false, &CEditorDoc::UserOpCopy},
    {OP_COPY_MARKER, "OP_COPY_MARKER", nullptr, false, &CEditorDoc::UserOpCopyMarker},
    {OP_CUT, "OP_CUT", nullptr, false, &CEditorDoc::UserOpCut},
    {OP_CUT_MARKER, "OP_CUT_MARKER", nullptr, false, &CEditorDoc::UserOpCutMarker},
    {OP_PASTE_INSERT, "OP_PASTE_INSERT", nullptr, false, &CEditorDoc::UserOpPasteInsert},
    {OP_PASTE_INSERT_MARKER, "OP_PASTE_INSERT_MARKER", nullptr, false, &CEditorDoc::UserOpPasteInsertMarker},
    {OP_PASTE_OVER, "OP_PASTE_OVER", nullptr, false, &CEditorDoc::UserOpPasteOver},
    {OP_PASTE_OVER_MARKER, "OP_PASTE_OVER_MARKER", nullptr, false, &CEditorDoc::UserOpPasteOverMarker},
    {OP_DELETE, "OP_DELETE", nullptr, false, &CEditorDoc::UserOpDelete},
    {OP_DELETE_MARKER, "OP_DELETE_MARKER", nullptr, false, &CEditorDoc::UserOpDeleteMarker},
    {OP_VOLUME, "OP_VOLUME", &DialogOf<&CEditorDoc::volumeDialog>, true, &CEditorDoc::UserOpVolume},
    {OP_MIX_PASTE, "OP_MIX_PASTE", &DialogOf<&CEditorDoc::mixPasteDialog>, true, &CEditorDoc::UserOpMixPaste},
    {ID_EDITOR_EDIT_MARKER_PASTE_MIX, "ID_EDITOR_EDIT_MARKER_PASTE_MIX", &DialogOf<&CEditorDoc::mixPasteDialog>, true,
     &CEditorDoc::UserOpMixPasteMarker},
    {OP_FADE, "OP_FADE", &DialogOf<&CEditorDoc::fadeDialog>, true, &CEditorDoc::UserOpFade},
    {OP_MUTE, "OP_MUTE", &DialogOf<&CEditorDoc::muteDialog>, true, &CEditorDoc::UserOpMute},
    {OP_INVERT, "OP_INVERT", &DialogOf<&CEditorDoc::invertDialog>, true, &CEditorDoc::UserOpInvert},
    {OP_REVERSE, "OP_REVERSE", &DialogOf<&CEditorDoc::reverseDialog>, true, &CEditorDoc::UserOpReverse},
    {ID_TOOLS_STRETCH_COMPRESS, "Stretch / Compress", &DialogOf<&CEditorDoc::stretchCompressDialog>, true,
     &CEditorDoc::UserOpStretchCompress},
    {ID_TOOLS_PITCH_SHIFT, "Pitch Shift", &DialogOf<&CEditorDoc::pitchShiftDialog>, true, &CEditorDoc::UserOpPitchShift},
    {ID_EFFECTS_CHORUS, "Chorus", &DialogOf<&CEditorDoc::chorusDialog>, true, &CEditorDoc::UserOpChorus},
    {ID_EFFECTS_FLANGE, "Flange", &DialogOf<&CEditorDoc::flangeDialog>, true, &CEditorDoc::UserOpFlange},
    {ID_EFFECTS_EQUALIZER, "Equalizer", &DialogOf<&CEditorDoc::equalizerDialog>, true, &CEditorDoc::UserOpEqualizer},
    {ID_TOOLS_INSERT_SILENCE, "Insert Silence", &DialogOf<&CEditorDoc::insertSilenceDialog>, true,
     &CEditorDoc::UserOpInsertSilence},
    {OP_SWAP, "OP_SWAP", &DialogOf<&CEditorDoc::swapDialog>, true, &CEditorDoc::UserOpSwap},
    {OP_COPY_CHANNEL, "OP_COPY_CHANNEL", &DialogOf<&CEditorDoc::copyChannelDialog>, true, &CEditorDoc::UserOpCopyChannel},
    {OP_CHANGE_QUALITY, "OP_CHANGE_QUALITY", &DialogOf<&CEditorDoc::changeQualityDialog>, false,
     &CEditorDoc::UserOpChangeQuality},
    {OP_ECHO, "OP_ECHO", &DialogOf<&CEditorDoc::echoDialog>, true, &CEditorDoc::UserOpEcho},
    {OP_REVERB, "OP_REVERB", &DialogOf<&CEditorDoc::reverbDialog>, true, &CEditorDoc::UserOpReverb},
    {OP_MULTI_VOICE, "OP_MULTI_VOICE", &DialogOf<&CEditorDoc::multiVoiceDialog>, true, &CEditorDoc::UserOpMultiVoice},
    {OP_UNDO, "OP_UNDO", nullptr, false, &CEditorDoc::UserOpUndo},
    {OP_REDO, "OP_REDO", nullptr, false, &CEditorDoc::UserOpRedo},
    {OP_HANDLE_RECORD, "OP_HANDLE_RECORD", nullptr, false, &CEditorDoc::RecordPasteInsert},
};

const Operation* FindOperation(int opCode)
{
    for (const Operation& operation : OPERATIONS) {
        if (operation.code == opCode)
            return &operation;
    }
    return nullptr;
}

void ShowResultMessage(int result)
{
    if (result == OEC_OPERATION_FAILED)
        platform::ShowMessageBox("OEC: Operation failed", platform::BoxInformation);
    else if (result == OEC_USER_CANCELLED)
        platform::ShowMessageBox("User cancelled the operation.", platform::BoxInformation);
}

} // namespace

const char* GetOperationName(int opCode)
{
    const Operation* operation = FindOperation(opCode);
    return operation ? operation->name : nullptr;
}

// The document's progress is the application's progress window; tests give
// the document a windowless one.
int CEditorApp::PerformOperation(int opCode, CEditorDoc* doc)
{
    if (!doc)
        return RESULT_CANCELLED;
    const Operation* operation = FindOperation(opCode);
    if (operation && operation->dialog) {
        if (!operation->dialog(*doc, operation->tellsChannels)) {
            SetBusy(0);
            return RESULT_CANCELLED;
        }
    }
    SetBusy(1);
    doc->progress->Begin();
    const int result = operation ? (doc->*(operation->routine))() : opCode;
    // A routine that failed between its undo push and its install.
    doc->TakeBackPendingStores();
    ShowResultMessage(result);
    SetBusy(0);
    if (opCode == OP_UNDO || opCode == OP_REDO)
        doc->blockAlign = int16_t(doc->bitsPerSample / 8 * doc->channels);
    else
        doc->redoCount = 0;
    doc->progress->End();
    // A change of quality, or its undo or redo, gives the document another format.
    if (doc == currentDocument)
        ShowAudioQuality(doc->sampleRate, doc->channels, doc->bitsPerSample);
    // An edit moves the selection; the time fields show it at once.
    if (currentView) {
        currentView->Invalidate();
        currentView->UpdateTimeFields();
    }
    return result;
}
