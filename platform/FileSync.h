#pragma once

#include <string>

namespace platform {

// Pushes what the system holds of the file at `path` to the disk, as a save
// does before renaming its new file over the old one. False with the
// system's reason as the last error.
bool FlushFileToDisk(const std::string& path);

} // namespace platform
