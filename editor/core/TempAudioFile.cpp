#include "TempAudioFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

#include "TempAudioFileText.h"
#include "platform/File.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"

namespace {

char runTempFolder[MAX_PATH_CHARS] = {};

// A delete can fail for a moment while another program (a virus scanner, a
// file indexer) still has the file open; a few short waits get past that.
constexpr int DELETE_ATTEMPTS = 5;
constexpr auto DELETE_PAUSE = std::chrono::milliseconds(20);

bool CanOpenForReading(const char* path)
{
    platform::File file = platform::File::Open(path, platform::FileAccess::Read, platform::FileCreation::OpenExisting);
    return file.IsOpen();
}

// Opens for writing, which truncates, and closes again.
bool TruncateFile(const char* path)
{
    platform::File file = platform::File::Open(path, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    return file.IsOpen() && file.Close();
}

bool DeleteWithRetries(const char* path, int attempts)
{
    for (int attempt = 1;; ++attempt) {
        if (platform::DeleteFile(path) || platform::GetLastSystemError() == ENOENT)
            return true;
        if (attempt >= attempts)
            return false;
        std::this_thread::sleep_for(DELETE_PAUSE);
    }
}

// Empties and deletes a destination file before another is moved over it;
// true when its old bytes are gone, so the record may no longer count them.
bool DiscardFile(const char* path, int deleteAttempts)
{
    const bool truncated = TruncateFile(path);
    const bool deleted = DeleteWithRetries(path, deleteAttempts);
    return truncated || deleted;
}

// Empties and deletes one of the record's files for good.
bool EmptyFile(const char* path, uint32_t* size, const char* kind)
{
    if (*size > 0) {
        if (!TruncateFile(path)) {
            const long error = platform::GetLastSystemError();
            ShowSystemErrorText("Failed to empty %s file: %s  Error: %ld", kind, path, error);
            return false;
        }
    }
    platform::DeleteFile(path);
    *size = 0;
    return true;
}

bool CloseForCleanup(TempAudioFile* file, int which, const char* path)
{
    if (!IsTempAudioFileMapped(file, which) || CloseMemMapFile(file, which) == 1)
        return true;
    ShowSystemErrorText("CleanupTempAudioFile - Failed to close map to target file: %s", path);
    return false;
}

void ReportMoveFailure(const char* from, const char* to, bool withNumber)
{
    const long error = platform::GetLastSystemError();
    if (withNumber)
        ShowSystemErrorText("MoveAudioFile: Failed to move %s over %s  Error: %ld", from, to, error);
    else
        ShowSystemErrorText("MoveAudioFile: Failed to move %s over %s", from, to);
}

} // namespace

void SetRunTempFolder(const char* folder)
{
    std::snprintf(runTempFolder, sizeof runTempFolder, "%s", folder);
}

const char* GetRunTempFolder()
{
    return runTempFolder;
}

int CreateUniqueFile(const char* folder, const char* stem, const char* ext, char* outPath)
{
    for (long n = 0;; ++n) {
        // A name without an extension gets no dot either, as the system the
        // program began on drops a trailing dot: "wave_write__0", never "wave_write__0.".
        const int length = *ext ? std::snprintf(outPath, MAX_PATH_CHARS, "%s/%s_%ld.%s", folder, stem, n, ext)
                                : std::snprintf(outPath, MAX_PATH_CHARS, "%s/%s_%ld", folder, stem, n);
        // A cut name would create a file nobody asked for, so it counts as a failure.
        if (length < 0 || length >= MAX_PATH_CHARS) {
            ShowMessageText("Failed to create write file: %s", outPath);
            return 0;
        }
        if (CanOpenForReading(outPath))
            continue;
        platform::File created = platform::File::Open(outPath, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
        if (!created.IsOpen()) {
            if (n > 100) {
                ShowMessageText("Failed to create write file: %s", outPath);
                return 0;
            }
            continue;
        }
        if (!created.Close()) {
            ShowMessageText("Failed to close newly created write file: %s", outPath);
            return 0;
        }
        return 1;
    }
}

int SetupTempAudioFile(TempAudioFile* file, const char* stem)
{
    file->channels = 0;
    file->bitsPerSample = 0;
    file->sampleRate = 0;
    file->pcmSize = 0;
    file->peakSize = 0;
    if (!CreateUniqueFile(runTempFolder, stem, "pcm", file->pcmPath)) {
        platform::ShowMessageBox("SetupTempAudioFile Failed to create temp PCM File");
        return RESULT_FAILED;
    }
    if (!CreateUniqueFile(runTempFolder, stem, "pek", file->peakPath)) {
        platform::ShowMessageBox("SetupTempAudioFile Failed to create temp Peak File");
        return RESULT_FAILED;
    }
    return RESULT_OK;
}

int CleanupTempAudioFile(TempAudioFile* file, int keepFiles)
{
    if (!CloseForCleanup(file, PCM_FILE, file->pcmPath))
        return RESULT_FAILED;
    if (!keepFiles && !EmptyFile(file->pcmPath, &file->pcmSize, "PCM"))
        return RESULT_FAILED;
    if (!CloseForCleanup(file, PEAK_FILE, file->peakPath))
        return RESULT_FAILED;
    if (!keepFiles && !EmptyFile(file->peakPath, &file->peakSize, "Peak"))
        return RESULT_FAILED;
    return RESULT_OK;
}

// Each record is kept true to the disk at every step: a destination file is
// counted empty as soon as its bytes are gone, and the format travels with
// the PCM data, so a failure part-way leaves two usable records.
int MoveAudioFile(TempAudioFile* src, TempAudioFile* dst)
{
    if (src == dst)
        return 1;
    if (IsTempAudioFileMapped(src, PCM_FILE) || IsTempAudioFileMapped(src, PEAK_FILE)
        || IsTempAudioFileMapped(dst, PCM_FILE) || IsTempAudioFileMapped(dst, PEAK_FILE)) {
        ReportError(__FILE__, __LINE__, "MoveAudioFile: a record is still mapped");
        return 0;
    }
    if (DiscardFile(dst->pcmPath, DELETE_ATTEMPTS))
        dst->pcmSize = 0;
    if (src->pcmSize > 0 && !platform::MoveFile(src->pcmPath, dst->pcmPath)) {
        ReportMoveFailure(src->pcmPath, dst->pcmPath, true);
        return 0;
    }
    dst->pcmSize = src->pcmSize;
    dst->bitsPerSample = src->bitsPerSample;
    dst->channels = src->channels;
    dst->sampleRate = src->sampleRate;
    src->pcmSize = 0;

    // The destination's old peaks describe the data just replaced.
    dst->peakSize = 0;
    DiscardFile(dst->peakPath, 1);
    if (src->peakSize > 0 && !platform::MoveFile(src->peakPath, dst->peakPath)) {
        ReportMoveFailure(src->peakPath, dst->peakPath, false);
        return 0;
    }
    dst->peakSize = src->peakSize;
    src->peakSize = 0;
    return 1;
}

bool IsSameAudioFormat(const TempAudioFile* a, const TempAudioFile* b)
{
    return a->bitsPerSample == b->bitsPerSample && a->channels == b->channels && a->sampleRate == b->sampleRate;
}
