// The operation dispatcher: every change to a document, every save through
// an encoder and the insertion of a recording run through PerformOperation.
#include <iterator>

#include "EditorApp.h"
#include "EditorDoc.h"
#include "EditorView.h"
#include "OperationCodes.h"
#include "ToolRow.h"
#include "platform/MessageBox.h"

namespace {

// Shows the tool's dialog, of whatever class, told the document's channel
// count when the row says so, and answers its perform flag: the modal
// result never says whether the tool runs.
template <auto member>
bool DialogOf(CEditorDoc& doc, bool tellsChannels)
{
    // The dialog is a member of the document and is taken by reference, so what the user enters
    // stays in the document after this returns. Naming the member as a template argument makes
    // each instance a plain function whose address fits a tool row.
    auto& dialog = doc.*member;
    // Resolved for each dialog class at compile time: a class without m_nChannels still compiles
    // here, and its row's flag then has no effect.
    if constexpr (requires { dialog.m_nChannels; }) {
        if (tellsChannels)
            dialog.m_nChannels = doc.channels;
    }
    dialog.DoModal();
    // False makes PerformOperation stop with RESULT_CANCELLED before the tool's routine is
    // reached.
    return dialog.m_bPerform != 0;
}

// The operations without a parameter dialog.
struct Operation {
    // Must not repeat a code in TOOLS: the dispatcher looks there first, so a row here with the
    // same code would never run.
    int code;
    // What GetOperationName answers for the code, a literal that lives as long as the program.
    const char* name;
    // Takes no arguments, so whatever the routine needs must already be in the document when it is
    // dispatched.
    OperationResult (CEditorDoc::*routine)();
};

// Searched from the top, and the first match wins. A row here is enough for PerformOperation to
// run a new operation that asks nothing first, and for GetOperationName to name it.
const Operation OPERATIONS[] = {
    {OP_IMPORT_WAV, "OP_IMPORT_WAV", &CEditorDoc::ImportWAV},
    {OP_IMPORT_MP3, "OP_IMPORT_MP3", &CEditorDoc::ImportMP3},
    {OP_IMPORT_WMA, "OP_IMPORT_WMA", &CEditorDoc::ImportWMA},
    {OP_IMPORT_OGG, "OP_IMPORT_OGG", &CEditorDoc::ImportOGG},
    {OP_IMPORT_PCM, "OP_IMPORT_PCM", &CEditorDoc::ImportPCM},
    {OP_DRAW_NEW_PEAK, "OP_DRAW_NEW_PEAK", &CEditorDoc::DrawNewPeak},
    {WRITE_WAV_FILE, "WRITE_WAV_FILE", &CEditorDoc::WriteWAV},
    {WRITE_MP3_FILE, "WRITE_MP3_FILE", &CEditorDoc::WriteMP3},
    {WRITE_WMA_FILE, "WRITE_WMA_FILE", &CEditorDoc::WriteWMA},
    {WRITE_OGG_FILE, "WRITE_OGG_FILE", &CEditorDoc::WriteOGG},
    {WRITE_PCM_FILE, "WRITE_PCM_FILE", &CEditorDoc::WritePCM},
    {OP_COPY, "OP_COPY", &CEditorDoc::UserOpCopy},
    {OP_COPY_MARKER, "OP_COPY_MARKER", &CEditorDoc::UserOpCopyMarker},
    {OP_CUT, "OP_CUT", &CEditorDoc::UserOpCut},
    {OP_CUT_MARKER, "OP_CUT_MARKER", &CEditorDoc::UserOpCutMarker},
    {OP_PASTE_INSERT, "OP_PASTE_INSERT", &CEditorDoc::UserOpPasteInsert},
    {OP_PASTE_INSERT_MARKER, "OP_PASTE_INSERT_MARKER", &CEditorDoc::UserOpPasteInsertMarker},
    {OP_PASTE_OVER, "OP_PASTE_OVER", &CEditorDoc::UserOpPasteOver},
    {OP_PASTE_OVER_MARKER, "OP_PASTE_OVER_MARKER", &CEditorDoc::UserOpPasteOverMarker},
    {OP_DELETE, "OP_DELETE", &CEditorDoc::UserOpDelete},
    {OP_DELETE_MARKER, "OP_DELETE_MARKER", &CEditorDoc::UserOpDeleteMarker},
    {OP_UNDO, "OP_UNDO", &CEditorDoc::UserOpUndo},
    {OP_REDO, "OP_REDO", &CEditorDoc::UserOpRedo},
    {OP_HANDLE_RECORD, "OP_HANDLE_RECORD", &CEditorDoc::RecordPasteInsert},
};

// These texts also act as the switch: a row that carries one is refused for a document with a
// single channel, while a row with nullptr there accepts any channel count.
constexpr const char* NO_STEREO_SWAP = "Sorry, file must be stereo to swap channels.";
constexpr const char* NO_STEREO_COPY = "Sorry, file must be stereo to copy a channel.";
constexpr const char* NO_PITCH_FILE =
    "Please select 'Open' from the 'File' pulldown menu to choose a file to perform the pitch shift effect on.";

// One row per tool. The sine-wave tool has none: the code of its case does
// not fit an operation code, so nothing reaches CEditorDoc::UserOpSineWave
// or its dialog. Mix paste starts from the Edit menu, whose commands check
// the clipboard themselves.
const ToolRow TOOLS[] = {
    {OP_VOLUME, "OP_VOLUME", &CEditorDoc::UserOpVolume, &DialogOf<&CEditorDoc::volumeDialog>, true,
     {"OnToolsVolume", "Please select an audio file to adjust volume on.", nullptr}},
    {OP_MIX_PASTE, "OP_MIX_PASTE", &CEditorDoc::UserOpMixPaste, &DialogOf<&CEditorDoc::mixPasteDialog>, true, {}},
    {ID_EDITOR_EDIT_MARKER_PASTE_MIX, "ID_EDITOR_EDIT_MARKER_PASTE_MIX", &CEditorDoc::UserOpMixPasteMarker,
     &DialogOf<&CEditorDoc::mixPasteDialog>, true, {}},
    {OP_FADE, "OP_FADE", &CEditorDoc::UserOpFade, &DialogOf<&CEditorDoc::fadeDialog>, true,
     {"OnToolsFade", "Please select an audio file to fade volume on.", nullptr}},
    {OP_MUTE, "OP_MUTE", &CEditorDoc::UserOpMute, &DialogOf<&CEditorDoc::muteDialog>, true,
     {"OnToolsMute", "Please select an audio file to mute volume on.", nullptr}},
    {OP_INVERT, "OP_INVERT", &CEditorDoc::UserOpInvert, &DialogOf<&CEditorDoc::invertDialog>, true,
     {"OnToolsInvert", "Please select an audio file to perform an invert audio operation on.", nullptr}},
    {OP_REVERSE, "OP_REVERSE", &CEditorDoc::UserOpReverse, &DialogOf<&CEditorDoc::reverseDialog>, true,
     {"OnToolsReverse", "Please select an audio file to reverse audio on.", nullptr}},
    {ID_TOOLS_STRETCH_COMPRESS, "Stretch / Compress", &CEditorDoc::UserOpStretchCompress,
     &DialogOf<&CEditorDoc::stretchCompressDialog>, true,
     {"OnToolsStretchCompress", "Please select an audio file to stretch/compress.", nullptr}},
    {ID_TOOLS_PITCH_SHIFT, "Pitch Shift", &CEditorDoc::UserOpPitchShift, &DialogOf<&CEditorDoc::pitchShiftDialog>, true,
     {"OnToolsPitchShift", NO_PITCH_FILE, nullptr}},
    {ID_EFFECTS_CHORUS, "Chorus", &CEditorDoc::UserOpChorus, &DialogOf<&CEditorDoc::chorusDialog>, true,
     {"OnToolsChorusNew", "Please select an audio file to perform the chorus effect on.", nullptr}},
    {ID_EFFECTS_FLANGE, "Flange", &CEditorDoc::UserOpFlange, &DialogOf<&CEditorDoc::flangeDialog>, true,
     {"OnToolsFlange", "Please select an audio file to perform the flange effect on.", nullptr}},
    {ID_EFFECTS_EQUALIZER, "Equalizer", &CEditorDoc::UserOpEqualizer, &DialogOf<&CEditorDoc::equalizerDialog>, true,
     {"OnToolsEqualizer", "Please select an audio file to perform the equalizer effect on.", nullptr}},
    {ID_TOOLS_INSERT_SILENCE, "Insert Silence", &CEditorDoc::UserOpInsertSilence,
     &DialogOf<&CEditorDoc::insertSilenceDialog>, true,
     {"OnToolsInsertSilence", "Please open an audio file first.  Select 'Open' from the 'File' pulldown menu.",
      nullptr}},
    {OP_SWAP, "OP_SWAP", &CEditorDoc::UserOpSwap, &DialogOf<&CEditorDoc::swapDialog>, true,
     {"OnToolsSwap", "Please select an audio file to swap channels on.", NO_STEREO_SWAP}},
    {OP_COPY_CHANNEL, "OP_COPY_CHANNEL", &CEditorDoc::UserOpCopyChannel, &DialogOf<&CEditorDoc::copyChannelDialog>,
     true, {"OnToolsCopyChannel", "Please select an audio file to copy channels on.", NO_STEREO_COPY}},
    {OP_CHANGE_QUALITY, "OP_CHANGE_QUALITY", &CEditorDoc::UserOpChangeQuality,
     &DialogOf<&CEditorDoc::changeQualityDialog>, false,
     {"OnToolsChangeQuality", "Please select an audio file to change quality on.", nullptr}},
    {OP_ECHO, "OP_ECHO", &CEditorDoc::UserOpEcho, &DialogOf<&CEditorDoc::echoDialog>, true,
     {"OnToolsEcho", "Please select an audio file to apply echo effect to.", nullptr}},
    {OP_REVERB, "OP_REVERB", &CEditorDoc::UserOpReverb, &DialogOf<&CEditorDoc::reverbDialog>, true,
     {"OnToolsReverb", "Please select an audio file to perform reverb effect on.", nullptr}},
    {OP_MULTI_VOICE, "OP_MULTI_VOICE", &CEditorDoc::UserOpMultiVoice, &DialogOf<&CEditorDoc::multiVoiceDialog>, true,
     {"OnToolsMultiVoice", "Please select an audio file to perform multi voice effect on.", nullptr}},
};

// Null means the code has no row in OPERATIONS. That is also the answer for a tool's code, so
// callers try FindToolRow first.
const Operation* FindOperation(int opCode)
{
    for (const Operation& operation : OPERATIONS) {
        if (operation.code == opCode)
            return &operation;
    }
    return nullptr;
}

// Speaks for two results only; every other value ends without a message.
void ShowResultMessage(int result)
{
    if (result == OEC_OPERATION_FAILED)
        platform::ShowMessageBox("OEC: Operation failed", platform::BoxInformation);
    else if (result == OEC_USER_CANCELLED)
        platform::ShowMessageBox("User cancelled the operation.", platform::BoxInformation);
}

} // namespace

