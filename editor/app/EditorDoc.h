#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "AudioFileSwap.h"
#include "DocumentPositions.h"
#include "ChangeQualityDialog.h"
#include "ChorusDialog.h"
#include "CopyChannelDialog.h"
#include "EchoDialog.h"
#include "EqualizerDialog.h"
#include "FadeDialog.h"
#include "FlangeDialog.h"
#include "FXDialog.h"
#include "InsertSilenceDialog.h"
#include "InvertDialog.h"
#include "MixPasteDialog.h"
#include "MultiVoiceDialog.h"
#include "MuteDialog.h"
#include "PitchShiftDialog.h"
#include "ReverbDialog.h"
#include "ReverseDialog.h"
#include "SineWaveDialog.h"
#include "StretchCompressDialog.h"
#include "SwapDialog.h"
#include "VolumeDialog.h"
#include "MP3Dialog.h"
#include "MP3InfoDialog.h"
#include "OGGEncode.h"
#include "OGGInfoDialog.h"
#include "OpenOutcome.h"
#include "WMADialog.h"
#include "WMAInfoDialog.h"
#include "OperationCodes.h"
#include "RingPush.h"
#include "TempAudioFile.h"
#include "UndoEntry.h"
#include "platform/Document.h"
#include "platform/EncodeTypes.h"
#include "platform/Mp3Encoder.h"
#include "platform/OggVorbisEncoder.h"
#include "platform/WmaEncoder.h"

class OperationProgress;
namespace platform {
class File;
}

// One open audio file, or one new empty recording target, per document
// window. It owns the working copy of the audio, four undo and four redo
// entries, the format, every position the user sees or edits (in the byte
// and the peak domain, DocumentPositions) and one instance of each tool and
// effect dialog, so that each document keeps its own settings.
//
// Every edit is file to file: a primitive builds a new PCM and peak file in
// one of the application's scratch records, and DocFinalize installs it as
// the working file. Audio reaches the document only through the import and
// leaves it only through the writers.
//
// The document is where the core meets the windows: it holds the dialogs
// by name. Its units: EditorDoc.cpp (lifecycle), EditorDocPrimitives.cpp,
// EditorDocFinalize.cpp, EditorDocUndo.cpp, EditorDocClipboard.cpp (cut,
// copy, delete, paste and the recording insert), EditorDocPending.cpp (the
// routines of operations whose code comes later).
class CEditorDoc : public platform::CDocument, public DocumentPositions {
public:
    CEditorDoc();
    ~CEditorDoc() override;

    // File/New and every document the import makes: the format comes from
    // the pending import or from the new-audio dialog.
    bool OnNewDocument() override;
    // An open by path (recent files, command line, dropped file) imports the
    // file into new documents of its own and is itself always discarded.
    bool OnOpenDocument(const char* path) override;
    // Installs the work file the import has filled.
    OpenOutcome OnOpenDocument(const char* path, TempAudioFile* record);
    void OnCloseDocument() override;
    // "Yes" to the question about unsaved changes saves through SaveDocument.
    bool DoFileSave() override;

    // The work, undo and redo files: 1, or 0 after the first failure's message.
    int SetupDocTempFiles();
    int CleanupDocTempFiles();
    OperationResult DrawNewPeak();
    // True when the work file and the undo and redo files were set up.
    bool HasTempFiles() const { return tempFilesReady; }

    // Editing primitives: each builds `target` from the working file (and a
    // source) in both domains. RESULT_OK, RESULT_CANCELLED (the target is
    // left half written and mapped; the caller deletes it) or RESULT_FAILED
    // after a message. Ranges are cut to the data the files hold.
    int DocOpExtract(TempAudioFile* target, uint32_t first, uint32_t last, uint32_t peakFirst, uint32_t peakLast);
    int DocOpCut(TempAudioFile* target, uint32_t first, uint32_t last, uint32_t peakFirst, uint32_t peakLast);
    int DocOpInsert(TempAudioFile* source, TempAudioFile* target, uint32_t position, uint32_t peakPosition);
    int DocOpOverwrite(TempAudioFile* source, TempAudioFile* target, uint32_t position, uint32_t peakPosition,
                       int32_t pastEnd);
    // OEC_OPERATION_FAILED instead of RESULT_FAILED when the target cannot be mapped.
    int DocOpCopySourceDest(TempAudioFile* source, TempAudioFile* target, uint32_t first, uint32_t last,
                            uint32_t peakFirst, uint32_t peakLast);

