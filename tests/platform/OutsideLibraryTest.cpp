/*
 * Checks that a library is loaded from the program folder alone, under an absolute path, and that
 * a loaded library can change owner. The tests ask for LoaderProbe.dll and expect LoaderProbe.so
 * beside the executable, so the extension is mapped by the class under test. One test redirects
 * the program folder through an environment variable and changes the working folder; both settings
 * belong to the whole process and are put back at its end.
 */
#include "platform/OutsideLibrary.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include <gtest/gtest.h>

#include "ScratchFolder.h"
#include "platform/Folders.h"

namespace {

using ProbeFunction = int (*)();

// Points the program folder elsewhere for one test.
class ProgramFolderOverride {
public:
    // setenv copies the text, so the folder string need not outlive the constructor.
    explicit ProgramFolderOverride(const std::string& folder) { setenv("WENDMOOR_PROGRAM_DIR", folder.c_str(), 1); }
    // The variable is unset, not restored to an earlier value, so two overrides must not overlap.
    ~ProgramFolderOverride() { unsetenv("WENDMOOR_PROGRAM_DIR"); }
};

std::string ProbeInExecutableFolder()
{
    return platform::ExecutableFolder() + "/LoaderProbe.so";
}

} // namespace

TEST(OutsideLibrary, LoadsFromTheProgramFolderByAbsolutePathAndFindsExports)
{
    const platform::OutsideLibrary library("LoaderProbe.dll");
    ASSERT_TRUE(library.IsLoaded()) << library.Error();
    EXPECT_EQ(library.Path(), ProbeInExecutableFolder());
    const auto probe = library.ExportAs<ProbeFunction>("LoaderProbe");
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe(), 42);
    EXPECT_EQ(library.Export("NoSuchExport"), nullptr);
}

TEST(OutsideLibrary, AMissingLibraryIsNotLoadedAndHasNoExports)
{
    const platform::OutsideLibrary library("NoSuchLibrary.dll");
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_FALSE(library.Error().empty());
    EXPECT_EQ(library.Export("LoaderProbe"), nullptr);
}

TEST(OutsideLibrary, RefusesNamesThatLeaveTheProgramFolder)
{
    const std::string elsewhere = ProbeInExecutableFolder();
    // The absolute path names the real probe file, so its refusal comes from the form of the name
    // and not from a missing file.
    for (const std::string& name : {std::string("../bin/LoaderProbe.dll"), elsewhere, std::string("sub/LoaderProbe.so"),
                                   std::string(".."), std::string("."), std::string()}) {
        SCOPED_TRACE(name);
        const platform::OutsideLibrary library(name);
        EXPECT_FALSE(library.IsLoaded());
        EXPECT_TRUE(library.Path().empty());
    }
}

TEST(OutsideLibrary, UsesOnlyTheProgramFolderNeverTheWorkingFolderOrTheSearchPath)
{
    ScratchFolder program;
    ScratchFolder working;
    std::filesystem::copy_file(ProbeInExecutableFolder(), working.File("LoaderProbe.so"));
    const std::string previous = std::filesystem::current_path();
    ASSERT_EQ(chdir(working.Path().c_str()), 0);
    {
        ProgramFolderOverride override(program.Path());
        // Present in the working folder and beside the executable, not in the program folder.
        EXPECT_FALSE(platform::OutsideLibrary("LoaderProbe.dll").IsLoaded());

        // The name that was refused above now loads, which shows that only the place of the file
        // had mattered.
        std::filesystem::copy_file(ProbeInExecutableFolder(), program.File("LoaderProbe.so"));
        const platform::OutsideLibrary library("LoaderProbe.dll");
        EXPECT_TRUE(library.IsLoaded()) << library.Error();
        EXPECT_EQ(library.Path(), program.File("LoaderProbe.so"));
    }
    {
        // A relative program folder would be resolved against the working folder.
        ProgramFolderOverride override(".");
        EXPECT_FALSE(platform::OutsideLibrary("LoaderProbe.dll").IsLoaded());
    }
    // Back to the old folder before the scratch folders go out of scope and before another test
    // runs.
    ASSERT_EQ(chdir(previous.c_str()), 0);
}

TEST(OutsideLibrary, MovesOwnershipAndUnloadsOnce)
{
    platform::OutsideLibrary first("LoaderProbe.dll");
    platform::OutsideLibrary second(std::move(first));
    EXPECT_FALSE(first.IsLoaded());
    EXPECT_TRUE(second.IsLoaded());
    // The move above emptied first, so this assignment lands in an object that holds nothing. The
    // call through the export then shows that the library is still mapped after both moves.
    first = std::move(second);
    EXPECT_TRUE(first.IsLoaded());
    EXPECT_EQ(first.ExportAs<ProbeFunction>("LoaderProbe")(), 42);
}
