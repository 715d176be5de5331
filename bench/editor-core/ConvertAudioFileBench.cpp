// Format conversion speed against a plain copy of the same amount of audio.
//
// Two conversions of 10 minutes of audio (or the minutes given as the first
// argument), each timed beside copies of the larger of its source and
// target made in the same run:
//   16-bit stereo 44.1 kHz to 8-bit mono 22.05 kHz (decimation, mixing down)
//   8-bit mono 11.025 kHz to 16-bit stereo 44.1 kHz (insertion, widening)
// The conversion starts from a source mapped for reading, as the clipboard
// and the work file are when a paste or a change of quality converts them,
// and ends with its target and peak file written and their maps closed:
// ConvertAudioFile as those call it. Beside it, two copies of the file:
// - as `cp` makes it, by the kernel from file to file: the goal is measured
//   against this one, the fastest way the same bytes reach a new file;
// - the document benchmarks' plain copy (BenchWorkFile.h), the source
//   mapped as the conversion's is, so the figures compare with theirs.
// Each round deletes every target afterwards, untimed, so no step truncates
// the last round's file, and each step goes first in turn. Files are made in
// a temp folder (the system temp folder, or WENDMOOR_TEMP_DIR) and are in
// the page cache for all. Prints the best of five rounds of each and the
// ratios; the goal is a conversion taking at most twice the copy. The
// folder is deleted at the end.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BenchWorkFile.h"
#include "ConvertAudioFile.h"
#include "OperationDialog.h"
#include "TempAudioFile.h"
#include "platform/File.h"
#include "platform/Folders.h"

namespace {

constexpr int ROUNDS = 5;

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

// The source stays mapped; the target is closed, as the copy's is.
bool Convert(TempAudioFile* src, TempAudioFile* dst, const AudioFormat& to, COperationDialog* progress)
{
    const int result = ConvertAudioFile(src, dst, to.bits, to.channels, to.sampleRate, 1, progress, 1);
    return CloseMemMapFile(dst, BOTH_FILES) == 1 && result == RESULT_OK;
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

// A copy as `cp` makes it: the kernel's, file to file.
bool KernelCopy(const TempAudioFile& from, const std::string& to)
{
    std::error_code error;
    return std::filesystem::copy_file(from.pcmPath, to, std::filesystem::copy_options::overwrite_existing, error);
}

struct Timings {
    double convert = 1e30;
    double kernel = 1e30;
    double mapped = 1e30;
    std::vector<double> kernelRatios;
};

void PrintFigures(const Timings& best, uint32_t copyBytes)
{
    const auto line = [&](const char* what, double seconds) {
        std::printf("  %-34s %8.1f ms (%6.0f MB/s)\n", what, seconds * 1e3, copyBytes / 1e6 / seconds);
    };
    line("copy as cp makes it:", best.kernel);
    line("plain copy of the document benches:", best.mapped);
    std::printf("  %-34s %8.1f ms\n", "conversion with peaks:", best.convert * 1e3);
    std::printf("  conversion / copy as cp makes it:  %8.2f, median within a round %5.2f (goal: at most 2.00)\n",
                best.convert / best.kernel, Median(best.kernelRatios));
    std::printf("  conversion / document benches' copy: %6.2f\n", best.convert / best.mapped);
}

// One conversion beside the two copies; false when any step failed.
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
        && SetupTempAudioFile(&dst, "temp_a") == RESULT_OK && SetupTempAudioFile(&copy, "temp_b") == RESULT_OK
        && DocMemMapFile(&src, PCM_FILE, MAP_READ) == RESULT_OK && DocMemMapFile(&larger, PCM_FILE, MAP_READ) == RESULT_OK;
    Timings best;
    uint32_t targetBytes = 0;
    for (int round = 0; ok && round < ROUNDS; ++round) {
        double convert = 0;
        double kernel = 0;
        const std::function<void()> steps[] = {
            [&] {
                convert = Seconds([&] { return Convert(&src, &dst, to, &progress); }, &ok);
                targetBytes = dst.pcmSize;
                CleanupTempAudioFile(&dst, 0);
            },
            [&] {
                kernel = Seconds([&] { return KernelCopy(larger, copy.pcmPath); }, &ok);
                CleanupTempAudioFile(&copy, 0);
            },
            [&] {
                best.mapped = std::min(best.mapped, Seconds([&] { return PlainCopy(larger, &copy); }, &ok));
                CleanupTempAudioFile(&copy, 0);
            },
        };
        // Each step goes first in turn, so none always meets the write-back
        // of the file made just before it.
        for (int step = 0; step < 3; ++step)
            steps[(round + step) % 3]();
        best.convert = std::min(best.convert, convert);
        best.kernel = std::min(best.kernel, kernel);
        best.kernelRatios.push_back(convert / kernel);
    }
    for (TempAudioFile* file : {&src, &dst, &larger, &copy})
        CleanupTempAudioFile(file, 0);
    if (!ok)
        return false;
    std::printf("%u min of %s", minutes, Describe(from));
    std::printf(" to %s: %u bytes to %u bytes, copies of %u bytes\n", Describe(to), sourceBytes, targetBytes,
                largerBytes);
    PrintFigures(best, largerBytes);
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
