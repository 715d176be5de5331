// The player's CPU cost on the null device, its device thread included.
//
// Plays a 16-bit stereo 44100 Hz document of 60 seconds (a length in
// seconds may be given as the first argument) once into the null device,
// whose thread takes the audio at the pace a sound card would (it blocks
// between chunks as a sound card's write does), with a poll and a level
// reading every 40 ms as the view's timer does. Prints the wall time, the
// CPU time of the polling thread (the player's own work: refills, the delay
// rule, the levels), of the device's thread (the rest of the process, which
// runs no other thread while it plays; the bench checks that) and of the
// two together, each as a share of one core; the goal is under 2 %. The
// temp folder and its files are deleted at the end.

#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "../CpuSeconds.h"
#include "EditorApp.h"
#include "EditorDoc.h"
#include "platform/Folders.h"
#include "platform/NullWaveBackend.h"
#include "platform/WaveDevices.h"

namespace {

constexpr int32_t RATE = 44100;
constexpr uint32_t FRAME_BYTES = 4;

// The threads of the process, from the kernel's list of them.
int ThreadCount()
{
    std::error_code error;
    int count = 0;
    for (std::filesystem::directory_iterator task("/proc/self/task", error), end; !error && task != end;
         task.increment(error))
        ++count;
    return count;
}

bool MakeDocument(CEditorDoc* doc, uint32_t bytes)
{
    TempAudioFile* work = &doc->workFile;
    if (SetupTempAudioFile(work, "work") != RESULT_OK)
        return false;
    work->pcmSize = bytes;
    if (DocMemMapFile(work, PCM_FILE, MAP_WRITE) != RESULT_OK)
        return false;
    for (uint32_t frame = 0; frame < bytes / FRAME_BYTES; ++frame) {
        const int16_t samples[2] = {int16_t(frame * 37 % 20000), int16_t(-int(frame * 41 % 20000))};
        std::memcpy(work->pcmView + size_t(frame) * FRAME_BYTES, samples, FRAME_BYTES);
    }
    work->bitsPerSample = doc->bitsPerSample = 16;
    work->channels = doc->channels = 2;
    work->sampleRate = doc->sampleRate = RATE;
    doc->bytesPerSecond = RATE * int32_t(FRAME_BYTES);
    doc->blockAlign = int16_t(FRAME_BYTES);
    doc->dataLength = bytes;
    doc->selectionStart = doc->selectionEnd = 0;
    return CloseMemMapFile(work, PCM_FILE) == 1 && DocMemMapFile(work, PCM_FILE, MAP_READ) == RESULT_OK;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    std::string folder = platform::SystemTempFolder() + "/wendmoor-playback-bench-XXXXXX";
    if (seconds <= 0 || seconds > 3600 || !mkdtemp(folder.data())) {
        std::fprintf(stderr, "usage: PlaybackBench [seconds, 1 to 3600]\n");
        return 1;
    }
    SetRunTempFolder(folder.c_str());
    platform::SetWaveBackend(std::make_shared<platform::NullWaveBackend>());
    bool ok = false;
    double wall = 0;
    double playerCpu = 0;
    double processCpu = 0;
    {
        CEditorApp app;
        CEditorDoc doc;
        if (MakeDocument(&doc, uint32_t(seconds) * uint32_t(RATE) * FRAME_BYTES)) {
            app.SetCurrentDoc(&doc);
            const auto start = std::chrono::steady_clock::now();
            const double threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
            ok = app.player.Play(0, &doc, nullptr, 0) == RESULT_OK;
            // The polling thread and the device's: the process CPU beyond the
            // polling thread is then the device's own.
            const int threads = ThreadCount();
            if (ok && threads != 2) {
                std::fprintf(stderr, "%d threads while playing, where the device's figure needs 2\n", threads);
                ok = false;
            }
            auto tick = start;
            while (ok && app.player.GetState() == PLAYER_PLAYING) {
                tick += std::chrono::milliseconds(40);
                std::this_thread::sleep_until(tick);
                int left = 0;
                int right = 0;
                app.player.PlaybackPoll();
                app.player.GetOutputLevels(&left, &right);
            }
            playerCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart;
            processCpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
            wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ok = ok && !app.player.HasDevice();
        }
        CleanupTempAudioFile(&doc.workFile, 0);
    }
    platform::SetWaveBackend(nullptr);
    std::filesystem::remove_all(folder);
    if (!ok) {
        std::fprintf(stderr, "playback failed\n");
        return 1;
    }
    std::printf("played %d s of 16-bit stereo in %.2f s\n", seconds, wall);
    PrintPollingCpu("player", playerCpu, processCpu, wall);
    return 0;
}
