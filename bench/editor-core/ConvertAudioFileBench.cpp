// Format conversion speed against a plain copy of the same amount of audio.
//
// Two conversions of 10 minutes of audio (or the minutes given as the first
// argument), each timed beside a plain copy of the larger of its source and
// target made in the same run:
//   16-bit stereo 44.1 kHz to 8-bit mono 22.05 kHz (decimation, mixing down)
//   8-bit mono 11.025 kHz to 16-bit stereo 44.1 kHz (insertion, widening)
// The conversion is timed as a paste calls it: the source mapped for reading,
// ConvertAudioFile with its peak file, and the maps closed again. The copy
// maps a file of the larger size for reading and a new one for writing,
// copies and closes both. Files are made in a temp folder (the system temp
// folder, or WENDMOOR_TEMP_DIR) and are in the page cache for both. Prints
// the best of five rounds of each and their ratio; the goal is a conversion
// taking at most twice the copy. The folder is deleted at the end.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "ConvertAudioFile.h"
#include "OperationDialog.h"
#include "TempAudioFile.h"
#include "platform/File.h"
#include "platform/Folders.h"

namespace {

constexpr int ROUNDS = 5;

double Seconds(const std::function<bool()>& work, bool* ok)
{
    const auto start = std::chrono::steady_clock::now();
    *ok = work() && *ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A programme-like signal in any of the formats: two detuned saws whose
// loudness swells slowly, left and right apart.
void WriteProgramme(uint8_t* view, uint32_t bytes, const AudioFormat& format)
{
    const uint32_t sampleBytes = uint32_t(format.bits / 8);
    for (uint32_t sample = 0; sample < bytes / sampleBytes; ++sample) {
        const uint32_t frame = sample / uint32_t(format.channels);
        const int level = int((frame >> 10) % 256);
        const int saw = int(frame * (sample % 2 ? 41 : 37) % 512) - 256;
        const int value = saw * level / 2;
        if (sampleBytes == 1) {
            view[sample] = uint8_t(value / 256 + 128);
        } else {
            const int16_t wide = int16_t(value);
            std::memcpy(view + size_t(sample) * 2, &wide, 2);
        }
    }
}

bool MakeFile(TempAudioFile* file, const char* stem, const AudioFormat& format, uint32_t bytes)
{
    if (SetupTempAudioFile(file, stem) != RESULT_OK)
        return false;
    file->pcmSize = bytes;
    if (DocMemMapFile(file, PCM_FILE, MAP_WRITE) != RESULT_OK)
        return false;
    WriteProgramme(file->pcmView, bytes, format);
    file->bitsPerSample = format.bits;
    file->channels = format.channels;
    file->sampleRate = format.sampleRate;
    return CloseMemMapFile(file, PCM_FILE) == 1;
}

bool PlainCopy(TempAudioFile* from, TempAudioFile* to)
{
    to->pcmSize = from->pcmSize;
    if (DocMemMapFile(from, PCM_FILE, MAP_READ) != RESULT_OK || DocMemMapFile(to, PCM_FILE, MAP_WRITE) != RESULT_OK)
        return false;
    std::memcpy(to->pcmView, from->pcmView, from->pcmSize);
    return CloseMemMapFile(to, PCM_FILE) == 1 && CloseMemMapFile(from, PCM_FILE) == 1;
}

bool Convert(TempAudioFile* src, TempAudioFile* dst, const AudioFormat& to, COperationDialog* progress)
{
    if (DocMemMapFile(src, PCM_FILE, MAP_READ) != RESULT_OK)
        return false;
    const int result = ConvertAudioFile(src, dst, to.bits, to.channels, to.sampleRate, 1, progress, 1);
    return CloseMemMapFile(dst, BOTH_FILES) == 1 && CloseMemMapFile(src, PCM_FILE) == 1 && result == RESULT_OK;
}

uint32_t BytesOf(const AudioFormat& format, uint32_t minutes)
{
    return uint32_t(format.sampleRate) * 60u * minutes * uint32_t(format.BlockAlign());
}

const char* Describe(const AudioFormat& format)
{
    static char text[64];
    std::snprintf(text, sizeof text, "%d-bit %s %d Hz", format.bits, format.channels == 1 ? "mono" : "stereo",
                  int(format.sampleRate));
    return text;
}

// One conversion beside its copy; false when any step failed.
bool Measure(const AudioFormat& from, const AudioFormat& to, uint32_t minutes)
{
    const uint32_t sourceBytes = BytesOf(from, minutes);
    const uint32_t largerBytes = std::max(sourceBytes, BytesOf(to, minutes));
    TempAudioFile src;
    TempAudioFile dst;
    TempAudioFile larger;
    TempAudioFile copy;
    COperationDialog progress;
    bool ok = MakeFile(&src, "clip", from, sourceBytes) && MakeFile(&larger, "work_1", from, largerBytes)
        && SetupTempAudioFile(&dst, "temp_a") == RESULT_OK && SetupTempAudioFile(&copy, "temp_b") == RESULT_OK;
    double copyBest = 1e30;
    double convertBest = 1e30;
    for (int round = 0; ok && round < ROUNDS; ++round) {
        copyBest = std::min(copyBest, Seconds([&] { return PlainCopy(&larger, &copy); }, &ok));
        convertBest = std::min(convertBest, Seconds([&] { return Convert(&src, &dst, to, &progress); }, &ok));
    }
    const uint32_t targetBytes = dst.pcmSize;
    for (TempAudioFile* file : {&src, &dst, &larger, &copy})
        CleanupTempAudioFile(file, 0);
    if (!ok)
        return false;
    std::printf("%u min of %s", minutes, Describe(from));
    std::printf(" to %s: %u bytes to %u bytes\n", Describe(to), sourceBytes, targetBytes);
    std::printf("  plain copy of %u bytes:  %8.1f ms\n", largerBytes, copyBest * 1e3);
    std::printf("  conversion with peaks:       %8.1f ms\n", convertBest * 1e3);
    std::printf("  conversion / copy:           %8.2f (goal: at most 2.00)\n", convertBest / copyBest);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const uint32_t minutes = argc > 1 ? uint32_t(std::atoi(argv[1])) : 10;
    std::string folder = platform::SystemTempFolder() + "/wendmoor-convert-bench-XXXXXX";
    if (!mkdtemp(folder.data())) {
        std::fprintf(stderr, "cannot make a temp folder under %s\n", platform::SystemTempFolder().c_str());
        return 1;
    }
    SetRunTempFolder(folder.c_str());
    const bool ok = Measure({16, 2, 44100}, {8, 1, 22050}, minutes) && Measure({8, 1, 11025}, {16, 2, 44100}, minutes);
    platform::RemoveFolder(folder);
    if (!ok) {
        std::fprintf(stderr, "the benchmark failed; see the messages above\n");
        return 1;
    }
    return 0;
}
