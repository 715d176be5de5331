#include "OutputFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "RegularFile.h"

namespace {

constexpr size_t kBufferBytes = 1 << 16;
constexpr uint64_t kLargestOutput = 0xFFFFFFFFu;

bool WriteAll(int fd, const uint8_t* data, size_t count, off_t offset)
{
    while (count > 0) {
        const ssize_t done = offset < 0 ? ::write(fd, data, count) : ::pwrite(fd, data, count, offset);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        data += done;
        count -= size_t(done);
        if (offset >= 0)
            offset += done;
    }
    return true;
}

} // namespace

OutputFile::OutputFile(const char* outputPath) : path(outputPath)
{
    if (path == nullptr)
        return;
    struct stat before {};
    existedBefore = ::stat(path, &before) == 0;
    struct stat info {};
    descriptor = OpenRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC, &info);
    pending.reserve(kBufferBytes);
}

OutputFile::~OutputFile()
{
    if (descriptor >= 0)
        Discard();
}

bool OutputFile::Write(const void* data, size_t count)
{
    if (descriptor < 0 || count > kLargestOutput - written)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (pending.size() + count > kBufferBytes && !Flush())
        return false;
    if (count >= kBufferBytes) {
        if (!WriteAll(descriptor, bytes, count, -1))
            return false;
    } else {
        pending.insert(pending.end(), bytes, bytes + count);
    }
    written += count;
    return true;
}

bool OutputFile::WriteAt(uint64_t offset, const void* data, size_t count)
{
    return descriptor >= 0 && offset + count <= written && Flush() &&
           WriteAll(descriptor, static_cast<const uint8_t*>(data), count, off_t(offset));
}

bool OutputFile::Flush()
{
    if (pending.empty())
        return true;
    const bool ok = WriteAll(descriptor, pending.data(), pending.size(), -1);
    pending.clear();
    return ok;
}

bool OutputFile::Commit()
{
    if (descriptor < 0)
        return false;
    if (!Flush()) {
        Discard();
        return false;
    }
    const int fd = descriptor;
    descriptor = -1;
    if (::close(fd) != 0) {
        Discard();
        return false;
    }
    return true;
}

void OutputFile::Discard()
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
    pending.clear();
    // A file the caller made stays, empty; one this decoder made goes.
    if (existedBefore) {
        if (::truncate(path, 0) != 0)
            ::unlink(path);
    } else {
        ::unlink(path);
    }
}
