/*
 * Builds the audio a document benchmark works on, times steps against a copy of it and removes the
 * files afterwards. StartBenchFolder comes first, as it sets the folder for the run's temp files.
 * StartRound then fills a document, leaving its audio and peaks mapped for reading, and TimedCopy
 * reads through that mapping. Failures travel as false returns or through a shared flag that stays
 * false once cleared.
 */
#include "BenchWorkFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/File.h"
#include "platform/Folders.h"

bool StartBenchFolder(int argc, char** argv, const char* benchName, uint32_t* minutes, std::string* folder)
{
    *minutes = argc > 1 ? uint32_t(std::atoi(argv[1])) : 60;
    *folder = platform::SystemTempFolder() + "/wendmoor-bench-XXXXXX";
    // A negative argument wraps to a huge unsigned value and text gives 0, so both are refused
    // before mkdtemp creates anything. At 200 minutes the file has 2,116,800,000 bytes, still
    // below 2^31.
    if (*minutes == 0 || *minutes > 200 || !mkdtemp(folder->data())) {
        std::fprintf(stderr, "usage: %s [minutes, 1 to 200]; needs a temp folder under %s\n", benchName,
                     platform::SystemTempFolder().c_str());
        return false;
    }
    SetRunTempFolder(folder->c_str());
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // An even count gives the upper of the two middle values: of four, the third.
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double Seconds(const std::function<bool()>& work, bool* ok)
{
    // The work runs even when ok is already false, but its success can't set ok back to true.
    const auto start = std::chrono::steady_clock::now();
    *ok = work() && *ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

namespace {

// A programme-like signal: two detuned saw waves whose loudness swells slowly.
void WriteProgramme(uint8_t* view, uint32_t bytes)
{
    for (uint32_t frame = 0; frame < bytes / BENCH_FRAME_BYTES; ++frame) {
        // Loudness steps up every 1024 frames and drops back to 0 after 262,144, about 5.9
        // seconds.
        const int level = int((frame >> 10) % 256);
        const int left = int(frame * 37 % 512) - 256;
        const int right = int(frame * 41 % 512) - 256;
        // The extremes are -256 * 255 / 2 = -32640 and 255 * 255 / 2 = 32512, so both fit 16 bits.
        const int16_t samples[2] = {int16_t(left * level / 2), int16_t(right * level / 2)};
        std::memcpy(view + size_t(frame) * BENCH_FRAME_BYTES, samples, BENCH_FRAME_BYTES);
    }
}

} // namespace

bool MakeWorkFile(CEditorDoc* doc, uint32_t bytes, OperationProgress* progress)
{
    TempAudioFile* work = &doc->workFile;
    work->pcmSize = bytes;
    if (DocMemMapFile(work, PCM_FILE, MAP_WRITE) != RESULT_OK)
        return false;
    WriteProgramme(work->pcmView, bytes);
    work->bitsPerSample = doc->bitsPerSample = 16;
    work->channels = doc->channels = 2;
    work->sampleRate = doc->sampleRate = int32_t(BENCH_RATE);
    // The peaks are drawn from the finished audio, mapped again for reading; both maps stay open
    // on success.
    if (CloseMemMapFile(work, PCM_FILE) != 1 || DocMemMapFile(work, PCM_FILE, MAP_READ) != RESULT_OK
        || DrawPeakFile(work, progress) != RESULT_OK || DocMemMapFile(work, PEAK_FILE, MAP_READ) != RESULT_OK)
        return false;
    doc->bytesPerSecond = int32_t(BENCH_RATE * BENCH_FRAME_BYTES);
    doc->blockAlign = int16_t(BENCH_FRAME_BYTES);
    doc->dataLength = work->pcmSize;
    // Read only after DrawPeakFile has run.
    doc->peakTotal = work->peakSize;
    doc->ShowWholeFile(doc->dataLength, doc->peakTotal);
    doc->hasAudio = 1;
    return true;
}

bool PlainCopy(const TempAudioFile& work, TempAudioFile* copy)
{
    copy->pcmSize = work.pcmSize;
    if (DocMemMapFile(copy, PCM_FILE, MAP_WRITE) != RESULT_OK)
        return false;
    // Needs the source already mapped; closing the copy's map counts towards the time.
    std::memcpy(copy->pcmView, work.pcmView, work.pcmSize);
    return CloseMemMapFile(copy, PCM_FILE) == 1;
}

bool SetupScratch(Scratch* scratch, CEditorDoc* doc)
{
    for (auto [record, stem] : {std::pair{&scratch->clip, "clip"}, std::pair{&scratch->a, "temp_a"},
                                std::pair{&scratch->b, "temp_b"}, std::pair{&scratch->c, "temp_c"},
                                std::pair{&scratch->d, "temp_d"}, std::pair{&scratch->copy, "copy"}}) {
        if (SetupTempAudioFile(record, stem) != RESULT_OK)
            return false;
    }
    // The document keeps pointers into scratch, which must outlive their use. The copy record
    // stays with the benchmark.
    doc->clipFile = &scratch->clip;
    doc->tempA = &scratch->a;
    doc->tempB = &scratch->b;
    doc->tempC = &scratch->c;
    doc->tempD = &scratch->d;
    return true;
}

void CleanupScratch(Scratch* scratch)
{
    for (TempAudioFile* record : {&scratch->clip, &scratch->a, &scratch->b, &scratch->c, &scratch->d, &scratch->copy})
        CleanupTempAudioFile(record, 0);
}

bool StartRound(CEditorDoc* doc, Scratch* scratch, OperationProgress* progress, uint32_t bytes)
{
    doc->progress = progress;
    return SetupScratch(scratch, doc) && MakeWorkFile(doc, bytes, progress);
}

double TimedCopy(CEditorDoc* doc, Scratch* scratch, bool* ok)
{
    const double seconds = Seconds([&] { return PlainCopy(doc->workFile, &scratch->copy); }, ok);
    // Deleted outside the timing, even after a failed copy.
    CleanupTempAudioFile(&scratch->copy, 0);
    return seconds;
}

bool EndBenchFolder(const std::string& folder, bool ok)
{
    platform::RemoveFolder(folder);
    if (!ok)
        std::fprintf(stderr, "the benchmark failed; see the messages above\n");
    return ok;
}

void PrintWorkFileAndCopy(uint32_t minutes, uint32_t bytes, double copyBest)
{
    const double megabytes = bytes / 1e6;
    std::printf("work file: %u minutes of 16-bit stereo at 44100 Hz, %.1f MB\n", minutes, megabytes);
    std::printf("%-34s %7.3f s (%6.0f MB/s)\n", "plain copy of the work file:", copyBest, megabytes / copyBest);
}
