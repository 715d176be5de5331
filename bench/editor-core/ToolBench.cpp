// Two region tools over a whole long file against a plain copy of it.
//
// Builds a 60-minute 16-bit stereo work file at 44100 Hz (635,040,000
// bytes; a length in minutes may be given as the first argument) with its
// peak file in a temp folder (the system temp folder, or WENDMOOR_TEMP_DIR),
// then times, in turn and four times each:
// - a plain copy of the whole work file into a new file, both mapped (first
//   in even rounds, last in odd ones);
// - the volume tool at 50 % on all audio as the document runs it: the tool's
//   pass into scratch file B with its peaks, the undo copy, the new work
//   file written and installed;
// - the reverse tool on all audio, the same way (after the volume tool in
//   even rounds, before it in odd ones).
// Progress goes to a progress window that is never shown. Prints the best of
// each, each tool's ratio of bests to the copy, and the median of the ratios
// within one round; the goal is at most 2. The folder and its files are
// deleted at the end.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "BenchWorkFile.h"
#include "EditorApp.h"
#include "EditorDoc.h"
#include "FXResource.h"
#include "OperationDialog.h"
#include "platform/File.h"
#include "platform/Folders.h"

namespace {

constexpr int ROUNDS = 4;

void ChooseAllAudioAtHalfVolume(CEditorDoc* doc)
{
    doc->volumeDialog.m_nApplyTo = IDC_FX_APPLY_ALL;
    for (int channel = 0; channel < 2; ++channel) {
        doc->volumeDialog.m_volume1.percent[channel] = 50.0f;
        doc->volumeDialog.m_volume1.bPercentSet[channel] = 1;
    }
    doc->reverseDialog.m_nApplyTo = IDC_FX_APPLY_ALL;
}

using Routine = OperationResult (CEditorDoc::*)();

struct Figure {
    const char* name;
    double best = 1e30;
    std::vector<double> ratios;
};

void Report(const Figure& figure, double copyBest)
{
    std::printf("%-34s %7.3f s, %5.2f x the copy, median within a round %5.2f (goal: at most 2.00)\n", figure.name,
                figure.best, figure.best / copyBest, Median(figure.ratios));
}

} // namespace

int main(int argc, char** argv)
{
    uint32_t minutes = 0;
    std::string folder;
    if (!StartBenchFolder(argc, argv, "ToolBench", &minutes, &folder))
        return 1;
    const uint32_t bytes = minutes * 60 * BENCH_RATE * BENCH_FRAME_BYTES;

    double copyBest = 1e30;
    Figure volume{"volume 50 % on all audio, installed:", 1e30, {}};
    Figure reverse{"reverse of all audio, installed:", 1e30, {}};
    bool ok = true;
    {
        CEditorApp app;
        COperationDialog progress;
        Scratch scratch;
        for (int round = 0; ok && round < ROUNDS; ++round) {
            CEditorDoc doc;
            ok = StartRound(&doc, &scratch, &progress, bytes);
            app.SetCurrentDoc(&doc);
            ChooseAllAudioAtHalfVolume(&doc);
            // Every other round copies last, so neither side always meets the
            // write-back of the file made just before it.
            const double copyFirst = round % 2 == 0 ? TimedCopy(&doc, &scratch, &ok) : 0.0;
            // The tools swap places every other round for the same reason.
            std::pair<Figure*, Routine> tools[] = {{&volume, &CEditorDoc::UserOpVolume},
                                                   {&reverse, &CEditorDoc::UserOpReverse}};
            if (round % 2 == 1)
                std::swap(tools[0], tools[1]);
            double seconds[2];
            for (int tool = 0; tool < 2; ++tool)
                seconds[tool] = Seconds([&] { return (doc.*tools[tool].second)() == RESULT_OK; }, &ok);
            const double copy = round % 2 == 0 ? copyFirst : TimedCopy(&doc, &scratch, &ok);
            copyBest = std::min(copyBest, copy);
            for (int tool = 0; tool < 2; ++tool) {
                Figure* figure = tools[tool].first;
                figure->best = std::min(figure->best, seconds[tool]);
                figure->ratios.push_back(seconds[tool] / copy);
            }
            ok = ok && doc.dataLength == bytes;
            app.SetCurrentDoc(nullptr);
            CleanupScratch(&scratch);
        }
    }
    if (!EndBenchFolder(folder, ok))
        return 1;
    PrintWorkFileAndCopy(minutes, bytes, copyBest);
    Report(volume, copyBest);
    Report(reverse, copyBest);
    return 0;
}
