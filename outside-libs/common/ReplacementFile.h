#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/stat.h>

// The new contents of a user's file, written beside it in the same folder
// and put in its place only once they are complete and on disk, so a
// failure at any step before that leaves the old file byte for byte and no
// stray file.
// The new file has no name until it is complete (where the file system
// allows; a hidden one elsewhere), so a program killed while it writes
// leaves nothing beside the file.
// A file of one name is replaced by a rename and the new one takes the old
// mode, and the old owner and group where the process may set them. A file
// of several names (hard links) stays one file: the new contents are
// written over it, and the file beside it goes. While they are, that file
// beside it, whole and on the disk, has the name the program records
// (platform::NewFileBeside::LibraryCopyPath); a write over the file that
// fails part way leaves it there, for the program's next start to finish.
class ReplacementFile {
public:
    // `target` names the file itself, not a link to it (see FinalTarget);
    // `original` is its status when it was read. `stem` begins the name of
    // the file written beside it, so a stray one left by a crash says whose
    // it is. Nothing is opened when `target` is empty.
    ReplacementFile(std::string target, const struct stat& original, const char* stem);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Tests stand for a file system that cannot make nameless files.
    static void AllowNamelessFiles(bool allow);

    bool IsOpen() const { return descriptor >= 0; }
    bool Write(const void* data, size_t size);
    // Appends bytes `from`..`to` of the open file `source`, and starts
    // writing them to disk.
    bool CopyFrom(int source, uint64_t from, uint64_t to);
    // A target that has been replaced by another file since it was read is
    // left alone. Whatever the outcome, nothing more can be written.
    bool Commit();

private:
    bool Flush();
    void StartWriteback() const;
    bool GiveName(const std::string& fixed);
    bool RenameOver();
    bool WriteOverInPlace();
    bool TakeOwnerAndMode();
    bool StillTheOriginal() const;
    void SyncFolder() const;
    void Discard();

    std::string target;
    std::string folder;
    std::string hiddenStem;
    std::string temporary;
    struct stat original {};
    int descriptor = -1;
    std::vector<uint8_t> pending;
};
