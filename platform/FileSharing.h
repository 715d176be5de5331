#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Files this process holds without sharing, as a file opened for mapping is
// on Windows: while a file is held, every other open, truncate, delete or
// rename of it in this process fails with a sharing error (EBUSY). A file is
// identified by device and inode, so any spelling of its path is caught.
// Holds are counted: the file handle, its mapping and each view hold it.

struct FileId {
    uint64_t device = 0;
    uint64_t inode = 0;
    auto operator<=>(const FileId&) const = default;
};

// Adds one hold on the file open as `descriptor` and gives its identity;
// false (last error set) when the file cannot be identified.
bool HoldFile(int descriptor, FileId* id);
// Adds one more hold on a file already held.
void HoldFile(const FileId& id);
// Drops one hold.
void ReleaseFile(const FileId& id);

// True when the file at `path` is held; then the last error is EBUSY.
// A path that does not exist is never held.
bool SharingViolation(const std::string& path);

} // namespace platform
