#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/File.h"
#include "platform/FolderLock.h"

TEST(FolderLock, HeldUntilReleasedAndLeavesNoFile)
{
    char pattern[] = "/tmp/wendmoor-lock-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    EXPECT_FALSE(platform::FolderLock::IsHeld(folder));
    {
        platform::FolderLock lock;
        ASSERT_TRUE(lock.Acquire(folder));
        EXPECT_TRUE(platform::FolderLock::IsHeld(folder));
        platform::FolderLock second;
        EXPECT_FALSE(second.Acquire(folder));
    }
    EXPECT_FALSE(platform::FolderLock::IsHeld(folder));
    EXPECT_FALSE(platform::FileExists(folder + "/" + platform::FolderLock::FileName()));
    EXPECT_TRUE(platform::RemoveFolder(folder));
}
