#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <sys/stat.h>

#include "AudioFixtures.h"
#include "EditorConfigFile.h"
#include "ScratchFolder.h"
#include "TempFolderPurge.h"
#include "platform/Bitmap.h"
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

// One run of the real program, in an environment of its own. Its error
// stream, where every box it shows is also written, goes to `errorFile`.
class EditorProcess {
public:
    EditorProcess(const std::map<std::string, std::string>& settings, std::string errorFile = "/dev/null")
        : errorFile(std::move(errorFile))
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

    bool Start(std::vector<std::string> arguments = {})
    {
        std::vector<char*> envp;
        for (std::string& entry : environment)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        char program[] = WENDMOOR_EDITOR_BINARY;
        std::vector<char*> argv{program};
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const bool started = posix_spawn(&pid, program, &actions, nullptr, argv.data(), envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
        return started;
    }

    // SIGTERM, then the exit status once the program has ended; -1 when it
    // did not end in time or did not exit normally.
    int Terminate()
    {
        ::kill(pid, SIGTERM);
        return WaitForExit();
    }

    void Signal(int signal) const { ::kill(pid, signal); }

    // The exit status once the program has ended; -1 when it did not end in
    // time or did not exit normally.
    int WaitForExit()
    {
        int status = 0;
        const bool ended = WaitFor([&] { return ::waitpid(pid, &status, WNOHANG) == pid; });
        if (!ended)
            return -1;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    bool Running() const { return pid > 0 && ::kill(pid, 0) == 0; }

    // Waits until the program has written `text` to its error stream.
    bool WaitForOutput(const std::string& text) const
    {
        return WaitFor([&] { return ReadText(errorFile).find(text) != std::string::npos; });
    }
    std::string Output() const { return ReadText(errorFile); }

private:
    std::string errorFile;
    std::vector<std::string> environment;
    pid_t pid = -1;
};

// One installation (program folder with its editor.cfg and profile) and
// one temp base, as two copies started from it share them.
class EditorProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        programFolder = home + "/program";
        tempBase = home + "/temp";
        fs::create_directories(programFolder);
        fs::create_directories(tempBase);
        WriteConfig(FirstRunConfig());
    }
    EditorConfig FirstRunConfig() const
    {
        EditorConfig record;
        std::strcpy(record.tempBaseFolder, tempBase.c_str());
        SetFirstRunDefaults(&record);
        return record;
    }
    void WriteConfig(const EditorConfig& record) const
    {
        const EditorConfigImage image = EncodeEditorConfig(record);
        WriteBytes(programFolder + "/editor.cfg", std::vector<uint8_t>(image.begin(), image.end()));
    }
    // The decoders the import loads from the program folder.
    void LinkDecoders() const
    {
        const fs::path binaries = fs::path(WENDMOOR_EDITOR_BINARY).parent_path();
        for (const char* decoder : {"Drovask.so", "Pellmire.so", "Torvane.so"})
            fs::create_symlink(binaries / decoder, fs::path(programFolder) / decoder);
    }

    std::string ConfigPath() const { return programFolder + "/editor.cfg"; }
    std::string ErrorFile(const std::string& name) const { return home + "/" + name + ".err"; }

