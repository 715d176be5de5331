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
// `from` has taken its permissions and owner and is on the disk. `from` on
// another file system, or a target of several links, goes through a copy
// beside the target (NewFileBeside.h), which takes the target's place; `from`
// is deleted afterwards. False with the system's reason as the last error;
// `from` is then still there, whole.
bool ReplaceFileWith(const std::string& from, const std::string& target);

// The last step of every save: `beside`, complete and on the disk in the
// folder of `target` (the file itself, not a link), takes the target's
// place. A target of one link (or none yet) is replaced by a rename, so
// `beside` must already have the target's permissions and owner; one of
// several links is written over in place, its space taken first, and flushed
// before `beside` goes. On failure `beside` is still there, whole, and
// `*targetTouched` (when given) says whether the target may be half written.
bool PlaceFileBeside(const std::string& beside, const std::string& target, bool* targetTouched = nullptr);

// Gives the open file `descriptor` the permissions, owner and group of the
// file `model`; true also when `model` does not exist.
bool TakeFileAttributes(int descriptor, const std::string& model);

unsigned long HardLinkCount(const std::string& path);

} // namespace platform
