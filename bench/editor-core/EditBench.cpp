// An edit and its undo against a plain copy of the same work file.
//
// Builds a 60-minute 16-bit stereo work file at 44100 Hz (635,040,000
// bytes; a length in minutes may be given as the first argument) with its
// peak file in a temp folder (the system temp folder, or WENDMOOR_TEMP_DIR),
// then times, in turn and five times each:
// - a plain copy of the whole work file into a new file, both mapped (before
//   the edit in even rounds, after its undo in odd ones);
// - the cut of the middle tenth as an edit makes it: the removed range into
//   scratch file A, the rest into scratch file B, the undo entry taken from
//   A, and B installed as the new work file;
// - the undo of that cut: the range put back and installed.
// Progress goes to a progress window that is never shown, as in the program
// before its window opens. Prints the best of each, each edit's ratio of
// bests to the copy, and the median of the ratios within one round (steadier
// on a busy machine, where a round's three steps share its load); the goal
// is at most 1.5. The folder and its files are deleted at the end.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BenchWorkFile.h"
#include "EditorDoc.h"
#include "OperationDialog.h"
#include "platform/File.h"
#include "platform/Folders.h"

namespace {

constexpr int ROUNDS = 5;
constexpr uint32_t RATE = 44100;
constexpr uint32_t FRAME_BYTES = 4;
// 32 frames: cut edges on a peak block keep the peak file true.
constexpr uint32_t BLOCK_BYTES = 32 * FRAME_BYTES;
constexpr uint32_t BYTES_PER_PEAK_BYTE = 32;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double Seconds(const std::function<bool()>& work, bool* ok)
{
    const auto start = std::chrono::steady_clock::now();
    *ok = work() && *ok;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A programme-like signal: two detuned saw waves whose loudness swells slowly.
void WriteProgramme(uint8_t* view, uint32_t bytes)
{
    for (uint32_t frame = 0; frame < bytes / FRAME_BYTES; ++frame) {
        const int level = int((frame >> 10) % 256);
        const int left = int(frame * 37 % 512) - 256;
        const int right = int(frame * 41 % 512) - 256;
        const int16_t samples[2] = {int16_t(left * level / 2), int16_t(right * level / 2)};
        std::memcpy(view + size_t(frame) * FRAME_BYTES, samples, FRAME_BYTES);
    }
}

bool PlainCopy(const TempAudioFile& work, TempAudioFile* copy)
{
    copy->pcmSize = work.pcmSize;
    if (DocMemMapFile(copy, PCM_FILE, MAP_WRITE) != RESULT_OK)
        return false;
    std::memcpy(copy->pcmView, work.pcmView, work.pcmSize);
    return CloseMemMapFile(copy, PCM_FILE) == 1;
}

bool CutMiddleTenth(CEditorDoc* doc)
{
    const uint32_t first = doc->dataLength / 20 * 9 / BLOCK_BYTES * BLOCK_BYTES;
    const uint32_t last = first + doc->dataLength / 10 / BLOCK_BYTES * BLOCK_BYTES;
    const uint32_t peakFirst = first / BYTES_PER_PEAK_BYTE;
    const uint32_t peakLast = last / BYTES_PER_PEAK_BYTE;
    doc->progress->SetMessage("Performing cut operation...", 1);
    doc->progress->SetRange((doc->dataLength + doc->peakTotal) / 100);
    return doc->DocOpExtract(doc->tempA, first, last, peakFirst, peakLast) == RESULT_OK
        && doc->DocOpCut(doc->tempB, first, last, peakFirst, peakLast) == RESULT_OK
        && doc->UndoStore(OP_CUT, doc->tempA, first, last, peakFirst, peakLast, 0) == RESULT_OK
        && doc->DocFinalize(OP_CUT, doc->tempB, first, last, peakFirst, peakLast) == RESULT_OK;
}

struct Scratch {
    TempAudioFile clip, a, b, c, d, copy;
};

bool SetupScratch(Scratch* scratch, CEditorDoc* doc)
{
    for (auto [record, stem] : {std::pair{&scratch->clip, "clip"}, std::pair{&scratch->a, "temp_a"},
                                std::pair{&scratch->b, "temp_b"}, std::pair{&scratch->c, "temp_c"},
                                std::pair{&scratch->d, "temp_d"}, std::pair{&scratch->copy, "copy"}}) {
        if (SetupTempAudioFile(record, stem) != RESULT_OK)
            return false;
    }
    doc->clipFile = &scratch->clip;
    doc->tempA = &scratch->a;
    doc->tempB = &scratch->b;
    doc->tempC = &scratch->c;
    doc->tempD = &scratch->d;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const uint32_t minutes = argc > 1 ? uint32_t(std::atoi(argv[1])) : 60;
    const uint32_t bytes = minutes * 60 * RATE * FRAME_BYTES;
    std::string folder = platform::SystemTempFolder() + "/wendmoor-edit-bench-XXXXXX";
    if (minutes == 0 || minutes > 200 || !mkdtemp(folder.data())) {
        std::fprintf(stderr, "usage: EditBench [minutes, 1 to 200]; needs a temp folder under %s\n",
                     platform::SystemTempFolder().c_str());
        return 1;
    }
    SetRunTempFolder(folder.c_str());

    double copyBest = 1e30;
    double cutBest = 1e30;
    double undoBest = 1e30;
    std::vector<double> cutRatios;
    std::vector<double> undoRatios;
    bool ok = true;
    {
        COperationDialog progress;
        Scratch scratch;
        for (int round = 0; ok && round < ROUNDS; ++round) {
            CEditorDoc doc;
            doc.progress = &progress;
            ok = SetupScratch(&scratch, &doc) && MakeStereoWorkFile(&doc, bytes, RATE, WriteProgramme, &progress);
            // Every other round copies last, so neither side always meets the
            // write-back of the file made just before it.
            const auto copyStep = [&] {
                const double seconds = Seconds([&] { return PlainCopy(doc.workFile, &scratch.copy); }, &ok);
                CleanupTempAudioFile(&scratch.copy, 0);
                return seconds;
            };
            const double copyFirst = round % 2 == 0 ? copyStep() : 0.0;
            const double cut = Seconds([&] { return CutMiddleTenth(&doc); }, &ok);
            const double undo = Seconds([&] { return doc.UserOpUndo() == RESULT_OK; }, &ok);
            const double copy = round % 2 == 0 ? copyFirst : copyStep();
            copyBest = std::min(copyBest, copy);
            cutBest = std::min(cutBest, cut);
            undoBest = std::min(undoBest, undo);
            cutRatios.push_back(cut / copy);
            undoRatios.push_back(undo / copy);
            ok = ok && doc.dataLength == bytes;
            for (TempAudioFile* record : {&scratch.clip, &scratch.a, &scratch.b, &scratch.c, &scratch.d, &scratch.copy})
                CleanupTempAudioFile(record, 0);
        }
    }
    platform::RemoveFolder(folder);
    if (!ok) {
        std::fprintf(stderr, "the benchmark failed; see the messages above\n");
        return 1;
    }

    const double megabytes = bytes / 1e6;
    std::printf("work file: %u minutes of 16-bit stereo at 44100 Hz, %.1f MB\n", minutes, megabytes);
    std::printf("plain copy of the work file:        %7.3f s (%6.0f MB/s)\n", copyBest, megabytes / copyBest);
    std::printf("cut of the middle tenth, installed: %7.3f s, %5.2f x the copy, median within a round %5.2f"
                " (goal: at most 1.50)\n",
                cutBest, cutBest / copyBest, Median(cutRatios));
    std::printf("undo of the cut, installed:         %7.3f s, %5.2f x the copy, median within a round %5.2f"
                " (goal: at most 1.50)\n",
                undoBest, undoBest / copyBest, Median(undoRatios));
    return 0;
}
