#pragma once

#include <string>

namespace platform {

// A lock a running program holds on its own folder, so another copy of the
// program can tell a live folder from one a crashed run left behind.
class FolderLock {
public:
    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Creates the lock file in the folder and holds it; false when another holds it.
    bool Acquire(const std::string& folder);
    // Lets go and deletes the lock file.
    void Release();

    // True when some running program holds the folder's lock.
    static bool IsHeld(const std::string& folder);
    // The lock file's name inside a folder.
    static const char* FileName();

private:
    int descriptor = -1;
    std::string path;
};

} // namespace platform
