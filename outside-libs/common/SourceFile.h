#pragma once

#include <cstdint>

// A decoder's input, read-only; anything but a regular file is refused, so
// a FIFO or a device named like an audio file can neither hang nor feed the
// decoder.
class SourceFile {
public:
    explicit SourceFile(const char* path);
    ~SourceFile();
    SourceFile(const SourceFile&) = delete;
    SourceFile& operator=(const SourceFile&) = delete;

    bool IsOpen() const { return descriptor >= 0; }
    int Descriptor() const { return descriptor; }
    uint64_t Size() const { return size; }
    // Hands the descriptor to a library that closes it itself.
    int Release();
    // True when `path` names this very file (same device and inode).
    bool IsSameFileAs(const char* path) const;

private:
    int descriptor = -1;
    uint64_t size = 0;
    uint64_t device = 0;
    uint64_t inode = 0;
};