    // Installs `result` as the working file (type OP_CUT, OP_PASTE_INSERT,
    // OP_PASTE_OVER or OP_REPLACE) and brings positions and markers in line.
    // A failed install leaves the document as it was and takes back the
    // ring pushes made for it; after a good one they stand. RESULT_OK, or
    // RESULT_FAILED after a message (also when the peaks could not be
    // rebuilt: the new data is then in place, its positions set).
    int DocFinalize(int type, TempAudioFile* result, uint32_t first, uint32_t last, uint32_t peakFirst,
                    uint32_t peakLast);
    int ClipboardStore(TempAudioFile* source, int16_t bits, int16_t channelCount, int32_t rate);

    // Ring pushes, revocable until the next install (see RingPush).
    int UndoStore(int opCode, TempAudioFile* file, uint32_t startByte, uint32_t endByte, uint32_t startPeak,
                  uint32_t endPeak, int32_t pastEnd);
    int RedoStore(int opCode, TempAudioFile* file, uint32_t startByte, uint32_t endByte, uint32_t startPeak,
                  uint32_t endPeak, int32_t pastEnd);
    // Takes back the pushes no install has confirmed; for a routine that
    // fails between its push and its install.
    void TakeBackPendingStores();
    OperationResult UserOpUndo();
    OperationResult UserOpRedo();

    // The clipboard edits, each on the selection or between the markers, and
    // the insertion of a finished recording (held in tempA). The clipboard
    // is the application's clipFile, in its own format: a paste into a
    // document of another format converts a copy first. RESULT_OK,
    // RESULT_CANCELLED, RESULT_FAILED or a failing conversion's result; a
    // failure before the install leaves the document, its rings and the
    // clipboard as they were, and every way out empties and unmaps the
    // scratch records (a clean-up that fails says so and fails the edit).
    OperationResult UserOpCut();
    OperationResult UserOpCutMarker();
    OperationResult UserOpDelete();
    OperationResult UserOpDeleteMarker();
    OperationResult UserOpCopy();
    OperationResult UserOpCopyMarker();
    OperationResult UserOpPasteInsert();
    OperationResult UserOpPasteInsertMarker();
    OperationResult UserOpPasteOver();
    OperationResult UserOpPasteOverMarker();
    OperationResult RecordPasteInsert();

    // Routines the dispatcher runs whose work comes with later parts of the
    // program; until then each reports that the operation failed.
    OperationResult ImportWAV();
    OperationResult ImportMP3();
    OperationResult ImportWMA();
    OperationResult ImportOGG();
    OperationResult ImportPCM();
    OperationResult UserOpVolume();
    OperationResult UserOpMixPaste();
    OperationResult UserOpMixPasteMarker();
    OperationResult UserOpFade();
    OperationResult UserOpMute();
    OperationResult UserOpInvert();
    OperationResult UserOpReverse();
    OperationResult UserOpStretchCompress();
    OperationResult UserOpPitchShift();
    OperationResult UserOpChorus();
    OperationResult UserOpFlange();
    OperationResult UserOpEqualizer();
    OperationResult UserOpInsertSilence();
    OperationResult UserOpSwap();
    OperationResult UserOpCopyChannel();
    OperationResult UserOpChangeQuality();
    OperationResult UserOpEcho();
    OperationResult UserOpReverb();
    OperationResult UserOpMultiVoice();
    OperationResult UserOpSineWave();
    // The tools that make a whole new work file, of any length or format:
    // the dialog writes it into tempB, the old file goes to the undo ring as
    // a replace. `extraRange` adds to the first progress range the bytes the
    // tool makes beyond the data it reads (silence it inserts).
    OperationResult WholeFileTool(const char* routine, const char* text, CFXDialog& dialog, uint64_t extraRange = 0);
    // The same with the tool's run given alone (a dialog of another kind).
    OperationResult WholeFileTool(const char* routine, const char* text,
                                  const std::function<int(OperationProgress*)>& perform, uint64_t extraRange = 0);