    std::map<std::string, std::string> Settings() const
    {
        return {{"HOME", home},
                {"WENDMOOR_PROGRAM_DIR", programFolder},
                {"WENDMOOR_TEMP_DIR", tempBase},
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

    ScratchFolder scratch;
    const std::string home = scratch.Path();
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
    const std::string text = ReadText(home + "/profile/Local AppWizard-Generated Applications/Editor.ini");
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

// A copy killed while another runs is never the last run; the next copy to
// start removes its folder all the same.
TEST_F(EditorProcessTest, FolderOfACopyKilledWhileAnotherRanGoesAtTheNextStart)
{
    EditorProcess killed(Settings());
    ASSERT_TRUE(killed.Start());
    const std::string killedFolder = WaitForNewRunFolder({});
    ASSERT_FALSE(killedFolder.empty());
    std::this_thread::sleep_for(1100ms);
    EditorProcess other(Settings());
    ASSERT_TRUE(other.Start());
    const std::string otherFolder = WaitForNewRunFolder({killedFolder});
    ASSERT_FALSE(otherFolder.empty());
    killed.Signal(SIGKILL);
    EXPECT_EQ(killed.WaitForExit(), -1);
    EXPECT_EQ(other.Terminate(), 0);
    EXPECT_EQ(RunFolders(), std::set<std::string>{killedFolder});

    std::this_thread::sleep_for(1100ms);
    EditorProcess next(Settings());
    ASSERT_TRUE(next.Start());
    const std::string nextFolder = WaitForNewRunFolder({killedFolder, otherFolder});
    ASSERT_FALSE(nextFolder.empty());
    EXPECT_EQ(RunFolders(), std::set<std::string>{nextFolder});
    EXPECT_EQ(next.Terminate(), 0);
}

// A box is up at the start (a damaged settings file) when the session ends:
// the box is cancelled, the first-run pages it would lead to are too, and
// the program ends without storing anything over the user's file.
TEST_F(EditorProcessTest, SessionEndCancelsABoxUpAtTheStart)
{
    const std::string damaged = "not a whole record";
    WriteText(ConfigPath(), damaged);
    EditorProcess editor(Settings(), ErrorFile("editor"));
    ASSERT_TRUE(editor.Start());
    ASSERT_TRUE(editor.WaitForOutput("Warning: The entire config file was not read in."));

    EXPECT_EQ(editor.Terminate(), 0) << editor.Output();
    EXPECT_EQ(ReadText(ConfigPath()), damaged);
    EXPECT_TRUE(Names(tempBase).empty());
}

// Writing the settings fails while the session ends (editor.cfg has become
// a folder, so the new file cannot replace it): the failure's box is
// answered at once and the program still ends, cleaning up after itself.
TEST_F(EditorProcessTest, BoxRaisedWhileTheSessionEndsDoesNotHoldIt)
{
    EditorProcess editor(Settings(), ErrorFile("editor"));
    ASSERT_TRUE(editor.Start());
    ASSERT_FALSE(WaitForNewRunFolder({}).empty());
    fs::remove(ConfigPath());
    fs::create_directories(ConfigPath() + "/inside");

    EXPECT_EQ(editor.Terminate(), 0) << editor.Output();
    EXPECT_NE(editor.Output().find("Failed to write config file."), std::string::npos) << editor.Output();
    EXPECT_TRUE(fs::is_directory(ConfigPath() + "/inside"));
    EXPECT_TRUE(Names(tempBase).empty());
}

// Two copies ended together each write the settings through a file of
// their own: the name one of them might share with the other ("editor.cfg.new",
// held here by a folder) is no obstacle, and both end.
TEST_F(EditorProcessTest, TwoCopiesEndedTogetherBothEnd)
{
    fs::create_directory(ConfigPath() + ".new");
    EditorProcess first(Settings(), ErrorFile("first"));
    ASSERT_TRUE(first.Start());
    const std::string firstFolder = WaitForNewRunFolder({});
    ASSERT_FALSE(firstFolder.empty());
    std::this_thread::sleep_for(1100ms); // a run folder of its own for the second copy
    EditorProcess second(Settings(), ErrorFile("second"));
    ASSERT_TRUE(second.Start());
    ASSERT_FALSE(WaitForNewRunFolder({firstFolder}).empty());

    first.Signal(SIGTERM);
    second.Signal(SIGTERM);
    EXPECT_EQ(first.WaitForExit(), 0) << first.Output();
    EXPECT_EQ(second.WaitForExit(), 0) << second.Output();
    EXPECT_EQ(first.Output(), "");
    EXPECT_EQ(second.Output(), "");
    StoredRecord();
    EXPECT_EQ(Names(programFolder), (std::set<std::string>{"editor.cfg", "editor.cfg.new"}));
    EXPECT_TRUE(Names(tempBase).empty());
}

// editor.cfg exists but cannot be read: the start says so and goes on with
// the defaults (the system's temp folder), without the first-run pages and
// without waiting on a pipe, and the file is left as it was.
TEST_F(EditorProcessTest, SettingsFileThatCannotBeReadIsLeftAsItWas)
{
    struct Case {
        const char* label;
        std::function<void(const std::string&)> make;
        fs::file_type type;
    };
    std::vector<Case> cases = {
        {"a folder", [](const std::string& path) { fs::create_directories(path + "/inside"); },
         fs::file_type::directory},
        {"a pipe nobody writes", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         fs::file_type::fifo},
    };
    // Permissions bind everyone but the superuser.
    if (geteuid() != 0)
        cases.push_back({"no permission", [](const std::string& path) { fs::permissions(path, fs::perms::none); },
                         fs::file_type::regular});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.type != fs::file_type::regular)
            fs::remove(ConfigPath());
        c.make(ConfigPath());
        const std::string errors = ErrorFile(c.label);
        EditorProcess editor(Settings(), errors);
        ASSERT_TRUE(editor.Start());
        ASSERT_TRUE(editor.WaitForOutput("Error: The settings file " + ConfigPath() + " cannot be read"))
            << editor.Output();

        EXPECT_EQ(editor.Terminate(), 0) << editor.Output();
        EXPECT_EQ(fs::symlink_status(ConfigPath()).type(), c.type);
        EXPECT_TRUE(Names(tempBase).empty());
        fs::remove_all(ConfigPath());
    }
}

// A wave file named on the command line opens as a document: its audio is
// in the document's work file, and the throw-away document of the open is
// gone with its files. A file name is bytes: one that is no valid text
// opens all the same.
TEST_F(EditorProcessTest, CommandLineFileOpensAsADocument)
{
    LinkDecoders();
    std::vector<uint8_t> data(4000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = uint8_t(i * 13);
    const std::string names[] = {"song.wav", "\xff\xfe.wav"};
    for (const std::string& fileName : names) {
        SCOPED_TRACE(fileName);
        const std::string wave = home + "/" + fileName;
        WriteBytes(wave, MakeWave(2, 22050, 16, data));
        EditorProcess editor(Settings(), ErrorFile("open" + std::to_string(fileName.size())));
        ASSERT_TRUE(editor.Start({wave}));
        std::string folder;
        EXPECT_TRUE(WaitFor([&] {
            for (const std::string& name : RunFolders()) {
                if (ReadBytes(tempBase + "/" + name + "/work_2_0.pcm") == data)
                    folder = name;
            }
            return !folder.empty();
        })) << editor.Output();
        EXPECT_TRUE(WaitFor([&] { return !Names(tempBase + "/" + folder).count("work_1_0.pcm"); }));
        EXPECT_EQ(editor.Output().find("Failed"), std::string::npos) << editor.Output();
        EXPECT_EQ(editor.Terminate(), 0);
    }
}

// The program started with a wave file draws it: the main window's picture,
// taken as the session ends, holds the waveform's body in the colour of the
// settings, across the width of the view.
TEST_F(EditorProcessTest, CommandLineFileIsDrawnAsAWaveform)
{
    LinkDecoders();
    EditorConfig record = FirstRunConfig();
    record.bodyColor = 5; // "Dark Green"
    WriteConfig(record);
    constexpr platform::ColorRef kDarkGreen = platform::RGB(0, 105, 0);
    // Two seconds of a constant half-scale signal: long enough to be drawn
    // from the peak file.
    std::vector<uint8_t> data;
    for (int frame = 0; frame < 2 * 22050; ++frame)
        data.insert(data.end(), {0x80, 0x3E}); // 16000
    const std::string wave = home + "/tone.wav";
    WriteBytes(wave, MakeWave(1, 22050, 16, data));
    const std::string picturePath = home + "/window.png";
    auto settings = Settings();
    settings["WENDMOOR_WINDOW_PICTURE"] = picturePath;
    EditorProcess editor(settings, ErrorFile("draw"));
    ASSERT_TRUE(editor.Start({wave}));
    ASSERT_TRUE(WaitFor([&] {
        for (const std::string& name : RunFolders()) {
            const std::string folder = tempBase + "/" + name;
            if (ReadBytes(folder + "/work_2_0.pcm") == data && !Names(folder).count("work_1_0.pcm"))
                return true;
        }
        return false;
    })) << editor.Output();
    EXPECT_EQ(editor.Terminate(), 0) << editor.Output();

    const std::vector<uint8_t> stored = ReadBytes(picturePath);
    platform::CBitmap picture;
    ASSERT_TRUE(picture.LoadBitmap(stored.data(), stored.size())) << editor.Output();
    int count = 0;
    int left = picture.Width();
    int right = -1;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            if (picture.GetPixel(x, y) == kDarkGreen) {
                ++count;
                left = std::min(left, x);
                right = std::max(right, x);
            }
    EXPECT_GT(count, 10000);
    EXPECT_GT(right - left, 400);
}

// A file on the command line that cannot be opened (missing, not audio at
// all, a folder) is refused with the import's own box and nothing more:
// the program does not go on to play what it never opened. The refusal is
// answered by the end of the session, after which a Play would have shown
// its own box.
TEST_F(EditorProcessTest, RefusedCommandLineFileIsNotPlayed)
{
    LinkDecoders();
    const std::string garbage = home + "/garbage.wav";
    WriteBytes(garbage, std::vector<uint8_t>(3000, 0xA7));
    const std::string folder = home + "/folder.wav";
    fs::create_directory(folder);
    for (const std::string& path : {home + "/missing.wav", garbage, folder}) {
        SCOPED_TRACE(path);
        const std::string errors = ErrorFile(fs::path(path).stem().string());
        EditorProcess editor(Settings(), errors);
        ASSERT_TRUE(editor.Start({path}));
        ASSERT_TRUE(editor.WaitForOutput("Failed to import wave file")) << editor.Output();

        EXPECT_EQ(editor.Terminate(), 0) << editor.Output();
        EXPECT_EQ(editor.Output().find("Please select an audio file to play."), std::string::npos) << editor.Output();
        EXPECT_TRUE(Names(tempBase).empty());
    }
}
