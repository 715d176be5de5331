#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/stat.h>

// The new contents of a file, written beside it in the same folder and
// renamed over it only once they are complete and on disk, with the old
// file's mode (and owner, where the process may set it). Until then the
// old file is untouched; a replacement that fails or is dropped removes
// what it wrote.
class ReplacementFile {
public:
    // `target` names the file itself, not a link to it.
    explicit ReplacementFile(std::string target);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    bool Open();
    bool Write(const uint8_t* data, size_t size);
    // `original` is the status the target had when it was read; a target
    // that has since been replaced by another file is left alone.
    bool Replace(const struct stat& original);

private:
    bool Flush();
    bool TakeOver(const struct stat& original);
    void Discard();

    std::string target;
    std::string folder;
    std::string path;
    int descriptor = -1;
    std::vector<uint8_t> pending;
};