    // The writers (EditorDocWrite.cpp): the working data to documentPath.
    // RESULT_OK, RESULT_CANCELLED or RESULT_FAILED after a message; the old
    // file stays as it was unless the result is RESULT_OK.
    OperationResult WriteWAV();
    OperationResult WritePCM();
    // The encoded exports (EditorDocEncode.cpp), with the settings below.
    OperationResult WriteMP3();
    OperationResult WriteWMA();
    OperationResult WriteOGG();
    // Runs the writer of documentPath's format through the dispatcher and
    // clears the modified flag when it wrote the file; without a path, Save As.
    int SaveDocument();
    // Asks for a path and format, then saves there. RESULT_OK also when the
    // user cancels the dialog (the document then stays modified); the path
    // and title change only when the file was written.
    int SaveDocumentAs();

    OperationProgress* progress = nullptr;
    TempAudioFile workFile;
    TempAudioFile* clipFile = nullptr;
    TempAudioFile* tempA = nullptr;
    TempAudioFile* tempB = nullptr;
    TempAudioFile* tempC = nullptr;
    TempAudioFile* tempD = nullptr;
    UndoEntry undoRing[UNDO_SLOTS];
    int16_t undoCount = 0;
    int16_t undoTop = 0;
    UndoEntry redoRing[UNDO_SLOTS];
    int16_t redoCount = 0;
    int16_t redoTop = 0;
    int16_t channels = 0;
    int16_t bitsPerSample = 0;
    int32_t sampleRate = 0;
    int32_t bytesPerSecond = 0;
    char documentPath[MAX_PATH_CHARS] = {};
    int16_t selectionStartPixel = 0;
    int16_t selectionEndPixel = 0;
    int16_t anchorPixel = 0;
    int16_t previousStartPixel = 0;
    int16_t previousEndPixel = 0;
    int32_t buttonDown = 0;
    int32_t dragInProgress = 0;
    int32_t cursorShown = 0;
    int32_t replaceBand = 0;
    int16_t blockAlign = 0;
    int32_t hasAudio = 0;

    // The tool and effect dialogs, in the order they are made; each is the
    // plain parameter dialog until its tool brings its own class.
    CStretchCompressDialog stretchCompressDialog;
    CPitchShiftDialog pitchShiftDialog;
    CChorusDialog chorusDialog;
    CFlangeDialog flangeDialog;
    CEqualizerDialog equalizerDialog;
    CVolumeDialog volumeDialog;
    CFadeDialog fadeDialog;
    CMuteDialog muteDialog;
    CInvertDialog invertDialog;
    CReverseDialog reverseDialog;
    CSwapDialog swapDialog;
    CCopyChannelDialog copyChannelDialog;
    CChangeQualityDialog changeQualityDialog;
    CMixPasteDialog mixPasteDialog;
    CEchoDialog echoDialog;
    CReverbDialog reverbDialog;
    CMultiVoiceDialog multiVoiceDialog;
    CInsertSilenceDialog insertSilenceDialog;
    CSineWaveDialog sineWaveDialog;
    // The encoded exports' settings, kept from one save to the next.
    CMP3Dialog mp3Dialog;
    CWMADialog wmaDialog;
    COGGEncode oggEncode;
    // The tag editors, each with its list: the Vorbis comments, the ID3
    // tags and the WMA attributes, kept in line with each other.
    COGGInfoDialog oggInfoDialog;
    CMP3InfoDialog mp3InfoDialog;
    CWMAInfoDialog wmaInfoDialog;

    // 1 only on the throw-away document of an open by path.
    int32_t openedThroughLibrary = 0;
    // Installs made so far; an undo or redo whose install went through
    // takes its entry off even when the peak rebuild after it failed.
    uint32_t installs = 0;

private:
    // `length` bytes of an open file from `at`.
    struct Piece {
        platform::FileHandle file;
        uint32_t at;
        uint32_t length;
    };
    struct PrimitiveTexts {
        const char* open;  // with the target's PCM path
        const char* close;
    };
    int WritePieces(TempAudioFile* target, std::initializer_list<Piece> pcm, std::initializer_list<Piece> peaks,
                    const PrimitiveTexts& texts, int openFailure);
    bool SourceReadable(TempAudioFile* source);
    // The title of a document that stands for `path`: its file name.
    void TakeTitleOf(const char* path);
    void TakeDocumentFormat(TempAudioFile* target) const;

