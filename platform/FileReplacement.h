#pragma once

#include <string>

namespace platform {

// Saving over a user's file changes that file, as the user sees it, and
// nothing else: a symbolic link keeps pointing where it did and the file it
// names gets the new contents; the file keeps its permissions, and its owner
// and group where the process may set them; a file with more than one hard
// link keeps all of them.

// Where the chain of symbolic links starting at `path` ends: `path` itself
// when it is no link. A chain that loops, or is too long to follow, gives
// `path` back, and the save then fails on it with the system's reason.
std::string FinalLinkTarget(const std::string& path);

// Puts the complete file `from` in the place of the file `target` stands for
// (through its links). A file of one link is replaced by a rename, after
// `from` has taken its permissions and owner; `from` on another file system
// is first copied beside it. A file of several links is written over in
// place from `from`, which is deleted afterwards. False with the system's
// reason as the last error; `from` is then still there, whole.
bool ReplaceFileWith(const std::string& from, const std::string& target);

} // namespace platform
