// The two built-in writers and Save. A writer never writes the target
// directly: the whole file is made in the run temp folder first and only
// then renamed over the target, so a failure or a cancel on the way leaves
// the old file as it was.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "EditorApp.h"
#include "EditorDoc.h"
#include "FileFormatTable.h"
#include "OperationProgress.h"
#include "TempAudioFileText.h"
#include "platform/File.h"
#include "platform/FileReplacement.h"
#include "platform/LastError.h"

namespace {

constexpr uint32_t BYTE_CHUNK = 8124;
constexpr uint32_t WORD_CHUNK = 16384;
constexpr uint32_t CHUNKS_PER_BLOCK = 64;

void PutU16(uint8_t* at, uint32_t value)
{
    at[0] = uint8_t(value);
    at[1] = uint8_t(value >> 8);
}

void PutU32(uint8_t* at, uint32_t value)
{
    PutU16(at, value & 0xFFFF);
    PutU16(at + 2, value >> 16);
}

// Emptied before it goes, so that a delete that fails leaves no copy of the
// audio behind; the system error of the failure being reported is kept.
void DiscardTemp(const std::string& path)
{
    const int error = platform::GetLastSystemError();
    platform::File::Open(path, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    platform::DeleteFile(path);
    platform::SetLastSystemError(error);
}

// The reports of a block just written, as if each of its chunks had gone out
// on its own: a position at the end of every whole chunk (and, with
// `shortLast`, of a shorter last one) and a cancel check after every chunk.
int ReportChunks(OperationProgress* progress, uint32_t from, uint32_t to, uint32_t chunk, bool shortLast)
{
    for (uint64_t done = from; done < to;) {
        done = std::min<uint64_t>(done + chunk, to);
        if (shortLast || done % chunk == 0)
            progress->SetPos(uint32_t(done / 100));
        if (progress->m_bCancel)
            return RESULT_CANCELLED;
    }
    return RESULT_OK;
}

int WriterFor(const char* path)
{
    return FileFormatTable::ForPath(path).writer;
}

} // namespace

OperationResult CEditorDoc::WriteWAV()
{
    static const WriterTexts texts{"CEditorDoc::WriteWAV: Failed to create temp file",
                                   "WriteWaveFile: Unable to write to temp file %s",
                                   "WriteWaveFile: Unable to write to wave file %s",
                                   "WriteWaveFile: Failed to move newly written file over existing file %s.  Your new "
                                   "file exists at %s  Please contact customer support.",
                                   "Saving current audio as a wave file..."};
    return WriteBuiltIn(texts, true);
}

OperationResult CEditorDoc::WritePCM()
{
    static const WriterTexts texts{"CEditorDoc::WritePCM: Failed to create temp file",
                                   "WritePCMFile: Unable to write to temp file %s",
                                   "WritePCMFile: Unable to write to pcm file %s",
                                   "WritePCMFile: Failed to move newly written file over existing file %s.  Your new "
                                   "file exists at %s  Please contact customer support.",
                                   "Saving current audio as a pcm (raw audio) file..."};
    return WriteBuiltIn(texts, false);
}

OperationResult CEditorDoc::WriteBuiltIn(const WriterTexts& texts, bool waveHeader)
{
    char tempPath[MAX_PATH_CHARS] = {};
    if (!CreateUniqueFile(GetRunTempFolder(), "wave_write_", "", tempPath)) {
        ShowSystemErrorText("%s", texts.createFailure);
        return RESULT_FAILED;
    }
    platform::File temp = platform::File::Open(tempPath, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    if (!temp.IsOpen()) {
        ShowSystemErrorText(texts.tempFailure, tempPath);
        platform::DeleteFile(tempPath);
        return RESULT_FAILED;
    }
    int result = waveHeader ? WriteWaveHeader(&temp) : RESULT_OK;
    if (result == RESULT_OK) {
        progress->SetRange(dataLength / 100);
        progress->SetMessage(texts.progressMessage, 1);
        result = WriteWorkingData(&temp);
    }
    if (result == RESULT_OK && waveHeader)
        result = WritePadByte(&temp);
    if (result == RESULT_OK && !temp.Close())
        result = RESULT_FAILED;
    if (result != RESULT_OK) {
        if (result == RESULT_FAILED)
            ShowSystemErrorText(texts.tempFailure, tempPath);
        temp.Close();
        DiscardTemp(tempPath);
        return AsResult(result);
    }
    return AsResult(MoveOverTarget(texts, tempPath));
}

int CEditorDoc::WriteWaveHeader(platform::File* temp)
{
    uint8_t header[44];
    const uint32_t frameBytes = uint32_t(channels) * uint32_t(bitsPerSample / 8);
    std::memcpy(header, "RIFF", 4);
    PutU32(header + 4, dataLength + 36 + (dataLength & 1));
    std::memcpy(header + 8, "WAVEfmt ", 8);
    PutU32(header + 16, 16);
    PutU16(header + 20, 1);
    PutU16(header + 22, uint32_t(channels));
    PutU32(header + 24, uint32_t(sampleRate));
    PutU32(header + 28, frameBytes * uint32_t(sampleRate));
    PutU16(header + 32, frameBytes);
    PutU16(header + 34, uint32_t(bitsPerSample));
    std::memcpy(header + 36, "data", 4);
    PutU32(header + 40, dataLength);
    return temp->Write(header, sizeof header) ? RESULT_OK : RESULT_FAILED;
}

// RIFF chunks are padded to even sizes: without the pad byte after odd
// 8-bit mono data, readers that walk the chunks lose their step and warn.
int CEditorDoc::WritePadByte(platform::File* temp)
{
    const uint8_t pad = 0;
    return (dataLength & 1) == 0 || temp->Write(&pad, 1) ? RESULT_OK : RESULT_FAILED;
}

// 8-bit data reports after each 8124 bytes, 16-bit data at every 16384
// bytes, and the cancel is read after each report. The data goes out in
// blocks of 64 such chunks with the block's reports after it: the system
// takes one write of a megabyte several times faster than 64 small ones.
int CEditorDoc::WriteWorkingData(platform::File* temp)
{
    if (dataLength > 0 && !SourceReadable(&workFile))
        return RESULT_FAILED;
    const bool wide = bitsPerSample == 16;
    const uint32_t chunk = wide ? WORD_CHUNK : BYTE_CHUNK;
    const uint32_t block = chunk * CHUNKS_PER_BLOCK;
    for (uint32_t written = 0; written < dataLength;) {
        const uint32_t length = std::min(block, dataLength - written);
        if (!temp->Write(workFile.pcmView + written, length))
            return RESULT_FAILED;
        if (ReportChunks(progress, written, written + length, chunk, !wide) == RESULT_CANCELLED)
            return RESULT_CANCELLED;
        written += length;
    }
    return RESULT_OK;
}

// Opening the target first finds a locked or read-only file before anything
// is replaced; unlike a plain open for writing it does not empty the old
// file, which the rename then replaces in one step. A target that is a
// link is the file the link names.
int CEditorDoc::MoveOverTarget(const WriterTexts& texts, const char* tempPath)
{
    const std::string target = platform::FinalLinkTarget(documentPath);
    const bool existed = platform::FileExists(target);
    platform::File probe = platform::File::Open(target, existed ? platform::FileAccess::ReadWrite
                                                                : platform::FileAccess::Write,
                                                existed ? platform::FileCreation::OpenExisting
                                                        : platform::FileCreation::CreateAlways);
    if (!probe.IsOpen()) {
        DiscardTemp(tempPath);
        ShowSystemErrorText(texts.targetFailure, documentPath);
        return RESULT_FAILED;
    }
    probe.Close();
    if (!platform::ReplaceFileWith(tempPath, target)) {
        const int error = platform::GetLastSystemError();
        if (!existed)
            platform::DeleteFile(target);
        platform::SetLastSystemError(error);
        ShowSystemErrorText(texts.moveFailure, documentPath, tempPath);
        return RESULT_FAILED;
    }
    return RESULT_OK;
}

int CEditorDoc::SaveDocument()
{
    if (documentPath[0] == '\0')
        return SaveDocumentAs();
    CEditorApp* app = AfxGetApp();
    const int result = app->PerformOperation(WriterFor(documentPath), this);
    if (result == RESULT_OK)
        SetModifiedFlag(false);
    return result;
}