    struct WriterTexts {
        const char* createFailure;
        const char* tempFailure;   // with the temp path
        const char* targetFailure; // with the target
        const char* moveFailure;   // with the target and the temp path
        const char* progressMessage;
    };
    OperationResult WriteBuiltIn(const WriterTexts& texts, bool waveHeader);
    int WriteWaveHeader(platform::File* temp);
    int WritePadByte(platform::File* temp);
    int WriteWorkingData(platform::File* temp);
    int MoveOverTarget(const WriterTexts& texts, const char* tempPath);
    using EncoderCall = std::function<platform::EncodeOutcome(const platform::PcmInput&, const platform::EncodeProgress&)>;
    void AnnounceEncode(const char* message);
    // Shows the export's settings; RESULT_CANCELLED when the user did not
    // confirm them, else the encoder's outcome as a result, a failure shown
    // with its system error.
    OperationResult RunEncoder(CExportDialog& settings, const EncoderCall& encode);

    int KeepPeaksSound();
    void UpdatePositions(int type, const TempAudioFile& before, uint32_t first, uint32_t last, uint32_t peakFirst,
                         uint32_t peakLast);
    void ApplyFirstDataRule();
    void ClampView();

    // Runs the steps of an undo or redo in order; the first that fails
    // takes back the ring pushes no install confirmed and empties the
    // scratch records A and B.
    int RunSteps(const char* routine, std::initializer_list<std::function<int()>> steps);
    int CleanupScratch(const char* routine, TempAudioFile* scratch, char letter);
    bool SpansWorkFile(uint32_t first, uint32_t last, uint32_t peakFirst, uint32_t peakLast) const;
    int UndoEntryData(const OpRecord& record, TempAudioFile* file);
    void PutBackPositions(const DocumentPositions& saved);
    int RedoEntryData(const OpRecord& record, TempAudioFile* file);
    void ConfirmPendingStores();

    // Cut, copy, delete and paste (EditorDocClipboard.cpp). A range in both
    // domains: [first, last) and [peakFirst, peakLast); a paste position is
    // its start.
    struct EditRange {
        uint32_t first;
        uint32_t last;
        uint32_t peakFirst;
        uint32_t peakLast;
    };
    struct Scratch {
        TempAudioFile* file;
        char letter;
    };
    EditRange SelectionRange() const;
    EditRange MarkerRange() const;
    OperationResult RemoveRange(const char* routine, const EditRange& range, bool toClipboard);
    OperationResult CopyRange(const EditRange& range);
    int PasteSource(TempAudioFile** source);
    OperationResult PasteInsertAt(const EditRange& at);
    int InsertSource(TempAudioFile* source, const EditRange& at);
    OperationResult PasteOverAt(const EditRange& at);
    // Takes back a push no install confirmed when the edit failed, and
    // empties the scratch records the edit used on every way out.
    OperationResult FinishEdit(const char* routine, int result, std::initializer_list<Scratch> scratch);
    // The tools that rewrite the Apply To range in place (EditorDocTools.cpp).
    EditRange ScopeRange(int scope, const TempAudioFile& result) const;
    OperationResult RegionTool(const char* routine, const char* text, CFXDialog& dialog);
    // Every tool and effect dialog the document holds.
    std::vector<CFXDialog*> ToolDialogs();
    bool CoversWholeData(const EditRange& range, const TempAudioFile& output) const;
    int InstallOverWholeData(const EditRange& range);
    int InstallOverWholeData(int type, const EditRange& replaced, const EditRange& installed);
    // Mix paste from the selection start or the begin marker (EditorDocMixPaste.cpp).
    OperationResult MixPasteAt(bool atMarker);
    // Writes the mix in tempB over the covered range and keeps its undo entry.
    OperationResult StoreMix(const EditRange& covered, int32_t pastEnd);

    RingPush pendingUndo;
    RingPush pendingRedo;
    bool tempFilesReady = false;
};
