/*
 * Builds a private program folder, starts the editor in it and takes it down again around each
 * test. SetUp lays out the folders, decoder links, environment variables and configuration file
 * before it creates the program. TearDown closes the window and runs the clean-up, and only then
 * destroys the program and undoes the process-wide settings. The import and document helpers reach
 * through `app`, so they need a SetUp that got that far.
 */
#include "ImportFixture.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "EditorConfigFile.h"
#include "ScratchFolder.h"
#include "platform/DocTemplate.h"
#include "platform/FileFaults.h"
#include "platform/WindowEvents.h"
#include "platform/testing/WindowSystem.h"

namespace fs = std::filesystem;

namespace {

// The decoders, and the tag libraries the tag editors load.
const char* const kDecoders[] = {"Drovask.so", "Pellmire.so", "Torvane.so", "Halvoke.so", "Gristlet.so"};

fs::path BinaryFolder()
{
    // The link names the running executable, so the result does not depend on the current
    // directory.
    return fs::read_symlink("/proc/self/exe").parent_path();
}

} // namespace

void ImportFixture::SetUp()
{
    platform::testing::EnsureWindowSystem();
    sourceFolder = programFolder + "/sources";
    fs::create_directory(sourceFolder);
    fs::create_directory(programFolder + "/temp");
    for (const char* decoder : kDecoders)
        fs::create_symlink(BinaryFolder() / decoder, fs::path(programFolder) / decoder);
    setenv("WENDMOOR_PROGRAM_DIR", programFolder.c_str(), 1);
    setenv("WENDMOOR_PROFILE_DIR", (programFolder + "/profile").c_str(), 1);
    EditorConfig record;
    std::strcpy(record.tempBaseFolder, (programFolder + "/temp").c_str());
    SetFirstRunDefaults(&record);
    record.showAudioLevels = 0;
    record.showAudioQuality = 0;
    const EditorConfigImage image = EncodeEditorConfig(record);
    WriteBytes(programFolder + "/editor.cfg", std::vector<uint8_t>(image.begin(), image.end()));
    app = std::make_unique<CEditorApp>();
    ASSERT_TRUE(app->InitInstance());
    // With the question off, a long file imports without a dialog; the splitting tests turn it on
    // themselves.
    app->splitSettingsDialog.m_bAskToSplit = 0;
    // Drops boxes from start-up, so a test counts only its own.
    boxes.Clear();
}

void ImportFixture::TearDown()
{
    if (app) {
        // A failed InitInstance ends SetUp with `app` set, so the window may be missing here.
        if (platform::CWnd* window = app->GetMainWnd())
            platform::WindowEvents::Close(*window);
        app->CleanupBeforeExit();
    }
    app.reset();
    platform::testing::FlushDestroyedWindows();
    platform::ClearFileFaults();
    unsetenv("WENDMOOR_PROGRAM_DIR");
    unsetenv("WENDMOOR_PROFILE_DIR");
}

std::string ImportFixture::Write(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    const std::string path = sourceFolder + "/" + name;
    WriteBytes(path, bytes);
    return path;
}

int ImportFixture::Import(const std::string& path)
{
    return app->CreatePCMVersionOfFile(path.c_str());
}

void ImportFixture::RemoveDecoders() const
{
    for (const char* decoder : kDecoders)
        fs::remove(fs::path(programFolder) / decoder);
}

int ImportFixture::DocumentCount() const
{
    return app->GetDocTemplate(0)->DocumentCount();
}

CEditorDoc* ImportFixture::Document(int index) const
{
    return dynamic_cast<CEditorDoc*>(app->GetDocTemplate(0)->GetDocument(index));
}

std::vector<uint8_t> ImportFixture::WorkBytes(const CEditorDoc* doc) const
{
    std::vector<uint8_t> bytes = ReadBytes(doc->workFile.pcmPath);
    // Bytes past the recorded size are dropped; a shorter file stays short rather than being
    // padded with zeros.
    bytes.resize(std::min<size_t>(bytes.size(), doc->workFile.pcmSize));
    return bytes;
}

std::set<std::string> ImportFixture::ImportLeftovers() const
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(app->runTempFolder)) {
        const std::string name = entry.path().filename().string();
        // rfind from position 0 matches only a prefix.
        if (name.rfind("import_", 0) == 0 || name.rfind("mp3_write_", 0) == 0)
            names.insert(name);
    }
    return names;
}
