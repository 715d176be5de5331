// Cut and undo as the user waits for them, against cp of the same work file.
//
// Starts the program (main window, document template, run temp folder under
// a new folder in the system temp folder, or WENDMOOR_TEMP_DIR), opens a new
// 16-bit stereo document at 44100 Hz and fills its work file with 60 minutes
// of programme-like audio and its peaks (635,040,000 bytes; a length in
// minutes may be given as the first argument), selects its middle tenth and
// then times, in turn and five times each:
// - cp of the work file into a new file of the same folder (before the edit
//   in even rounds, after its undo in odd ones);
// - Ctrl+X pressed at the main window, until the view has repainted: the
//   command, the progress window, the undo copy, the clipboard copy, the
//   rest of the file, the install and the repaint;
// - Ctrl+Z the same way, which puts the tenth back.
// Prints the best of each, each key's ratio of bests to cp, the median of
// the ratios within one round (steadier on a busy machine, where a round's
// three steps share its load) and their range; the goal is at most 1.5.
// The folder and its files are deleted at the end.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchWorkFile.h"
#include "EditorApp.h"
#include "EditorConfigFile.h"
#include "EditorDoc.h"
#include "EditorView.h"
#include "OperationDialog.h"
#include "platform/File.h"
#include "platform/MessagePump.h"
#include "platform/WindowEvents.h"
#include "platform/testing/KeyboardDriver.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/WindowSystem.h"

