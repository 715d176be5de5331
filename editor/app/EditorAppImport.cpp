// The import of one file into new documents: decode into an import record,
// check the format, offer to split a long file, then one document per
// piece through File/New, each filled from the record.
#include <cstdio>
#include <string>

#include "AudioFormat.h"
#include "EditorApp.h"
#include "EditorDoc.h"
#include "EditorView.h"
#include "FileChunkCopy.h"
#include "FileFormatTable.h"
#include "SplitImportPath.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"

namespace {

// Written a quarter megabyte at a time, a file's pages are kept in large
// pieces, which makes every later mapping of the work file cheaper. Larger
// writes ask for larger runs of free memory: once the memory freed by
// earlier files had been handed back to the machine that hosts this one,
// megabyte writes took five times as long as quarter-megabyte ones.
constexpr uint32_t PIECE_CHUNK = 1 << 18;

const char* const ENDED_EARLY_TEXT = "The file ended early: the audio up to its end was opened.";

void Show(const std::string& text)
{
    platform::ShowMessageBox(text, platform::BoxInformation);
}

// Where an import failed for want of room, the user learns that the disk
// is full and which folder it was writing to, with the system's reason;
// any other failure has its own messages already.
std::string WithRoomReason(const std::string& text)
{
    const int error = platform::GetLastSystemError();
    if (!IsDiskFullError(error))
        return text;
    return text + "\nThe disk is full: there is no room for the audio in the temp folder " + GetRunTempFolder()
        + "\nSystem Error Msg: " + platform::SystemErrorText(error);
}

// The whole import becomes the work file by a rename onto a name no file
// holds: ext4 writes out every page of a file renamed over another before
// the rename returns (a quarter of a second for an hour of audio), while the
// view waits. The document's empty work file is put back should the rename
// fail, so its clean-up finds the file it expects.
bool MoveImportOntoWorkFile(const char* imported, const char* work)
{
    if (!platform::DeleteFile(work))
        return false;
    if (platform::MoveFile(imported, work))
        return true;
    const int error = platform::GetLastSystemError();
    platform::File::Open(work, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    platform::SetLastSystemError(error);
    return false;
}

} // namespace

int CEditorApp::DecodeByFormat(const FileFormat& format, const char* path, TempAudioFile* record)
{
    switch (format.decoder) {
    case FormatDecoder::Wave: return ImportWAV(path, record);
    case FormatDecoder::Mp3: return ImportMP3(path, record);
    case FormatDecoder::Wma: return ImportWMA(path, record);
    case FormatDecoder::Ogg: return ImportOGG(path, record);
    case FormatDecoder::RawPcm: break;
    }
    return ImportPCM(path, record);
}

// RESULT_OK, or RESULT_FAILED after the message. The size is cut to whole
// frames, so no piece ends inside one.
int CEditorApp::CheckImportFormat(TempAudioFile* record)
{
    if (record->bitsPerSample != 8 && record->bitsPerSample != 16) {
        Show("Invalid format: Audio file is not 8 or 16 bits.");
        return RESULT_FAILED;
    }
    if (record->channels != 1 && record->channels != 2) {
        Show("Invalid format: Audio file is not stereo or mono.");
        return RESULT_FAILED;
    }
    // Nothing may divide by a rate a damaged header left at 0, nor size a
    // buffer from one that claims more than any device plays.
    if (record->sampleRate <= 0) {
        Show("Invalid format: Audio file has no sample rate.");
        return RESULT_FAILED;
    }
    if (!AudioFormat{record->bitsPerSample, record->channels, record->sampleRate}.HasEditableRate()) {
        Show("Invalid format: Audio file's sample rate of " + std::to_string(record->sampleRate) + " Hz is above "
             + std::to_string(MAX_SAMPLE_RATE) + " Hz.");
        return RESULT_FAILED;
    }
    const uint32_t blockAlign = uint32_t(record->channels * record->bitsPerSample / 8);
    record->pcmSize = record->pcmSize / blockAlign * blockAlign;
    return RESULT_OK;
}

int16_t CEditorApp::AskPieceCount(const TempAudioFile& record)
{
    if (!splitSettingsDialog.m_bAskToSplit)
        return 1;
    const double seconds =
        double(record.pcmSize) / (double(record.channels) * double(record.bitsPerSample / 8) * record.sampleRate);
    if (!(seconds > double(splitSettingsDialog.m_nMinutes) * 60.0))
        return 1;
    CSplitOnLoad& dialog = splitOnLoadDialog;
    dialog.m_nDataSize = record.pcmSize;
    dialog.m_nSampleRate = record.sampleRate;
    dialog.m_nBits = record.bitsPerSample;
    dialog.m_nChannels = record.channels;
    dialog.DoModal();
    if (dialog.m_bDontAsk)
        splitSettingsDialog.m_bAskToSplit = 0;
    return dialog.m_bSplit ? dialog.m_nParts : int16_t(1);
}

// The piece's `length` bytes into the work file that `target` has open:
// an import that is one piece whole is renamed into place, as a copy would
// only give the same bytes again; a piece of it is copied.
int CEditorApp::FillWorkFile(platform::File& imported, platform::File& target, TempAudioFile* record,
                             TempAudioFile* work, uint32_t length)
{
    uint64_t size = 0;
    if (length == record->pcmSize && imported.Size(&size) && size == length) {
        if (!target.Close() || !MoveImportOntoWorkFile(record->pcmPath, work->pcmPath))
            return RESULT_FAILED;
        record->pcmSize = 0;
        work->pcmSize = length;
        importProgress->SetPos(length / 100);
        return RESULT_OK;
    }
    uint32_t copied = 0;
    const int copy = CopyFileChunks(imported, target, length, PIECE_CHUNK, importProgress, false, &copied);
    work->pcmSize = copied;
    return copy == RESULT_OK && target.Close() ? RESULT_OK : RESULT_FAILED;
}

// One document filled with `length` bytes of the import from `offset`:
// RESULT_OK, or RESULT_FAILED after the message.
int CEditorApp::MakePiece(const char* source, const char* documentPath, platform::File& imported,
                          TempAudioFile& record, uint32_t offset, uint32_t length)
{
    SetBusy(0);
    pendingPath = documentPath;
    OpenDocumentFile(nullptr);
    pendingPath.clear();
    SetBusy(1);
    CEditorDoc* doc = GetCurrentDoc();
    if (!doc) {
        Show("CreatePCMVersionOfFile - Doc pointer is NULL");
        return RESULT_FAILED;
    }
    platform::File target =
        platform::File::Open(doc->workFile.pcmPath, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    if (!target.IsOpen() || !imported.Seek(offset)) {
        Show("Split target file is NULL");
        return RESULT_FAILED;
    }
    TempAudioFile& work = doc->workFile;
    work.pcmSize = 0;
    work.peakSize = 0;
    work.channels = record.channels;
    work.bitsPerSample = record.bitsPerSample;
    work.sampleRate = record.sampleRate;
    importProgress->SetRange(length / 100);
    importProgress->SetMessage("Creating a working version of the audio...", 1);
    platform::SetLastSystemError(0);
    if (FillWorkFile(imported, target, &record, &work, length) != RESULT_OK) {
        Show(WithRoomReason(std::string("Failed to copy to working file ") + work.pcmPath));
        return RESULT_FAILED;
    }
    const OpenOutcome opened = doc->OnOpenDocument(documentPath, &work);
    SetBusy(1);
    importProgress->SetPos(0);
    if (opened != OpenOutcome::Opened)
        return RESULT_FAILED;
    ReadPieceTags(source, doc);
    if (currentView) {
        SetBusy(0);
        // Its times at once: a view refreshes them in its paint only while
        // it has the keyboard, which a file opened at start does not have.
        currentView->UpdateTimeFields();
        currentView->Invalidate();
        SetBusy(1);
    }
    return RESULT_OK;
}

// Each tag editor reads its own kind and brings the other two lists in line.
void CEditorApp::ReadPieceTags(const char* source, CEditorDoc* doc)
{
    switch (FileFormatTable::ForPath(source).tags) {
    case FormatTags::OggComments: ReadOGGComments(source, &doc->oggInfoDialog); break;
    case FormatTags::Id3: doc->mp3InfoDialog.ReadTags(source); break;
    case FormatTags::WmaAttributes: doc->wmaInfoDialog.ReadTags(source); break;
    case FormatTags::None: break;
    }
}

void CEditorApp::RecordRecentImport(const char* path)
{
    std::snprintf(recentImports[recentImportNext], MAX_PATH_CHARS, "%s", path);
    if (recentImportCount < RECENT_IMPORTS)
        ++recentImportCount;
    recentImportNext = (recentImportNext + 1) % RECENT_IMPORTS;
}

// The end of every import, good or not: no record, busy state or pending
// import stays behind.
void CEditorApp::EndImport(TempAudioFile* record)
{
    if (record)
        CleanupTempAudioFile(record, 0);
    SetBusy(0);
    pendingImport = 0;
    importProgress->End();
}

int CEditorApp::CreatePCMVersionOfFile(const char* path)
{
    SetBusy(1);
    importProgress->Begin();
    importEndedEarly = false;
    const FileFormat& format = FileFormatTable::ForPath(path);
    TempAudioFile record;
    char stem[64];
    std::snprintf(stem, sizeof stem, "import_%d", int(documentsCreated));
    if (SetupTempAudioFile(&record, stem) != RESULT_OK) {
        Show("Failed to setup import file");
        EndImport(nullptr);
        return 0;
    }
    platform::SetLastSystemError(0);
    const int decoded = DecodeByFormat(format, path, &record);
    if (decoded != RESULT_OK) {
        if (decoded != RESULT_CANCELLED)
            Show(WithRoomReason(format.importFailure));
        EndImport(&record);
        return 0;
    }
    importProgress->DisableCancel();
    if (CheckImportFormat(&record) != RESULT_OK) {
        EndImport(&record);
        return 0;
    }
    pendingImport = 1;
    pendingChannels = record.channels;
    pendingSampleRate = record.sampleRate;
    pendingBits = record.bitsPerSample;
    const int16_t pieces = AskPieceCount(record);
    if (pieces <= 0) {
        Show("Split count is zero");
        EndImport(&record);
        return 0;
    }
    const uint32_t blockAlign = uint32_t(record.channels * record.bitsPerSample / 8);
    const uint32_t pieceSize = record.pcmSize / uint32_t(pieces) / blockAlign * blockAlign;
    const uint32_t remainder = record.pcmSize - uint32_t(pieces) * pieceSize;
    platform::File imported =
        platform::File::Open(record.pcmPath, platform::FileAccess::Read, platform::FileCreation::OpenExisting);
    if (!imported.IsOpen()) {
        Show("Imported file pointer is NULL");
        EndImport(&record);
        return 0;
    }
    // The last piece is made first and takes the remainder.
    for (int i = 0; i < pieces; ++i) {
        const int piece = pieces - i;
        const std::string documentPath = pieces > 1 ? SplitImportPath(path, piece) : std::string(path);
        const uint32_t length = pieceSize + (i == 0 ? remainder : 0);
        if (MakePiece(path, documentPath.c_str(), imported, record, uint32_t(piece - 1) * pieceSize, length)
            != RESULT_OK) {
            imported.Close();
            EndImport(&record);
            return 0;
        }
    }
    imported.Close();
    const int32_t rate = record.sampleRate;
    const int16_t channels = record.channels;
    const int16_t bits = record.bitsPerSample;
    EndImport(&record);
    RecordRecentImport(path);
    ++importsOpened;
    ShowAudioQuality(rate, channels, bits);
    if (importEndedEarly)
        Show(ENDED_EARLY_TEXT);
    return 1;
}
