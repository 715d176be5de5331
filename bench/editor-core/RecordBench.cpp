// The recorder's CPU cost on the null device, and the insert of a recording
// against a plain copy of the work file.
//
// First records 60 seconds of 16-bit stereo at 44100 Hz from the null
// device, which delivers silence at the pace a sound card would, with a poll
// and a level reading every 40 ms as the recording dialog's timer does, and
// prints the CPU time of the polling thread (the recorder's own work: the
// writes, the delay rule, the levels) and of the whole process as shares of
// one core; the goal for the recorder is under 2 %.
//
// Then, three rounds each: a 60-minute work file (a length in minutes may
// be given as the first argument) with its peak file, a two-second
// recording, and the time from Stop to the recording inserted at the start
// of the document (the stop, the file's close, the peaks of the recording
// and the insert installed) beside a plain copy of the work file. Prints the
// best of each and their ratio; the goal is at most 1.5. The temp folder and
// its files are deleted at the end.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "../CpuSeconds.h"
#include "AudioRecorderNonThreaded.h"
#include "BenchWorkFile.h"
#include "EditorDoc.h"
#include "OperationDialog.h"
#include "platform/File.h"
#include "platform/NullWaveBackend.h"
#include "platform/WaveDevices.h"

namespace {

constexpr int ROUNDS = 3;
constexpr int CPU_SECONDS = 60;
constexpr int ROUND_SECONDS = 2;

void SetBenchFormat(CEditorDoc* doc)
{
    doc->bitsPerSample = 16;
    doc->channels = 2;
    doc->sampleRate = int32_t(BENCH_RATE);
    doc->blockAlign = int16_t(BENCH_FRAME_BYTES);
    doc->bytesPerSecond = int32_t(BENCH_RATE * BENCH_FRAME_BYTES);
}

// Records for `seconds` into the document's scratch file A as the dialog's
// timer would, and leaves the recorder recording.
bool Record(AudioRecorderNonThreaded* recorder, CEditorDoc* doc, platform::File* file, int seconds)
{
    *file = platform::File::Open(doc->tempA->pcmPath, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    if (!file->IsOpen() || recorder->StartRecording(0, doc, nullptr, file) != RESULT_OK)
        return false;
    auto tick = std::chrono::steady_clock::now();
    for (int n = 0; n < seconds * 25; ++n) {
        tick += std::chrono::milliseconds(40);
        std::this_thread::sleep_until(tick);
        int left = 0;
        int right = 0;
        recorder->RecordPoll();
        recorder->GetInputLevels(int(BENCH_FRAME_BYTES), &left, &right);
    }
    return true;
}

bool StopAndInsert(AudioRecorderNonThreaded* recorder, CEditorDoc* doc, platform::File* file)
{
    if (recorder->StopRecording() != RESULT_OK || !file->Close())
        return false;
    TempAudioFile* a = doc->tempA;
    a->pcmSize = recorder->GetBytesRecorded();
    a->bitsPerSample = doc->bitsPerSample;
    a->channels = doc->channels;
    a->sampleRate = doc->sampleRate;
    doc->selectionStart = doc->selectionEnd = 0;
    doc->peakSelectionStart = doc->peakSelectionEnd = 0;
    return doc->RecordPasteInsert() == RESULT_OK;
}

} // namespace

int main(int argc, char** argv)
{
    uint32_t minutes = 0;
    std::string folder;
    if (!StartBenchFolder(argc, argv, "RecordBench", &minutes, &folder))
        return 1;
    platform::SetWaveBackend(std::make_shared<platform::NullWaveBackend>());
    const uint32_t bytes = minutes * 60 * BENCH_RATE * BENCH_FRAME_BYTES;
    bool ok = true;
    double wall = 0;
    double recorderCpu = 0;
    double processCpu = 0;
    double copyBest = 1e30;
    double insertBest = 1e30;
    {
        COperationDialog progress;
        AudioRecorderNonThreaded recorder;
        Scratch scratch;
        {
            CEditorDoc doc;
            SetBenchFormat(&doc);
            ok = SetupScratch(&scratch, &doc);
            platform::File file;
            const auto start = std::chrono::steady_clock::now();
            const double threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            ok = ok && Record(&recorder, &doc, &file, CPU_SECONDS);
            recorderCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
            processCpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
            wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ok = ok && recorder.StopRecording() == RESULT_OK && file.Close();
            CleanupScratch(&scratch);
        }
        for (int round = 0; ok && round < ROUNDS; ++round) {
            CEditorDoc doc;
            ok = StartRound(&doc, &scratch, &progress, bytes);
            platform::File file;
            ok = ok && Record(&recorder, &doc, &file, ROUND_SECONDS);
            const double insert = Seconds([&] { return StopAndInsert(&recorder, &doc, &file); }, &ok);
            const double copy = TimedCopy(&doc, &scratch, &ok);
            insertBest = std::min(insertBest, insert);
            copyBest = std::min(copyBest, copy);
            CleanupScratch(&scratch);
        }
    }
    platform::SetWaveBackend(nullptr);
    if (!EndBenchFolder(folder, ok))
        return 1;
    std::printf("recorded %d s of 16-bit stereo in %.2f s\n", CPU_SECONDS, wall);
    PrintPollingCpu("recorder", recorderCpu, processCpu, wall);
    PrintWorkFileAndCopy(minutes, bytes, copyBest);
    std::printf("stop to a %d s recording inserted: %7.3f s, %5.2f x the copy (goal: at most 1.50)\n", ROUND_SECONDS,
                insertBest, insertBest / copyBest);
    return 0;
}
