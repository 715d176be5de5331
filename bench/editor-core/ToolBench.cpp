// Region tools over a whole long file, and mix paste and insert silence of
// up to ten minutes into it, against a plain copy of it.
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
// - the reverse tool on all audio, the same way;
// - mix paste at the start of a clipboard holding the first ten minutes of
//   the work file (all of it when shorter), copied beforehand, and undone
//   after, untimed;
// - insert silence of ten minutes (or the work file's length) at the start,
//   undone after in the same way.
// The tools run in this order in even rounds and the other way round in
// odd ones.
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

// The clipboard holds the first ten minutes (or all) of the work file; the
// silence is as long.
bool ReadyInsertAndMix(CEditorDoc* doc, uint32_t bytes)
{
    const uint32_t length = std::min(bytes, 600 * BENCH_RATE * BENCH_FRAME_BYTES);
    doc->selectionStart = 0;
    doc->selectionEnd = length;
    const bool copied = doc->UserOpCopy() == RESULT_OK;
    doc->selectionEnd = 0;
    doc->insertSilenceDialog.m_nLength = length;
    return copied;
}

using Routine = OperationResult (CEditorDoc::*)();

struct Figure {
    const char* name;
    double best = 1e30;
    std::vector<double> ratios;
};

struct Tool {
    Figure* figure;
    Routine routine;
    // Undone after its run, so the next tool meets the same work file.
    bool undo;
};

void Report(const Figure& figure, double copyBest)
{
    std::printf("%-40s %7.3f s, %5.2f x the copy, median within a round %5.2f (goal: at most 2.00)\n", figure.name,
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
    Figure mix{"mix paste at the start, installed:", 1e30, {}};
    Figure silence{"insert silence at the start, installed:", 1e30, {}};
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
            ok = ok && ReadyInsertAndMix(&doc, bytes);
            // Every other round copies last, so neither side always meets the
            // write-back of the file made just before it.
            const double copyFirst = round % 2 == 0 ? TimedCopy(&doc, &scratch, &ok) : 0.0;
            // The tools change order every other round for the same reason.
            std::vector<Tool> tools = {{&volume, &CEditorDoc::UserOpVolume, false},
                                       {&reverse, &CEditorDoc::UserOpReverse, false},
                                       {&mix, &CEditorDoc::UserOpMixPaste, true},
                                       {&silence, &CEditorDoc::UserOpInsertSilence, true}};
            if (round % 2 == 1)
                std::reverse(tools.begin(), tools.end());
            std::vector<double> seconds;
            for (const Tool& tool : tools) {
                seconds.push_back(Seconds([&] { return (doc.*tool.routine)() == RESULT_OK; }, &ok));
                ok = ok && (!tool.undo || doc.UserOpUndo() == RESULT_OK);
                doc.selectionStart = doc.selectionEnd = 0;
            }
            const double copy = round % 2 == 0 ? copyFirst : TimedCopy(&doc, &scratch, &ok);
            copyBest = std::min(copyBest, copy);
            for (size_t tool = 0; tool < tools.size(); ++tool) {
                Figure* figure = tools[tool].figure;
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
    Report(mix, copyBest);
    Report(silence, copyBest);
    return 0;
}
