#include "ConvertAudioFile.h"

#include <cstdint>
#include <limits>

#include "ConversionWalk.h"
#include "OperationProgress.h"
#include "TempAudioFileText.h"

namespace {

// The size times a single-precision ratio, exactly, truncated: a 64-bit size
// and a 24-bit mantissa fit the 64-bit mantissa of long double.
uint64_t Scale(uint64_t size, float ratio)
{
    return uint64_t((long double)size * (long double)ratio);
}

float Ratio(int32_t target, int32_t source)
{
    return float(target) / float(source);
}

AudioFormat FormatOf(const TempAudioFile& file)
{
    return {file.bitsPerSample, file.channels, file.sampleRate};
}

// Caller faults: an unmapped source has no file open to read, a mapped
// target would lose its handles to the new maps.
bool CallerKeepsTheRules(const TempAudioFile& src, const TempAudioFile& dst)
{
    if (src.pcmSize > 0 && !src.pcmView) {
        ReportError(__FILE__, __LINE__, "ConvertAudioFile: the source is not mapped");
        return false;
    }
    if (IsTempAudioFileMapped(&dst, PCM_FILE) || IsTempAudioFileMapped(&dst, PEAK_FILE)) {
        ReportError(__FILE__, __LINE__, "ConvertAudioFile: the target is still mapped");
        return false;
    }
    return true;
}

bool RefuseFormat(const char* which, const AudioFormat& format)
{
    if (IsConvertibleFormat(format))
        return false;
    ShowMessageText("ConvertAudioFile: Cannot convert %s audio of %d bits, %d channels and %ld Hz.\n"
                    "Only 8 or 16 bits, 1 or 2 channels and a rate above 0 can be converted.",
                    which, format.bits, format.channels, long(format.sampleRate));
    return true;
}

// An empty source needs no ratio (its format may be 0/0/0, as that of a
// clipboard never filled), and a size past 32 bits is refused, not wrapped.
bool FindTargetSize(const TempAudioFile& src, const AudioFormat& to, uint32_t* size)
{
    if (src.pcmSize == 0) {
        *size = 0;
        return true;
    }
    if (RefuseFormat("source", FormatOf(src)))
        return false;
    const uint64_t wanted = ConvertedPcmSize(src.pcmSize, FormatOf(src), to);
    if (wanted > std::numeric_limits<uint32_t>::max()) {
        ShowMessageText("ConvertAudioFile: The converted audio would take %llu bytes, more than the %lu bytes "
                        "an audio file can hold here.",
                        (unsigned long long)wanted, (unsigned long)std::numeric_limits<uint32_t>::max());
        return false;
    }
    *size = uint32_t(wanted);
    return true;
}

int WriteTarget(const TempAudioFile& src, TempAudioFile* dst, const AudioFormat& to, int mixToMono,
                OperationProgress* progress)
{
    if (DocMemMapFile(dst, PCM_FILE, MAP_WRITE) != RESULT_OK) {
        ShowMessageText("ConvertAudioFile - Failed to open write map to target file: %s", dst->pcmPath);
        return OEC_OPERATION_FAILED;
    }
    progress->SetMessage("Performing audio conversion...", 1);
    progress->SetRange(src.pcmSize / 100);
    if (src.pcmSize == 0)
        return RESULT_OK;
    // The map reserves the target's blocks and holds both files open; the
    // bytes go through the files themselves.
    const ConversionPass pass{src.pcmFile, src.pcmSize, FormatOf(src), dst->pcmFile, dst->pcmSize, to, mixToMono};
    bool readFailed = false;
    const int walked = WalkConversion(pass, progress, &readFailed);
    if (walked == RESULT_FAILED && readFailed)
        ShowSystemErrorText("ConvertAudioFile: Failed to read source file %s", src.pcmPath);
    else if (walked == RESULT_FAILED)
        ShowSystemErrorText("ConvertAudioFile: Failed to write target file %s", dst->pcmPath);
    return walked;
}

int MapResultForReading(TempAudioFile* dst, int makePeaks, OperationProgress* progress)
{
    if (DocMemMapFile(dst, PCM_FILE, MAP_READ) != RESULT_OK) {
        ShowMessageText("ConvertAudioFile: Failed to open read to target file: %s", dst->pcmPath);
        return RESULT_FAILED;
    }
    if (!makePeaks)
        return RESULT_OK;
    if (DrawPeakFile(dst, progress) != RESULT_OK)
        return RESULT_CANCELLED;
    if (DocMemMapFile(dst, PEAK_FILE, MAP_READ) != RESULT_OK) {
        ShowMessageText("ConvertAudioFile: Failed to open read to target file: %s", dst->peakPath);
        return RESULT_FAILED;
    }
    return RESULT_OK;
}

} // namespace

bool IsConvertibleFormat(const AudioFormat& format)
{
    return (format.bits == 8 || format.bits == 16) && (format.channels == 1 || format.channels == 2)
        && format.sampleRate > 0;
}

uint64_t ConvertedPcmSize(uint32_t sourceSize, const AudioFormat& from, const AudioFormat& to)
{
    uint64_t size = sourceSize;
    if (to.bits != from.bits)
        size = Scale(size, Ratio(to.bits, from.bits));
    if (to.channels != from.channels)
        size = Scale(size, Ratio(to.channels, from.channels));
    if (to.sampleRate != from.sampleRate)
        size = Scale(size, Ratio(to.sampleRate, from.sampleRate));
    const uint64_t blockAlign = uint64_t(to.BlockAlign());
    return (size + blockAlign - 1) / blockAlign * blockAlign;
}

int ConvertAudioFile(TempAudioFile* src, TempAudioFile* dst, int16_t bits, int16_t channels, int32_t sampleRate,
                     int makePeaks, OperationProgress* progress, int mixToMono)
{
    const AudioFormat to{bits, channels, sampleRate};
    if (!CallerKeepsTheRules(*src, *dst) || RefuseFormat("target", to))
        return RESULT_FAILED;
    uint32_t targetSize = 0;
    if (!FindTargetSize(*src, to, &targetSize))
        return RESULT_FAILED;
    dst->pcmSize = targetSize;
    dst->peakSize = 0; // the old peaks describe audio that is being replaced
    const int written = WriteTarget(*src, dst, to, mixToMono, progress);
    if (written != RESULT_OK)
        return written; // a cancelled target stays mapped for writing; its owner empties it
    if (CloseMemMapFile(dst, PCM_FILE) != 1) {
        ShowMessageText("ConvertAudioFile - Perform Action: Failed to close map to target file: %s", dst->pcmPath);
        return RESULT_FAILED;
    }
    dst->bitsPerSample = bits;
    dst->channels = channels;
    dst->sampleRate = sampleRate;
    return MapResultForReading(dst, makePeaks, progress);
}
