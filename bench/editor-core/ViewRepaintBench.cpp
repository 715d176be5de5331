// Repaints of the waveform view.
//
// Builds the peak files of a 1-minute and a 60-minute 16-bit stereo document
// at 44100 Hz in a temp folder (the system temp folder, or
// WENDMOOR_TEMP_DIR; a long view reads nothing but the peak file, so no
// sample data is written) and paints a view 1920 pixels wide into a picture,
// in full view and at a mid zoom (a tenth of the file), fifty times each.
// Prints the best and the median time of each, and the ratios of the
// 60-minute to the 1-minute figures (the best says most on a busy machine);
// the goals are a ratio of at most 1.5 and each repaint under 16 ms. The folder is deleted at the end.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "EditorApp.h"
#include "EditorDoc.h"
#include "EditorView.h"
#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/testing/WindowSystem.h"

namespace {

constexpr int REPAINTS = 50;
constexpr int WIDTH = 1920 + 70;
constexpr int HEIGHT = 400;
constexpr uint32_t RATE = 44100;

struct Figures {
    double best = 0;
    double median = 0;
};

bool MakeDocument(CEditorDoc* doc, uint32_t minutes)
{
    const uint64_t frames = uint64_t(minutes) * 60 * RATE;
    const uint32_t blocks = uint32_t((frames - 1) / 32);
    TempAudioFile* work = &doc->workFile;
    work->peakSize = blocks * 4;
    if (DocMemMapFile(work, PEAK_FILE, MAP_WRITE) != RESULT_OK)
        return false;
    for (uint32_t block = 0; block < blocks; ++block) {
        const auto level = int8_t((block >> 6) % 120);
        for (int byte = 0; byte < 4; ++byte)
            work->peakView[size_t(block) * 4 + size_t(byte)] = level;
    }
    if (CloseMemMapFile(work, PEAK_FILE) != 1 || DocMemMapFile(work, PEAK_FILE, MAP_READ) != RESULT_OK)
        return false;
    doc->bitsPerSample = work->bitsPerSample = 16;
    doc->channels = work->channels = 2;
    doc->sampleRate = work->sampleRate = int32_t(RATE);
    doc->blockAlign = 4;
    doc->bytesPerSecond = int32_t(RATE * 4);
    doc->dataLength = uint32_t(frames * 4);
    doc->peakTotal = work->peakSize;
    doc->ShowWholeFile(doc->dataLength, doc->peakTotal);
    return true;
}

Figures Repaint(CEditorView& view, CEditorDoc* doc)
{
    platform::CBitmap picture;
    picture.CreateBitmap(WIDTH, HEIGHT);
    platform::CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&picture);
    std::vector<double> times;
    for (int i = 0; i < REPAINTS; ++i) {
        const auto start = std::chrono::steady_clock::now();
        view.DrawView(&dc, doc, WIDTH, HEIGHT);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    dc.SelectObject(static_cast<platform::CBitmap*>(nullptr));
    std::sort(times.begin(), times.end());
    return {times.front(), times[times.size() / 2]};
}

} // namespace

int main()
{
    platform::testing::EnsureWindowSystem();
    const char* base = std::getenv("WENDMOOR_TEMP_DIR");
    const std::string folder = std::string(base ? base : std::filesystem::temp_directory_path().string())
        + "/wendmoor-view-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    std::filesystem::create_directories(folder);
    SetRunTempFolder(folder.c_str());
    int status = 0;
    {
        CEditorApp app;
        CEditorView view;
        Figures figures[2][2];
        const uint32_t minutes[2] = {1, 60};
        for (int m = 0; m < 2; ++m) {
            CEditorDoc doc;
            if (SetupTempAudioFile(&doc.workFile, "bench") != RESULT_OK || !MakeDocument(&doc, minutes[m])) {
                std::fprintf(stderr, "could not make the %u-minute document\n", minutes[m]);
                status = 1;
                break;
            }
            figures[m][0] = Repaint(view, &doc);
            const uint32_t tenth = doc.dataLength / 10 / 4 * 4;
            doc.viewStart = 4 * tenth;
            doc.viewEnd = 5 * tenth;
            doc.viewLength = tenth;
            figures[m][1] = Repaint(view, &doc);
            CleanupTempAudioFile(&doc.workFile, 0);
        }
        const char* names[2] = {"full view", "mid zoom"};
        for (int z = 0; z < 2 && status == 0; ++z) {
            std::printf("%-9s  1 min: best %6.2f ms, median %6.2f ms;  60 min: best %6.2f ms, median %6.2f ms;"
                        "  ratio of bests %.2f, of medians %.2f (goal <= 1.5, each < 16 ms)\n",
                        names[z], figures[0][z].best, figures[0][z].median, figures[1][z].best, figures[1][z].median,
                        figures[1][z].best / figures[0][z].best, figures[1][z].median / figures[0][z].median);
        }
    }
    std::filesystem::remove_all(folder);
    return status;
}
