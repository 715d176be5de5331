#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/File.h"

// Buffered output of a peak file. Peak blocks are two to four bytes each, so
// they are gathered here and written in large pieces; every write and the
// close are checked, and the first failure sticks until Close.
class PeakFileWriter {
public:
    // Creates the file anew; false (last error set) when it cannot be.
    bool Create(const std::string& path);

    // Appends bytes; false once any write has failed.
    bool Put(const uint8_t* bytes, size_t count)
    {
        if (used + count > sizeof buffer && !Flush())
            return false;
        std::memcpy(buffer + used, bytes, count);
        used += count;
        return !failed;
    }

    // Writes what is buffered and closes; false when anything was lost.
    bool Close();

private:
    bool Flush();

    platform::File file;
    uint8_t buffer[64 * 1024];
    size_t used = 0;
    bool failed = false;
};
