// The import's decoders: wave, MP3 and WMA through the outside libraries,
// Ogg Vorbis in the program, and raw PCM in the format the user gives.
#include <cerrno>
#include <cstdio>
#include <limits>
#include <string>

#include "EditorApp.h"
#include "WmaRuntimeOffer.h"
#include "KeyValueList.h"
#include "OggImportListener.h"
#include "outside-libs/OutsideDecoders.h"
#include "FileChunkCopy.h"
#include "platform/File.h"
#include "platform/LastError.h"
#include "platform/MessageBox.h"
#include "platform/OutsideLibrary.h"

namespace {

constexpr int32_t LOWEST_RAW_RATE = 6000;
// As large as the work file's own pieces (see PIECE_CHUNK).
constexpr uint32_t RAW_CHUNK = 1 << 18;

void Show(const std::string& text)
{
    platform::ShowMessageBox(text, platform::BoxInformation);
}

std::string Named(const char* format, const char* path)
{
    char text[MAX_PATH_CHARS + 128];
    std::snprintf(text, sizeof text, format, path);
    return text;
}

// A decoder's own result as the import's: only a stop the user asked for
// is a cancel; anything else that is not success is a failure the user
// is told about. A source that ended early is a success, marked in
// `endedEarly`.
int DecoderResult(int result, bool* endedEarly)
{
    if (result == DECODER_ENDED_EARLY) {
        *endedEarly = true;
        return RESULT_OK;
    }
    return result == DECODER_OK ? RESULT_OK : result == DECODER_CANCELLED ? RESULT_CANCELLED : RESULT_FAILED;
}

// An outside decoder answers only that it failed; the system's reason for
// the call that failed in it (a full disk) is left in the thread's error
// number, as a library leaves its last error, and becomes the import's.
template <class Call> int RunOutsideDecoder(Call call, bool* endedEarly)
{
    errno = 0;
    const int result = call();
    if (result != DECODER_OK && result != DECODER_CANCELLED && result != DECODER_ENDED_EARLY)
        platform::SetLastSystemError(errno);
    return DecoderResult(result, endedEarly);
}

int RunDrovask(const char* source, TempAudioFile* record, bool* endedEarly)
{
    platform::OutsideLibrary library("Drovask.dll");
    auto drovask = library.ExportAs<DrovaskFunction>("Drovask");
    if (!drovask) {
        Show("Missing Drovask.dll");
        return RESULT_FAILED;
    }
    int32_t bytesPerSecond = 0;
    return RunOutsideDecoder(
        [&] {
            return drovask(source, record->pcmPath, &record->bitsPerSample, &record->channels, &record->sampleRate,
                           &bytesPerSecond, &record->pcmSize, DecoderProgressCallback);
        },
        endedEarly);
}

// The length of the file at `path` in `size`, or false after a message
// naming it.
bool TakeLength(const char* path, const char* what, uint64_t* size)
{
    platform::File file = platform::File::Open(path, platform::FileAccess::Read, platform::FileCreation::OpenExisting);
    if (!file.IsOpen() || !file.IsRegular() || !file.Size(size)) {
        Show(Named(what, path));
        return false;
    }
    return true;
}

// Deleted without emptying it first: emptying a file of hundreds of
// megabytes just written waits on every page the system is writing out,
// seconds while the view waits. Emptied only when it cannot be deleted, so
// no decoded audio stays behind.
void RemoveTempWave(const char* path)
{
    if (platform::DeleteFileFreeingLater(path))
        return;
    platform::File::Open(path, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    platform::DeleteFile(path);
}

} // namespace

// A decoder may report the same percentage block after block; a report that
// moves nothing costs no turn of the event loop. A report of 0 always goes
// through: it may be the range's first, which starts the time-left clock.
void DecoderProgressCallback(int position, int* keepGoing)
{
    CEditorApp* app = AfxGetApp();
    OperationProgress* progress = app ? app->importProgress : nullptr;
    if (!progress) {
        *keepGoing = 1;
        return;
    }
    if (progress->m_bCancel) {
        *keepGoing = 0;
        return;
    }
    const uint32_t at = uint32_t(position < 0 ? 0 : position);
    if (at == 0 || at != progress->GetPos())
        progress->SetPos(at);
    *keepGoing = 1;
}

int CEditorApp::ImportWAV(const char* path, TempAudioFile* record)
{
    importProgress->SetMessage("Importing wave file...", 1);
    importProgress->SetRange(100);
    return RunDrovask(path, record, &importEndedEarly);
}

int CEditorApp::ImportMP3(const char* path, TempAudioFile* record)
{
    importProgress->SetMessage("Importing MP3 file...", 1);
    importProgress->SetRange(100);
    importProgress->SetPos(0);
    platform::OutsideLibrary library("Pellmire.dll");
    auto lameDecode = library.ExportAs<LameDecodeFunction>("LameDecode");
    if (!lameDecode) {
        Show("Missing Pellmire.dll");
        return RESULT_FAILED;
    }
    char wave[MAX_PATH_CHARS];
    if (!CreateUniqueFile(GetRunTempFolder(), "mp3_write_", "wav", wave)) {
        Show(Named("Failed to create a temporary wave file in %s", GetRunTempFolder()));
        return RESULT_FAILED;
    }
    int result = RunOutsideDecoder([&] { return lameDecode(path, wave, DecoderProgressCallback); }, &importEndedEarly);
    if (result == RESULT_OK) {
        importProgress->SetMessage("Creating working version of audio...", 1);
        importProgress->SetRange(100);
        importProgress->SetPos(0);
        result = RunDrovask(wave, record, &importEndedEarly);
    }
    const int error = platform::GetLastSystemError();
    RemoveTempWave(wave);
    platform::SetLastSystemError(error);
    return result;
}

int CEditorApp::ImportWMA(const char* path, TempAudioFile* record)
{
    importProgress->SetRange(100);
    importProgress->SetMessage("Importing WMA file...", 1);
    platform::OutsideLibrary library("Torvane.dll");
    auto torvane = library.ExportAs<TorvaneFunction>("Torvane");
    // The user opens the file again once the support is installed.
    if (!torvane) {
        OfferWmaRuntimeInstall(DescribeMissingWmaSupport("Torvane.dll", library, "Torvane"));
        return RESULT_CANCELLED;
    }
    record->channels = 0;
    torvane(path, record->pcmPath, &record->channels, &record->bitsPerSample, &record->sampleRate,
            DecoderProgressCallback);
    if (importProgress->m_bCancel)
        return RESULT_CANCELLED;
    if (record->channels != 1 && record->channels != 2) {
        Show("Invalid WMA File");
        return RESULT_FAILED;
    }
    uint64_t size = 0;
    if (!TakeLength(record->pcmPath, "Failed to open working PCM File: %s\n", &size))
        return RESULT_FAILED;
    if (size > std::numeric_limits<uint32_t>::max()) {
        Show(Named("The audio of %s is too long to import.", path));
        return RESULT_FAILED;
    }
    record->pcmSize = uint32_t(size);
    return RESULT_OK;
}

int CEditorApp::ImportOGG(const char* path, TempAudioFile* record)
{
    importProgress->SetMessage("Importing OGG file...", 1);
    importProgress->SetPos(0);
    OggImportListener listener(importProgress, &oggInfoDialog.oggList, true);
    platform::OggVorbisDecoder decoder(listener);
    const platform::OggVorbisOutcome outcome = decoder.Decode(path, record->pcmPath);
    if (outcome.status == platform::OggVorbisStatus::Cancelled)
        return RESULT_CANCELLED;
    if (outcome.status != platform::OggVorbisStatus::Ok) {
        Show(outcome.message);
        return RESULT_FAILED;
    }
    record->channels = outcome.channels;
    record->sampleRate = outcome.sampleRate;
    record->pcmSize = outcome.pcmSize;
    record->bitsPerSample = 16;
    importEndedEarly = importEndedEarly || outcome.endedEarly;
    return RESULT_OK;
}

int CEditorApp::ReadOGGComments(const char* path, COGGInfoDialog* dialog)
{
    OggImportListener listener(importProgress, &dialog->oggList, false, &dialog->readComments);
    platform::OggVorbisDecoder decoder(listener);
    const platform::OggVorbisOutcome outcome = decoder.ReadComments(path);
    if (outcome.status == platform::OggVorbisStatus::Ok)
        return RESULT_OK;
    Show(outcome.message);
    return RESULT_FAILED;
}

int CEditorApp::ImportPCM(const char* path, TempAudioFile* record)
{
    CPCMDialog& dialog = pcmImportDialog;
    if (dialog.DoModal() != platform::IDOK)
        return RESULT_CANCELLED;
    // Refused before anything divides by it; new documents have the same floor.
    if (dialog.sampleRate < LOWEST_RAW_RATE) {
        Show("Sorry, sample rates cannot go below 6000 Hz.");
        return RESULT_FAILED;
    }
    uint64_t size = 0;
    if (!TakeLength(path, "Failed to open PCM source file: %s\n", &size))
        return RESULT_FAILED;
    if (size > std::numeric_limits<uint32_t>::max()) {
        Show(Named("The audio of %s is too long to import.", path));
        return RESULT_FAILED;
    }
    // A part frame at the end is not audio.
    const uint32_t blockAlign = uint32_t(dialog.channels * dialog.bitsPerSample / 8);
    const uint32_t pcmSize = uint32_t(size) / blockAlign * blockAlign;
    platform::File target =
        platform::File::Open(record->pcmPath, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    if (!target.IsOpen()) {
        Show(Named("Failed to open PCM File: %s\n", record->pcmPath));
        return RESULT_FAILED;
    }
    platform::File source = platform::File::Open(path, platform::FileAccess::Read, platform::FileCreation::OpenExisting);
    if (!source.IsOpen()) {
        Show(Named("Failed to open PCM source file: %s\n", path));
        return RESULT_FAILED;
    }
    importProgress->SetRange(pcmSize / 100);
    importProgress->SetMessage("Creating a working version of the audio...", 1);
    uint32_t copied = 0;
    const int result = CopyFileChunks(source, target, pcmSize, RAW_CHUNK, importProgress, true, &copied);
    // Only a write finds no room; any other failure was the source's.
    if (result == RESULT_FAILED && IsDiskFullError(platform::GetLastSystemError()))
        Show(Named("Failed to write PCM File: %s\n", record->pcmPath));
    else if (result == RESULT_FAILED)
        Show(Named("Failed to read PCM source file: %s\n", path));
    if (result != RESULT_OK)
        return result;
    record->pcmSize = pcmSize;
    record->bitsPerSample = int16_t(dialog.bitsPerSample);
    record->channels = int16_t(dialog.channels);
    record->sampleRate = dialog.sampleRate;
    return RESULT_OK;
}
