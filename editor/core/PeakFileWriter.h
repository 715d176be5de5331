#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/File.h"
#include "platform/LargeBuffer.h"

// Buffered output of a peak file. Peak blocks are two to four bytes each, so
// they are gathered here and written in large pieces; every write and the
// close are checked, and the first failure sticks until Close.
//
// The pieces are two megabytes, written from the start of the file: each can
// then be one huge page in the system's cache, and the view, which maps the
// file and reads a little of every page of it to draw a whole hour, meets
// one fault per piece instead of one per page.
class PeakFileWriter {
public:
    // Creates the file anew; false (last error set) when it cannot be.
    bool Create(const std::string& path);

    // Appends bytes; false once any write has failed.
    bool Put(const uint8_t* bytes, size_t count);

    // Writes what is buffered and closes; false when anything was lost.
    bool Close();

private:
    bool Flush();

    static constexpr size_t BUFFER_BYTES = platform::LargeBuffer::kHugePageBytes;

    platform::File file;
    platform::LargeBuffer buffer{BUFFER_BYTES};
    size_t used = 0;
    bool failed = false;
};
