#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A decoder's output. Unless Commit() succeeds the file is left as the
// caller had it: emptied when it existed before, removed when it did not,
// so a failed or cancelled decode leaves no half-written audio behind.
// The program holds PCM sizes in 32 bits, so the output stops at 4 GiB - 1.
class OutputFile {
public:
    explicit OutputFile(const char* path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool IsOpen() const { return descriptor >= 0; }
    // Sets aside room for the `count` bytes the caller expects to write.
    void Expect(uint64_t count);
    // False when the write fails or would pass the 32-bit size limit.
    bool Write(const void* data, size_t count);
    // Overwrites bytes already written (a header filled in at the end).
    bool WriteAt(uint64_t offset, const void* data, size_t count);
    // Appends `count` bytes of the file open as `source` from `offset`,
    // without bringing them into this process where the system allows.
    bool CopyFrom(int source, uint64_t offset, size_t count);
    // Copies `count` bytes of `source` from `offset` to `at` bytes past the
    // written ones, by position, so that several threads may copy pieces
    // side by side; nothing may be waiting to be written. The bytes count as
    // written once Adopt() takes them.
    bool CopyAt(int source, uint64_t offset, uint64_t at, size_t count) const;
    // Counts the `count` bytes after the written ones, put there by
    // CopyAt(), as written; later writes go after them.
    bool Adopt(uint64_t count);
    uint64_t Written() const { return written; }
    bool Commit();

private:
    bool Flush();
    void Discard();

    const char* path;
    int descriptor = -1;
    bool existedBefore = false;
    uint64_t written = 0;
    std::vector<uint8_t> pending;
};
