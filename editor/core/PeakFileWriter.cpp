#include "PeakFileWriter.h"

#include <algorithm>
#include <cstring>

bool PeakFileWriter::Create(const std::string& path)
{
    file = platform::File::Open(path, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    used = 0;
    failed = !file.IsOpen();
    return !failed;
}

// The buffer is filled to its end before each write, so every piece but
// the last starts and ends on a huge page of the file.
bool PeakFileWriter::Put(const uint8_t* bytes, size_t count)
{
    while (count > 0) {
        const size_t taken = std::min(count, BUFFER_BYTES - used);
        std::memcpy(buffer.get() + used, bytes, taken);
        used += taken;
        bytes += taken;
        count -= taken;
        if (used == BUFFER_BYTES && !Flush())
            return false;
    }
    return !failed;
}

bool PeakFileWriter::Flush()
{
    if (!failed && used > 0 && !file.Write(buffer.get(), used))
        failed = true;
    used = 0;
    return !failed;
}

bool PeakFileWriter::Close()
{
    const bool flushed = Flush();
    const bool closed = file.Close();
    return flushed && closed;
}
