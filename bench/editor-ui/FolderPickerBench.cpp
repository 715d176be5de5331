// The folder picker on a folder of many subfolders.
//
// Makes a folder of 20,000 empty subfolders in the temp folder (the system
// temp folder, or WENDMOOR_TEMP_DIR), then opens the picker on it and
// presses Escape, and opens Qt's own non-native folder dialog on it, waits
// for its list and presses Escape, five times each in the same run. Prints
// the best and the worst time of each; the goal for the picker is under
// 100 ms. The picker's history goes to a profile folder of its own, and
// everything is deleted at the end.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "XFolderDialog.h"
#include "platform/Folders.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/QtFolderDialogProbe.h"
#include "platform/testing/WindowSystem.h"

namespace {

constexpr int SUBFOLDERS = 20000;
constexpr int ROUNDS = 5;

struct Figures {
    double best = 1e30;
    double worst = 0;
    void Add(double seconds)
    {
        best = std::min(best, seconds);
        worst = std::max(worst, seconds);
    }
};

double PickerSeconds(const std::string& folder)
{
    platform::testing::ModalScript script;
    script.Then([](platform::testing::DialogDriver& user) { user.PressEscape(); });
    const auto start = std::chrono::steady_clock::now();
    CXFolderDialog picker(folder);
    if (picker.DoModal() != platform::IDCANCEL) {
        std::fprintf(stderr, "the picker did not close with Escape\n");
        std::exit(1);
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    platform::testing::EnsureWindowSystem();
    const std::filesystem::path root =
        std::filesystem::path(platform::SystemTempFolder()) / ("wendmoor-picker-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    const std::filesystem::path big = root / "many";
    for (int i = 0; i < SUBFOLDERS; ++i)
        std::filesystem::create_directories(big / ("folder" + std::to_string(i)));
    setenv("WENDMOOR_PROFILE_DIR", (root / "profile").c_str(), 1);

    Figures picker, qt;
    for (int round = 0; round < ROUNDS; ++round) {
        picker.Add(PickerSeconds(big.string()));
        const double seconds = platform::testing::QtFolderDialogProbe::OpenListAndEscapeSeconds(big.string());
        if (seconds < 0) {
            std::fprintf(stderr, "Qt's folder dialog never listed the folder\n");
            return 1;
        }
        qt.Add(seconds);
    }
    std::printf("open on %d subfolders, list and answer Escape (best / worst of %d):\n", SUBFOLDERS, ROUNDS);
    std::printf("  folder picker          %8.1f ms / %8.1f ms (goal: under 100 ms)\n", picker.best * 1e3,
                picker.worst * 1e3);
    std::printf("  Qt's QFileDialog       %8.1f ms / %8.1f ms\n", qt.best * 1e3, qt.worst * 1e3);
    std::fflush(stdout);
    std::filesystem::remove_all(root);
    return 0;
}
