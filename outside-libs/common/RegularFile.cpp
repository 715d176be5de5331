/*
 * Opens without blocking, checks the type on the descriptor itself rather than the path, then
 * restores blocking mode for the reads and writes that follow.
 */
#include "RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int OpenRegularFile(const char* path, int flags, struct stat* info)
{
    if (path == nullptr)
        return -1;
    const int fd = ::open(path, flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0)
        return -1;
    if (::fstat(fd, info) != 0 || !S_ISREG(info->st_mode)) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}
