#include "AudioFileSwap.h"

#include "TempAudioFileText.h"
#include "platform/File.h"
#include "platform/MessageBox.h"

namespace {

constexpr const char* ASIDE_SUFFIX = ".old";

bool IsMapped(const TempAudioFile* file)
{
    return IsTempAudioFileMapped(file, PCM_FILE) || IsTempAudioFileMapped(file, PEAK_FILE);
}

// Sizes and format travel with the files; paths and handles stay with the record.
void TakeContents(TempAudioFile* to, const TempAudioFile& from)
{
    to->pcmSize = from.pcmSize;
    to->peakSize = from.peakSize;
    to->bitsPerSample = from.bitsPerSample;
    to->channels = from.channels;
    to->sampleRate = from.sampleRate;
}

const char* PathOf(const TempAudioFile* file, int which)
{
    return which == PCM_FILE ? file->pcmPath : file->peakPath;
}

uint32_t SizeOf(const TempAudioFile* file, int which)
{
    return which == PCM_FILE ? file->pcmSize : file->peakSize;
}

} // namespace

bool AudioFileSwap::Move(const std::string& from, const std::string& to)
{
    if (!platform::MoveFile(from, to)) {
        ShowSystemError(messages->move);
        return false;
    }
    moves.emplace_back(from, to);
    return true;
}

// A failed close may leave a view behind; closing again finishes it, so a
// record is never mapped twice.
bool AudioFileSwap::CloseBoth()
{
    const bool incomingClosed = CloseMemMapFile(incoming, BOTH_FILES) == 1;
    const bool targetClosed = CloseMemMapFile(target, BOTH_FILES) == 1;
    return incomingClosed && targetClosed;
}

int AudioFileSwap::Begin(TempAudioFile* incomingRecord, TempAudioFile* targetRecord, const SwapMessages& texts)
{
    incoming = incomingRecord;
    target = targetRecord;
    messages = &texts;
    incomingBefore = *incoming;
    targetBefore = *target;
    incomingWasMapped = IsMapped(incoming);
    targetWasMapped = IsMapped(target);
    moves.clear();
    asides.clear();

    if (!CloseBoth()) {
        platform::ShowMessageBox(messages->close, platform::BoxInformation);
        Rollback();
        return RESULT_FAILED;
    }
    for (int which : {PCM_FILE, PEAK_FILE}) {
        const std::string targetPath = PathOf(target, which);
        if (platform::FileExists(targetPath)) {
            if (!Move(targetPath, targetPath + ASIDE_SUFFIX)) {
                Rollback();
                return RESULT_FAILED;
            }
            asides.push_back(targetPath + ASIDE_SUFFIX);
        }
        if (SizeOf(incoming, which) > 0 && !Move(PathOf(incoming, which), targetPath)) {
            Rollback();
            return RESULT_FAILED;
        }
    }
    TakeContents(target, *incoming);
    incoming->pcmSize = 0;
    incoming->peakSize = 0;
    if (DocMemMapFile(target, BOTH_FILES, MAP_READ) != RESULT_OK) {
        platform::ShowMessageBox(messages->map, platform::BoxInformation);
        Rollback();
        return RESULT_FAILED;
    }
    return RESULT_OK;
}

void AudioFileSwap::Commit()
{
    // The new files are in place: the old ones' data can go while the user
    // already sees the result.
    for (const std::string& aside : asides)
        platform::DeleteFileFreeingLater(aside);
    asides.clear();
    moves.clear();
    incoming = target = nullptr;
}

bool AudioFileSwap::Rollback()
{
    if (!target)
        return true;
    bool restored = CloseBoth();
    for (auto move = moves.rbegin(); move != moves.rend(); ++move)
        restored = platform::MoveFile(move->second, move->first) && restored;
    TakeContents(incoming, incomingBefore);
    TakeContents(target, targetBefore);
    if (targetWasMapped)
        restored = DocMemMapFile(target, BOTH_FILES, MAP_READ) == RESULT_OK && restored;
    if (incomingWasMapped)
        restored = DocMemMapFile(incoming, BOTH_FILES, MAP_READ) == RESULT_OK && restored;
    if (!restored)
        ShowMessageText("Failed to restore the files of %s", target->pcmPath);
    moves.clear();
    asides.clear();
    incoming = target = nullptr;
    return restored;
}
