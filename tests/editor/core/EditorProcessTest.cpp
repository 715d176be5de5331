#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

#include "EditorConfigFile.h"
#include "TempFolderPurge.h"
#include "platform/FolderLock.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::set<std::string> kRunFolderFiles = {
    "clip_0.pcm",   "clip_0.pek",   "temp_a_0.pcm", "temp_a_0.pek", "temp_b_0.pcm", "temp_b_0.pek",
    "temp_c_0.pcm", "temp_c_0.pek", "temp_d_0.pcm", "temp_d_0.pek", platform::FolderLock::FileName(),
};

std::set<std::string> Names(const std::string& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.insert(entry.path().filename().string());
    return names;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 30s)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// One run of the real program, in an environment of its own.
class EditorProcess {
public:
    explicit EditorProcess(const std::map<std::string, std::string>& settings)
    {
        std::map<std::string, std::string> variables;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            const size_t equals = text.find('=');
            if (equals != std::string::npos)
                variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
        for (const auto& [name, value] : settings)
            variables[name] = value;
        for (const auto& [name, value] : variables)
            environment.push_back(name + "=" + value);
    }
    ~EditorProcess()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    bool Start()
    {
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        char program[] = WENDMOOR_EDITOR_BINARY;
        char* argv[] = {program, nullptr};
        return posix_spawn(&pid, program, nullptr, nullptr, argv, envp.data()) == 0;
    }

    // SIGTERM, then the exit status once the program has ended; -1 when it
    // did not end in time or did not exit normally.
    int Terminate()
    {
        ::kill(pid, SIGTERM);
        int status = 0;
        const bool ended = WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
        if (!ended)
            return -1;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    bool Running() const { return pid > 0 && ::kill(pid, 0) == 0; }

private:
    std::vector<std::string> environment;
    pid_t pid = -1;
};

// One installation (program folder with its editor.cfg and profile) and
// one temp base, as two copies started from it share them.
class EditorProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/wendmoor-proc-XXXXXX";
        home = mkdtemp(pattern);
        programFolder = home + "/program";
        tempBase = home + "/temp";
        fs::create_directories(programFolder);
        fs::create_directories(tempBase);
        EditorConfig record;
        std::strcpy(record.tempBaseFolder, tempBase.c_str());
        SetFirstRunDefaults(&record);
        const EditorConfigImage image = EncodeEditorConfig(record);
        std::ofstream(programFolder + "/editor.cfg", std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
    }
    void TearDown() override { fs::remove_all(home); }

    std::map<std::string, std::string> Settings() const
    {
        return {{"HOME", home},
                {"WENDMOOR_PROGRAM_DIR", programFolder},
                {"WENDMOOR_PROFILE_DIR", home + "/profile"},
                {"XDG_RUNTIME_DIR", home},
                {"QT_QPA_PLATFORM", "offscreen"}};
    }

    std::set<std::string> RunFolders() const
    {
        std::set<std::string> folders;
        for (const std::string& name : Names(tempBase)) {
            if (IsRunFolderName(name))
                folders.insert(name);
        }
        return folders;
    }

    // Waits for a run folder not in `known` whose files are all made.
    std::string WaitForNewRunFolder(const std::set<std::string>& known) const
    {
        std::string found;
        WaitFor([&] {
            for (const std::string& name : RunFolders()) {
                if (!known.count(name) && Names(tempBase + "/" + name) == kRunFolderFiles)
                    found = name;
            }
            return !found.empty();
        });
        return found;
    }

    EditorConfig StoredRecord() const
    {
        EditorConfig record;
        EXPECT_EQ(ReadEditorConfigFile(programFolder + "/editor.cfg", &record), ConfigReadResult::Whole);
        return record;
    }

    std::string home;
    std::string programFolder;
    std::string tempBase;
};

} // namespace

TEST_F(EditorProcessTest, SessionEndClosesTheProgramWithItsCleanup)
{
    EditorProcess editor(Settings());
    ASSERT_TRUE(editor.Start());
    const std::string folder = WaitForNewRunFolder({});
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(std::string(StoredRecord().lastRunFolder), tempBase + "/" + folder);

    EXPECT_EQ(editor.Terminate(), 0);
    EXPECT_TRUE(Names(tempBase).empty());
    // The main window's own end ran: it stored its placement in the profile.
    std::ifstream profile(home + "/profile/Local AppWizard-Generated Applications/Editor.ini");
    const std::string text((std::istreambuf_iterator<char>(profile)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("MainWndPos="), std::string::npos) << text;
}

TEST_F(EditorProcessTest, SecondCopyLeavesTheRunningCopysFolderAlone)
{
    EditorProcess first(Settings());
    ASSERT_TRUE(first.Start());
    const std::string firstFolder = WaitForNewRunFolder({});
    ASSERT_FALSE(firstFolder.empty());
    // The second copy reads the first one's folder as the last run's; it
    // starts in a later second, so its own folder has another name.
    std::this_thread::sleep_for(1100ms);
    EditorProcess second(Settings());
    ASSERT_TRUE(second.Start());
    const std::string secondFolder = WaitForNewRunFolder({firstFolder});
    ASSERT_FALSE(secondFolder.empty());

    EXPECT_EQ(Names(tempBase + "/" + firstFolder), kRunFolderFiles);
    EXPECT_TRUE(first.Running());
    EXPECT_EQ(second.Terminate(), 0);
    EXPECT_EQ(Names(tempBase + "/" + firstFolder), kRunFolderFiles);
    EXPECT_EQ(first.Terminate(), 0);
    EXPECT_TRUE(Names(tempBase).empty());
}
