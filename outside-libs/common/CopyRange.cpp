#include "CopyRange.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

#include "WriteAll.h"

namespace {

// As large as the outputs' own writes, which the system keeps in large
// pieces of its cache.
constexpr size_t kBlockBytes = 1 << 18;
// Between positions a whole number of these apart, the kernel hands the
// source's cached pages over whole. At any other shift, such as from the
// 44th byte of a plain wave header, ext4 copies half again slower than
// reads and writes do.
constexpr uint64_t kFileBlockBytes = 4096;

// The kernel refuses copies between some file systems, or has no such call.
bool KernelCannotCopy(int error)
{
    return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP || error == EBADF;
}

bool KernelCopyFits(uint64_t offset, int to, off_t at)
{
    if (at < 0)
        at = ::lseek(to, 0, SEEK_CUR);
    return at < 0 || (uint64_t(at) - offset) % kFileBlockBytes == 0;
}

// Kept for the thread: a fresh buffer for each call would be faulted in
// page by page before every copy.
std::vector<uint8_t>& Block()
{
    thread_local std::vector<uint8_t> block(kBlockBytes);
    return block;
}

bool CopyByBlocks(int from, uint64_t offset, int to, size_t count, off_t at)
{
    std::vector<uint8_t>& block = Block();
    while (count > 0) {
        const size_t want = count < block.size() ? count : block.size();
        const ssize_t got = ::pread(from, block.data(), want, off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || !WriteAll(to, block.data(), size_t(got), at))
            return false;
        offset += uint64_t(got);
        count -= size_t(got);
        if (at >= 0)
            at += got;
    }
    return true;
}

} // namespace

bool CopyRange(int from, uint64_t offset, int to, size_t count, off_t at)
{
    if (!KernelCopyFits(offset, to, at))
        return CopyByBlocks(from, offset, to, count, at);
    auto fromAt = off_t(offset);
    while (count > 0) {
        const ssize_t done = ::copy_file_range(from, &fromAt, to, at < 0 ? nullptr : &at, count, 0);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0 && KernelCannotCopy(errno))
            return CopyByBlocks(from, uint64_t(fromAt), to, count, at);
        if (done <= 0)
            return false;
        count -= size_t(done);
    }
    return true;
}
