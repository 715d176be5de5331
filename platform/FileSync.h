#pragma once

#include <string>

namespace platform {

// Pushes what the system holds of the file at `path` to the disk, as a save
// does before renaming its new file over the old one. False with the
// system's reason as the last error.
bool FlushFileToDisk(const std::string& path);

// Pushes the folder that holds `path` to the disk: a name just made or
// renamed there lasts through a power cut only once it is.
bool FlushFolderOf(const std::string& path);

} // namespace platform
