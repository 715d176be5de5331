#pragma once

#include <string>

#include "platform/File.h"
#include "platform/PlacementRecord.h"

namespace platform {

// The new contents of a user's file, made in the folder of the file itself
// (the end of its links) and put in its place only once complete and on the
// disk (PlaceFileBeside): by a rename for a file of one link, so it takes
// that file's permissions and owner first; written over in place for a file
// of several, which keeps them and its links.
// Until Commit the new file has no name where the file system allows it,
// so a program killed on the way leaves nothing to see; elsewhere it has a
// hidden name, "." and the target's name and ".wendmoor-" and a number, that
// the run's records know (PlacementRecord.h), and the next start takes it
// away. From the moment it is whole until it has taken the target's place it
// has that name and is recorded as whole, so that a save cut short there is
// finished by the next start.
// Not committed, it leaves the target as it was and nothing beside it.
class NewFileBeside {
public:
    explicit NewFileBeside(const std::string& target);
    ~NewFileBeside();
    NewFileBeside(const NewFileBeside&) = delete;
    NewFileBeside& operator=(const NewFileBeside&) = delete;

    bool Open();
    // The open new file, for the writer's writes and seeks.
    File& Contents() { return file; }
    // False with the system's reason as the last error; the target is then
    // as it was, unless the in-place write of a file of several links
    // failed part way, which leaves the whole new file beside it, recorded,
    // for the next start to finish.
    bool Commit();
    void Discard();

    // Where an outside library (outside-libs/common/ReplacementFile) keeps
    // the whole new contents of `target`, a file of several links, while it
    // writes them over the file in place: the program records that name
    // around the library's call, so the next start finishes a write a kill
    // cut short. Named only once whole and on the disk.
    static std::string LibraryCopyPath(const std::string& target);

    // The file itself that the target names through its links.
    const std::string& Target() const { return target; }
    // The new file's hidden name, which it has only when the file system
    // allows no nameless file or once it is complete; faults and messages
    // name the new file by it throughout.
    const std::string& Path() const { return hidden; }

private:
    std::string target;
    std::string hidden;
    File file;
    bool named = false;
    PlacementRecord record;
};

} // namespace platform
