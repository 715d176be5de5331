#pragma once

#include <string>

namespace platform {

// Deletes the file at `path` as DeleteFile does, but leaves the freeing of
// its pages and blocks to a thread of its own: the name is gone when this
// returns, while the kernel's release of a few hundred megabytes an import
// has just written (waiting on any of them already on the way to the disk)
// no longer holds up the caller. False, with the last system error set,
// when the file stays.
bool RemoveImportFile(const std::string& path);

} // namespace platform
