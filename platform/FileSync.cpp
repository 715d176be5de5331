/*
 * Flushes a file or a folder by opening it just for one fsync and handing a failure's errno on as
 * the last error.
 */
#include "platform/FileSync.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/FileFaults.h"
#include "platform/LastError.h"

namespace platform {

namespace {

bool OpenAndFlush(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetLastSystemError(errno);
        return false;
    }
    const bool flushed = ::fsync(fd) == 0;
    // Kept before close, which may change errno.
    const int error = errno;
    ::close(fd);
    if (!flushed)
        SetLastSystemError(error);
    return flushed;
}

} // namespace

bool FlushFileToDisk(const std::string& path)
{
    return !FileFaultDue(FileOp::Sync, path) && OpenAndFlush(path, 0);
}

bool FlushFolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    // "/a/b" flushes "/a", "/a" flushes "/", and a bare "a" flushes the current folder.
    return OpenAndFlush(slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash), O_DIRECTORY);
}

} // namespace platform
