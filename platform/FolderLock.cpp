/*
 * Marks a folder as in use through an flock on a file inside it. The lock counts, not the file:
 * the system drops it once the descriptor is closed, even by a crash, so a leftover file reads as
 * free.
 */
#include "platform/FolderLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/LastError.h"

namespace platform {

const char* FolderLock::FileName()
{
    return ".running.lock";
}

FolderLock::~FolderLock()
{
    Release();
}

bool FolderLock::Acquire(const std::string& folder)
{
    // A lock already held is given up first, so after a failure this object holds nothing.
    Release();
    const std::string lockPath = folder + "/" + FileName();
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetLastSystemError(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        SetLastSystemError(errno);
        ::close(fd);
        return false;
    }
    descriptor = fd;
    path = lockPath;
    return true;
}

void FolderLock::Release()
{
    if (descriptor < 0)
        return;
    ::unlink(path.c_str());
    ::close(descriptor);
    descriptor = -1;
    path.clear();
}

bool FolderLock::IsHeld(const std::string& folder)
{
    const std::string lockPath = folder + "/" + FileName();
    const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The shared lock is refused only while an exclusive one exists; if it is granted, the close
    // drops it again.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

} // namespace platform