namespace {

constexpr int ROUNDS = 5;
// 32 frames: cut edges on a peak block keep the peak file true.
constexpr uint32_t BLOCK_BYTES = 32 * BENCH_FRAME_BYTES;
constexpr uint32_t BYTES_PER_PEAK_BYTE = 32;

// The program's folder (its settings) and, inside it, the temp base folder.
bool WriteSettings(const std::string& folder)
{
    setenv("WENDMOOR_PROGRAM_DIR", folder.c_str(), 1);
    setenv("WENDMOOR_PROFILE_DIR", (folder + "/profile").c_str(), 1);
    const std::string temp = folder + "/temp";
    EditorConfig record;
    std::strncpy(record.tempBaseFolder, temp.c_str(), sizeof record.tempBaseFolder - 1);
    SetFirstRunDefaults(&record);
    record.showAudioLevels = 0;
    record.showAudioQuality = 0;
    const EditorConfigImage image = EncodeEditorConfig(record);
    platform::File file =
        platform::File::Open(folder + "/editor.cfg", platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    return platform::CreateFolder(temp) && file.IsOpen() && file.Write(image.data(), image.size()) && file.Close();
}

// A new document of the bench's format, without the New dialog: as an
// import makes its documents.
CEditorDoc* NewDocument(CEditorApp* app)
{
    app->pendingImport = 1;
    app->pendingChannels = 2;
    app->pendingBits = 16;
    app->pendingSampleRate = int32_t(BENCH_RATE);
    app->OpenDocumentFile(nullptr);
    app->pendingImport = 0;
    return app->GetCurrentDoc();
}

void SelectMiddleTenth(CEditorDoc* doc)
{
    doc->selectionStart = doc->dataLength / 20 * 9 / BLOCK_BYTES * BLOCK_BYTES;
    doc->selectionEnd = doc->selectionStart + doc->dataLength / 10 / BLOCK_BYTES * BLOCK_BYTES;
    doc->selectionLength = doc->selectionEnd - doc->selectionStart;
    doc->peakSelectionStart = doc->selectionStart / BYTES_PER_PEAK_BYTE;
    doc->peakSelectionEnd = doc->selectionEnd / BYTES_PER_PEAK_BYTE;
    doc->peakSelectionLength = doc->peakSelectionEnd - doc->peakSelectionStart;
}

// The key at the main window, and the view painted with the result.
bool PressAndRepaint(CEditorApp* app, char key, uint32_t expectedLength)
{
    platform::testing::PressKey(*app->GetMainWnd(), unsigned(key), platform::FCONTROL);
    platform::PumpWaitingMessages();
    if (!app->currentView)
        return false;
    app->currentView->UpdateWindow();
    CEditorDoc* doc = app->GetCurrentDoc();
    return doc && doc->dataLength == expectedLength;
}

bool Cp(const std::string& from, const std::string& to)
{
    const std::string command = "cp --reflink=never '" + from + "' '" + to + "'";
    return std::system(command.c_str()) == 0;
}

struct Figures {
    double best = 1e30;
    std::vector<double> ratios;

    void Add(double seconds, double copy)
    {
        best = std::min(best, seconds);
        ratios.push_back(seconds / copy);
    }
};

void PrintFigures(const char* what, const Figures& figures, double copyBest)
{
    const auto [low, high] = std::minmax_element(figures.ratios.begin(), figures.ratios.end());
    std::printf("%-34s %7.3f s, %5.2f x cp, median within a round %5.2f (%4.2f to %4.2f); goal: at most 1.50\n", what,
                figures.best, figures.best / copyBest, Median(figures.ratios), *low, *high);
}

} // namespace

int main(int argc, char** argv)
{
    uint32_t minutes = 0;
    std::string folder;
    if (!StartBenchFolder(argc, argv, "EditBench", &minutes, &folder))
        return 1;
    const uint32_t bytes = minutes * 60 * BENCH_RATE * BENCH_FRAME_BYTES;
    const uint32_t cutLength = bytes - bytes / 10 / BLOCK_BYTES * BLOCK_BYTES;
    platform::testing::EnsureWindowSystem();

    double copyBest = 1e30;
    Figures cut;
    Figures undo;
    bool ok = WriteSettings(folder);
    {
        platform::testing::MessageBoxRecorder boxes;
        auto app = std::make_unique<CEditorApp>();
        ok = ok && app->InitInstance();
        CEditorDoc* doc = ok ? NewDocument(app.get()) : nullptr;
        COperationDialog peaks;
        ok = doc && MakeWorkFile(doc, bytes, &peaks);
        const std::string copy = folder + "/copy.pcm";
        for (int round = 0; ok && round < ROUNDS; ++round) {
            SelectMiddleTenth(doc);
            // Every other round copies last, so neither side always meets the
            // write-back of the file made just before it.
            const auto timedCopy = [&] {
                const double seconds = Seconds([&] { return Cp(doc->workFile.pcmPath, copy); }, &ok);
                platform::DeleteFile(copy);
                return seconds;
            };
            const double copyFirst = round % 2 == 0 ? timedCopy() : 0.0;
            const double cutSeconds = Seconds([&] { return PressAndRepaint(app.get(), 'X', cutLength); }, &ok);
            const double undoSeconds = Seconds([&] { return PressAndRepaint(app.get(), 'Z', bytes); }, &ok);
            const double copySeconds = round % 2 == 0 ? copyFirst : timedCopy();
            copyBest = std::min(copyBest, copySeconds);
            cut.Add(cutSeconds, copySeconds);
            undo.Add(undoSeconds, copySeconds);
        }
        // A box would have stopped the program for an answer: the run failed.
        for (const std::string& text : boxes.Texts())
            std::fprintf(stderr, "box: %s\n", text.c_str());
        ok = ok && boxes.Count() == 0;
        if (doc)
            doc->SetModifiedFlag(false);
        if (app->GetMainWnd())
            platform::WindowEvents::Close(*app->GetMainWnd());
        app->CleanupBeforeExit();
    }
    platform::testing::FlushDestroyedWindows();
    if (!EndBenchFolder(folder, ok))
        return 1;
    PrintWorkFileAndCopy(minutes, bytes, copyBest);
    PrintFigures("Ctrl+X of the middle tenth, shown:", cut, copyBest);
    PrintFigures("Ctrl+Z of the cut, shown:", undo, copyBest);
    return 0;
}
