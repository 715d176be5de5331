#pragma once

#include <string>

namespace platform {

// Fault injection for the file layer: tests make a chosen operation on a
// path fail with a chosen system error, as a full disk or a locked file would.
enum class FileOp {
    Open,
    Read,
    Write,
    Close,
    Delete,
    Move,
    CreateFolder,
    RemoveFolder,
    Map,
    Unmap,
    MapView,
    CloseMapping,
    // Pushing a file's data to the disk (File::Sync, FlushFileToDisk).
    Sync,
    // Making a file with no name in a folder (File::OpenUnnamed): a fault
    // of EOPNOTSUPP stands for a file system that cannot.
    OpenUnnamed,
    // Giving such a file its name (File::LinkAs).
    Link,
};

// The next `times` calls of `op` on a path containing `pathPart` (every
// path when empty), after `skip` matching calls pass, fail with `error`.
void InjectFileFault(FileOp op, const std::string& pathPart, int error, int times = 1, int skip = 0);
void ClearFileFaults();

// Used by the layer itself: true when this call is to fail; the error is
// then the calling thread's last system error.
bool FileFaultDue(FileOp op, const std::string& path);

} // namespace platform
