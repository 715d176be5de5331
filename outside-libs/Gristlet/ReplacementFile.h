#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/stat.h>

// The new contents of a user's file, written beside the file they replace
// and put in its place only when complete, so a failure at any step leaves
// the old file byte for byte and no stray file. The file replaced is the one
// a chain of symbolic links ends at; it keeps its permissions, its owner and
// group where the process may set them, and all of its hard links.
class ReplacementFile {
public:
    // `original` is the status of the file `path` names, as opened.
    ReplacementFile(const char* path, const struct stat& original);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool IsOpen() const { return descriptor >= 0; }
    bool Write(const void* data, size_t size);
    // Appends bytes `from`..`to` of the open file `source`.
    bool CopyFrom(int source, uint64_t from, uint64_t to);
    bool Commit();

private:
    bool TakeOwnerAndMode();
    bool WriteOverInPlace();

    std::string target;
    std::string temporary;
    struct stat original {};
    int descriptor = -1;
};
