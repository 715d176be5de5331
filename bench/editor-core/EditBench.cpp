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
// 32 frames: cut edges on a peak block keep the peak file true.
constexpr uint32_t BLOCK_BYTES = 32 * BENCH_FRAME_BYTES;
constexpr uint32_t BYTES_PER_PEAK_BYTE = 32;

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

} // namespace

int main(int argc, char** argv)
{
    uint32_t minutes = 0;
    std::string folder;
    if (!StartBenchFolder(argc, argv, "EditBench", &minutes, &folder))
        return 1;
    const uint32_t bytes = minutes * 60 * BENCH_RATE * BENCH_FRAME_BYTES;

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
            ok = StartRound(&doc, &scratch, &progress, bytes);
            // Every other round copies last, so neither side always meets the
            // write-back of the file made just before it.
            const double copyFirst = round % 2 == 0 ? TimedCopy(&doc, &scratch, &ok) : 0.0;
            const double cut = Seconds([&] { return CutMiddleTenth(&doc); }, &ok);
            const double undo = Seconds([&] { return doc.UserOpUndo() == RESULT_OK; }, &ok);
            const double copy = round % 2 == 0 ? copyFirst : TimedCopy(&doc, &scratch, &ok);
            copyBest = std::min(copyBest, copy);
            cutBest = std::min(cutBest, cut);
            undoBest = std::min(undoBest, undo);
            cutRatios.push_back(cut / copy);
            undoRatios.push_back(undo / copy);
            ok = ok && doc.dataLength == bytes;
            CleanupScratch(&scratch);
        }
    }
    if (!EndBenchFolder(folder, ok))
        return 1;
    PrintWorkFileAndCopy(minutes, bytes, copyBest);
    std::printf("cut of the middle tenth, installed: %7.3f s, %5.2f x the copy, median within a round %5.2f"
                " (goal: at most 1.50)\n",
                cutBest, cutBest / copyBest, Median(cutRatios));
    std::printf("undo of the cut, installed:         %7.3f s, %5.2f x the copy, median within a round %5.2f"
                " (goal: at most 1.50)\n",
                undoBest, undoBest / copyBest, Median(undoRatios));
    return 0;
}
