#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ScratchFolder.h"
#include "TempFolderPurge.h"
#include "platform/FolderLock.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr size_t kFirstSize = 8u << 20, kSecondSize = 6u << 20;

std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// One of the two contents the child saves, whole; a file cut short or
// mixed is neither.
bool IsWholeVersion(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    for (const auto& [size, fill] : {std::pair{kFirstSize, 'a'}, std::pair{kSecondSize, 'b'}}) {
        if (bytes.size() == size && std::all_of(bytes.begin(), bytes.end(), [&](uint8_t b) { return b == fill; }))
            return true;
    }
    return false;
}

struct timespec ModifiedAt(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mtim;
}

bool SameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

pid_t StartSaving(const std::string& run, const std::string& from, const std::string& target)
{
    std::vector<std::string> arguments = {WENDMOOR_SAVE_CHILD_BINARY, run, from, target, std::to_string(kFirstSize),
                                          std::to_string(kSecondSize)};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    return posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// A real program killed (SIGKILL) at moments spread over its saves of a
// file with two hard links: at every one, the file holds the old or the new
// contents whole, or the whole new contents wait beside it, recorded in the
// run folder; and the next start, purging that folder, leaves the file
// whole under both its names with nothing else beside it.
TEST(SaveKill, AKilledSaveOfAHardLinkedFileLeavesAWholeVersion)
{
    ScratchFolder scratch;
    const std::string base = scratch.File("temp"), user = scratch.File("user");
    fs::create_directories(user);
    fs::create_directories(base);
    const std::string target = user + "/long.wav", other = user + "/other-name.wav";
    WriteBytes(target, std::vector<uint8_t>(kSecondSize, 'b'));
    ASSERT_EQ(::link(target.c_str(), other.c_str()), 0);

    int tornAtTheKill = 0;
    for (int trial = 0; trial < 10; ++trial) {
        SCOPED_TRACE(trial);
        const std::string run = base + "/2026121609300" + std::to_string(trial);
        fs::create_directory(run);
        const pid_t child = StartSaving(run, run + "/wave_write__0", target);
        ASSERT_GT(child, 0);
        // The child holds its folder once it runs; the kill then lands at
        // a different point of its saves each time, or, every other time,
        // as soon as it starts writing over the file.
        const auto limit = std::chrono::steady_clock::now() + 20s;
        while (!platform::FolderLock::IsHeld(run) && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(2ms);
        if (trial % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20 + 13 * trial));
        } else {
            const struct timespec before = ModifiedAt(target);
            while (SameTime(ModifiedAt(target), before) && std::chrono::steady_clock::now() < limit)
                std::this_thread::sleep_for(100us);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped saving on its own";

        if (!IsWholeVersion(target)) {
            ++tornAtTheKill;
            bool recordedWhole = false;
            for (const std::string& name : Names(user))
                recordedWhole = recordedWhole || (name.rfind(".long.wav.wendmoor-", 0) == 0 &&
                                                  IsWholeVersion(user + "/" + name));
            EXPECT_TRUE(recordedWhole);
        }

        PurgeRunFolder(base, run);
        EXPECT_FALSE(fs::exists(run));
        EXPECT_TRUE(IsWholeVersion(target));
        EXPECT_EQ(ReadBytes(other), ReadBytes(target));
        EXPECT_EQ(Names(user), (std::set<std::string>{"long.wav", "other-name.wav"}));
    }
    // The kills that came as it wrote over the file found it torn.
    EXPECT_GT(tornAtTheKill, 0);
}

} // namespace
