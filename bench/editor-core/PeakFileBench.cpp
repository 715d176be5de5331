// Peak drawing speed against a plain read of the same mapped work file.
//
// Builds a 16-bit stereo work file of 640 MiB in a temp folder (the system
// temp folder, or WENDMOOR_TEMP_DIR; a size in MiB may be given as the first
// argument), then times, in turn and five times each, a plain read of the
// whole mapped file (summing it as 64-bit words) and DrawPeakFile of the
// same file. Both include mapping and unmapping, and both find the file in
// the page cache, having just written it. Prints the best MB/s of each and
// their ratio; the goal is a peak drawing at least half as fast as the read.
// The folder and its files are deleted at the end.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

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

// A programme-like signal: two detuned saw waves whose loudness swells slowly.
void WriteProgramme(uint8_t* view, uint32_t bytes)
{
    for (uint32_t frame = 0; frame < bytes / 4; ++frame) {
        const int level = int((frame >> 10) % 256);
        const int left = int(frame * 37 % 512) - 256;
        const int right = int(frame * 41 % 512) - 256;
        const int16_t samples[2] = {int16_t(left * level / 2), int16_t(right * level / 2)};
        std::memcpy(view + size_t(frame) * 4, samples, 4);
    }
}

bool MakeWorkFile(TempAudioFile* file, uint32_t bytes)
{
    if (SetupTempAudioFile(file, "work_1") != RESULT_OK)
        return false;
    file->pcmSize = bytes;
    if (DocMemMapFile(file, PCM_FILE, MAP_WRITE) != RESULT_OK)
        return false;
    WriteProgramme(file->pcmView, bytes);
    file->bitsPerSample = 16;
    file->channels = 2;
    file->sampleRate = 44100;
    return CloseMemMapFile(file, PCM_FILE) == 1;
}

bool PlainRead(TempAudioFile* file, uint64_t* checksum)
{
    if (DocMemMapFile(file, PCM_FILE, MAP_READ) != RESULT_OK)
        return false;
    uint64_t sum = 0;
    for (uint32_t at = 0; at + 8 <= file->pcmSize; at += 8) {
        uint64_t word;
        std::memcpy(&word, file->pcmView + at, 8);
        sum += word;
    }
    *checksum += sum;
    return CloseMemMapFile(file, PCM_FILE) == 1;
}

bool DrawPeaks(TempAudioFile* file, COperationDialog* progress)
{
    if (DocMemMapFile(file, PCM_FILE, MAP_READ) != RESULT_OK)
        return false;
    const int result = DrawPeakFile(file, progress);
    return CloseMemMapFile(file, PCM_FILE) == 1 && result == RESULT_OK;
}

} // namespace

int main(int argc, char** argv)
{
    const uint32_t mebibytes = argc > 1 ? uint32_t(std::atoi(argv[1])) : 640;
    const uint32_t bytes = mebibytes * 1024u * 1024u;
    std::string folder = platform::SystemTempFolder() + "/wendmoor-peak-bench-XXXXXX";
    if (!mkdtemp(folder.data())) {
        std::fprintf(stderr, "cannot make a temp folder under %s\n", platform::SystemTempFolder().c_str());
        return 1;
    }
    SetRunTempFolder(folder.c_str());

    TempAudioFile file;
    COperationDialog progress;
    bool ok = MakeWorkFile(&file, bytes);
    double readBest = 1e30;
    double peakBest = 1e30;
    uint64_t checksum = 0;
    for (int round = 0; ok && round < ROUNDS; ++round) {
        readBest = std::min(readBest, Seconds([&] { return PlainRead(&file, &checksum); }, &ok));
        peakBest = std::min(peakBest, Seconds([&] { return DrawPeaks(&file, &progress); }, &ok));
    }
    const uint32_t peakSize = file.peakSize;
    CleanupTempAudioFile(&file, 0);
    platform::RemoveFolder(folder);
    if (!ok) {
        std::fprintf(stderr, "the benchmark failed; see the messages above\n");
        return 1;
    }

    const double megabytes = bytes / 1e6;
    std::printf("work file: %u MiB of 16-bit stereo, peak file %u bytes (checksum %llx)\n", mebibytes, peakSize,
                (unsigned long long)checksum);
    std::printf("plain read of the mapped file: %8.0f MB/s\n", megabytes / readBest);
    std::printf("peak drawing:                  %8.0f MB/s\n", megabytes / peakBest);
    std::printf("peak drawing / plain read:     %8.2f (goal: at least 0.50)\n", readBest / peakBest);
    return 0;
}
