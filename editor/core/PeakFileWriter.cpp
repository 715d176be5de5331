#include "PeakFileWriter.h"

bool PeakFileWriter::Create(const std::string& path)
{
    file = platform::File::Open(path, platform::FileAccess::Write, platform::FileCreation::CreateAlways);
    used = 0;
    failed = !file.IsOpen();
    return !failed;
}

bool PeakFileWriter::Flush()
{
    if (!failed && used > 0 && !file.Write(buffer, used))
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
