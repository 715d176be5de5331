/*
 * Runs the profile functions against an INI file in a scratch folder. The fixture sets the folder
 * variable and the key before each test, and the two parts of the key become the subfolder and the
 * file name.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Profile.h"
#include "ScratchFolder.h"

namespace {

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("WENDMOOR_PROFILE_DIR", folder.c_str(), 1);
        platform::SetProfileKey("Local AppWizard-Generated Applications", "Editor");
    }
    void TearDown() override
    {
        unsetenv("WENDMOOR_PROFILE_DIR");
    }
    ScratchFolder scratch;
    // Initialised from scratch, so it must stay declared after it.
    const std::string folder = scratch.Path();
};

TEST_F(ProfileTest, StringsRoundTripUnderTheKey)
{
    EXPECT_EQ(platform::ProfileFilePath(), folder + "/Local AppWizard-Generated Applications/Editor.ini");
    EXPECT_EQ(platform::GetProfileString("Settings", "MainWndPos", "none"), "none");
    ASSERT_TRUE(platform::WriteProfileString("Settings", "MainWndPos", "0,1,-1,-1,-1,-1,10,20,910,576"));
    EXPECT_EQ(platform::GetProfileString("Settings", "MainWndPos"), "0,1,-1,-1,-1,-1,10,20,910,576");
    ASSERT_TRUE(platform::DeleteProfileEntry("Settings", "MainWndPos"));
    EXPECT_EQ(platform::GetProfileString("Settings", "MainWndPos"), "");
}

TEST_F(ProfileTest, RecentFilesKeepFourNewestFirstAndSurviveAReload)
{
    platform::RecentFileList recent(4);
    // The fifth path pushes out /a.wav, and adding /c.wav again moves it to the front instead of
    // listing it twice.
    for (const char* path : {"/a.wav", "/b.wav", "/c.wav", "/d.wav", "/e.wav", "/c.wav"})
        recent.Add(path);
    const std::vector<std::string> expected{"/c.wav", "/e.wav", "/d.wav", "/b.wav"};
    EXPECT_EQ(recent.Entries(), expected);

    // Nothing saves the first list explicitly, so Add itself must have stored it.
    platform::RecentFileList reloaded(4);
    reloaded.Load();
    EXPECT_EQ(reloaded.Entries(), expected);
}

} // namespace
