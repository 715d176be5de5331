#include "OutputFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "CopyRange.h"
#include "RegularFile.h"
#include "WriteAll.h"

namespace {

// Written a quarter megabyte at a time, at offsets that are multiples of
// that, the system keeps the file's pages in large pieces, and the program
// maps and reads the output faster. Larger writes ask for larger runs of
// free memory: once the memory freed by earlier files had been handed back
// to the machine that hosts this one, an hour of audio took a second to
// write a megabyte at a time and a fifth of one a quarter at a time.
constexpr size_t kBufferBytes = 1 << 18;
constexpr uint64_t kLargestOutput = 0xFFFFFFFFu;

} // namespace

OutputFile::OutputFile(const char* outputPath) : path(outputPath)
{
    if (path == nullptr)
        return;
    struct stat before {};
    existedBefore = ::stat(path, &before) == 0;
    struct stat info {};
    descriptor = OpenRegularFile(path, O_WRONLY | O_CREAT, &info);
    // Emptied only when it holds something: truncating even an empty file
    // makes ext4 push the whole output to disk as it is closed, though the
    // program soon deletes it.
    if (descriptor >= 0 && info.st_size > 0 && ::ftruncate(descriptor, 0) != 0) {
        ::close(descriptor);
        descriptor = -1;
    }
    pending.reserve(kBufferBytes);
}

OutputFile::~OutputFile()
{
    if (descriptor >= 0)
        Discard();
}

// Blocks taken before the writes spare the file system finding them page by
// page as the written pages go out: an hour of audio was written a tenth
// faster. The size is still set by the writes alone, so a failed write
// leaves no unwritten bytes in the file; a refusal only means the blocks
// are found as before.
void OutputFile::Expect(uint64_t count)
{
    count = std::min(count, kLargestOutput - written);
    if (descriptor >= 0 && count > 0)
        ::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, off_t(written), off_t(count));
}

bool OutputFile::Write(const void* data, size_t count)
{
    if (descriptor < 0 || count > kLargestOutput - written)
        return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Only whole buffers are written before the end; at a buffer's start,
    // whole buffers of the caller's go straight to the file.
    for (size_t done = 0; done < count;) {
        if (pending.empty() && count - done >= kBufferBytes) {
            const size_t whole = (count - done) / kBufferBytes * kBufferBytes;
            if (!WriteAll(descriptor, bytes + done, whole, -1))
                return false;
            done += whole;
            continue;
        }
        const size_t part = std::min(count - done, kBufferBytes - pending.size());
        pending.insert(pending.end(), bytes + done, bytes + done + part);
        done += part;
        if (pending.size() == kBufferBytes && !Flush())
            return false;
    }
    written += count;
    return true;
}

bool OutputFile::WriteAt(uint64_t offset, const void* data, size_t count)
{
    return descriptor >= 0 && offset + count <= written && Flush() &&
           WriteAll(descriptor, static_cast<const uint8_t*>(data), count, off_t(offset));
}

bool OutputFile::CopyFrom(int source, uint64_t offset, size_t count)
{
    if (descriptor < 0 || count > kLargestOutput - written || !Flush() || !CopyRange(source, offset, descriptor, count))
        return false;
    written += count;
    return true;
}

bool OutputFile::CopyAt(int source, uint64_t offset, uint64_t at, size_t count) const
{
    return descriptor >= 0 && pending.empty() && at <= kLargestOutput - written &&
           count <= kLargestOutput - written - at && CopyRange(source, offset, descriptor, count, off_t(written + at));
}

bool OutputFile::Adopt(uint64_t count)
{
    if (descriptor < 0 || !pending.empty() || count > kLargestOutput - written)
        return false;
    written += count;
    // Later writes go on at the file position, which the copies by position
    // left where it was.
    return ::lseek(descriptor, off_t(written), SEEK_SET) == off_t(written);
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

// The failure's reason stays the caller's last error number, for the
// program to tell the user (a full disk), whatever the clean-up meets.
void OutputFile::Discard()
{
    const int reason = errno;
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
    errno = reason;
}