// Outside the unnamed namespace because RunToolCommand needs the row's texts before the dispatcher
// needs its dialog and runner. The pointer leads into a constant table, so it stays valid and must
// not be freed. Null is the normal answer for an operation without a dialog, such as OP_COPY.
const ToolRow* FindToolRow(int opCode)
{
    for (const ToolRow& tool : TOOLS) {
        if (tool.code == opCode)
            return &tool;
    }
    return nullptr;
}

// Looks in the tables in the same order as PerformOperation, so the name belongs to the row that
// would run. A code in neither gives null, which a caller must check before printing it.
const char* GetOperationName(int opCode)
{
    if (const ToolRow* tool = FindToolRow(opCode))
        return tool->name;
    const Operation* operation = FindOperation(opCode);
    return operation ? operation->name : nullptr;
}

// The document's progress is the application's progress window; tests give
// the document a windowless one.
int CEditorApp::PerformOperation(int opCode, CEditorDoc* doc)
{
    // Checked before anything else, since every later step works on the document or its progress.
    if (!doc)
        return RESULT_CANCELLED;
    const ToolRow* tool = FindToolRow(opCode);
    if (tool) {
        // The dialog comes before the progress begins and before the redo steps are dropped. A
        // user who closes it without performing therefore loses nothing: with a redoCount of 2, a
        // cancelled OP_FADE leaves it at 2.
        if (!tool->dialog(*doc, tool->tellsChannels)) {
            SetBusy(0);
            return RESULT_CANCELLED;
        }
    }
    // There is no early return below this line, which keeps the busy state and the progress paired
    // with their ends. A new way out would have to undo both.
    SetBusy(1);
    doc->progress->Begin();
    const Operation* operation = tool ? nullptr : FindOperation(opCode);
    // A tool's runner and a plain operation's routine have the same signature, so one call below
    // serves both tables.
    OperationResult (CEditorDoc::*routine)() = tool ? tool->runner : operation ? operation->routine : nullptr;
    // A code found in neither table runs nothing and comes back as the result itself; the steps
    // below still follow.
    const int result = routine ? (doc->*routine)() : opCode;
    // A routine that failed between its undo push and its install.
    doc->TakeBackPendingStores();
    // Comes after the stores are taken back, so the document is already settled while a message is
    // on the screen.
    ShowResultMessage(result);
    SetBusy(0);
    // Undo and redo can restore another sample format, so the block size is worked out again from
    // the restored fields: 16 bits in stereo give 16 / 8 * 2 = 4 bytes, 8 bits in mono give 1.
    // They also leave redoCount to their own routines. After any other operation it becomes 0,
    // whatever the result was.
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
        // Done after a failure too, and for the current view even when doc is not the current
        // document.
        currentView->Invalidate();
        currentView->UpdateTimeFields();
    }
    return result;
}
