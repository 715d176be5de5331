/*
 * Checks that a folder counts as held exactly while the lock object that acquired it lives, and
 * that nothing of the lock stays in the folder afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/File.h"
#include "platform/FolderLock.h"
#include "ScratchFolder.h"

TEST(FolderLock, HeldUntilReleasedAndLeavesNoFile)
{
    const ScratchFolder scratch;
    const std::string& folder = scratch.Path();
    EXPECT_FALSE(platform::FolderLock::IsHeld(folder));
    {
        platform::FolderLock lock;
        ASSERT_TRUE(lock.Acquire(folder));
        EXPECT_TRUE(platform::FolderLock::IsHeld(folder));
        // A second lock in the same process is refused as well, so the hold belongs to one object.
        platform::FolderLock second;
        EXPECT_FALSE(second.Acquire(folder));
    }
    EXPECT_FALSE(platform::FolderLock::IsHeld(folder));
    EXPECT_FALSE(platform::FileExists(folder + "/" + platform::FolderLock::FileName()));
    EXPECT_TRUE(platform::RemoveFolder(folder));
}
