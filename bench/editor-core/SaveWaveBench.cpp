// Saving a long document as a wave file against a plain copy of its bytes.
//
// Builds a 60-minute 16-bit stereo work file at 44100 Hz (a length in
// minutes may be given as the first argument) in a temp folder (the system
// temp folder, or WENDMOOR_TEMP_DIR), then times, three times each and in
// turn, a plain copy of the work file and the document's wave writer saving
// it to a file in the same folder. Prints the best of each and their ratio;
// the goal is at most 1.5. The folder and its files are deleted at the end.

#include <algorithm>
#include <cstdio>
#include <string>

#include "BenchWorkFile.h"
#include "EditorApp.h"
#include "EditorDoc.h"
#include "OperationDialog.h"
#include "platform/File.h"
#include "platform/Folders.h"

int main(int argc, char** argv)
{
    uint32_t minutes = 0;
    std::string folder;
    if (!StartBenchFolder(argc, argv, "SaveWaveBench", &minutes, &folder))
        return 1;
    const uint32_t bytes = minutes * 60 * BENCH_RATE * BENCH_FRAME_BYTES;
    const std::string target = folder + "/saved.wav";

    double copyBest = 1e30;
    double saveBest = 1e30;
    bool ok = true;
    {
        CEditorApp app;
        COperationDialog progress;
        Scratch scratch;
        for (int round = 0; ok && round < 3; ++round) {
            CEditorDoc doc;
            ok = StartRound(&doc, &scratch, &progress, bytes);
            std::snprintf(doc.documentPath, sizeof doc.documentPath, "%s", target.c_str());
            // Every other round copies last, so neither side always meets the
            // write-back of the file made just before it.
            const double copyFirst = round % 2 == 0 ? TimedCopy(&doc, &scratch, &ok) : 0.0;
            saveBest = std::min(saveBest, Seconds([&] { return doc.WriteWAV() == RESULT_OK; }, &ok));
            copyBest = std::min(copyBest, round % 2 == 0 ? copyFirst : TimedCopy(&doc, &scratch, &ok));
            CleanupScratch(&scratch);
        }
    }
    // The saved file is the one file the rounds leave; the folder goes only once it is empty.
    platform::DeleteFile(target);
    if (!EndBenchFolder(folder, ok))
        return 1;
    PrintWorkFileAndCopy(minutes, bytes, copyBest);
    std::printf("%-34s %7.3f s, %5.2f x the copy (goal: at most 1.50)\n", "saved as a wave file:", saveBest,
                saveBest / copyBest);
    return 0;
}
