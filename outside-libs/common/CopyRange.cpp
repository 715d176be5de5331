#include "CopyRange.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

#include "WriteAll.h"

namespace {

constexpr size_t kBlockBytes = 1 << 20;

// The kernel refuses copies between some file systems, or has no such call.
bool KernelCannotCopy(int error)
{
    return error == EXDEV || error == ENOSYS || error == EINVAL || error == EOPNOTSUPP || error == EBADF;
}

bool CopyByBlocks(int from, uint64_t offset, int to, size_t count)
{
    std::vector<uint8_t> block(count < kBlockBytes ? count : kBlockBytes);
    while (count > 0) {
        const size_t want = count < block.size() ? count : block.size();
        const ssize_t got = ::pread(from, block.data(), want, off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || !WriteAll(to, block.data(), size_t(got), -1))
            return false;
        offset += uint64_t(got);
        count -= size_t(got);
    }
    return true;
}

} // namespace

bool CopyRange(int from, uint64_t offset, int to, size_t count)
{
    auto at = off_t(offset);
    while (count > 0) {
        const ssize_t done = ::copy_file_range(from, &at, to, nullptr, count, 0);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0 && KernelCannotCopy(errno))
            return CopyByBlocks(from, uint64_t(at), to, count);
        if (done <= 0)
            return false;
        count -= size_t(done);
    }
    return true;
}
