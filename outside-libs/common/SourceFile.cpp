/*
 * Opens a path read-only through OpenRegularFile and keeps the descriptor with the file's size,
 * device and inode, closing it on destruction unless Release has handed it over.
 */
#include "SourceFile.h"

#include <fcntl.h>
#include <unistd.h>

#include "RegularFile.h"

SourceFile::SourceFile(const char* path)
{
    struct stat info {};
    const int fd = OpenRegularFile(path, O_RDONLY, &info);
    if (fd < 0)
        return;
    descriptor = fd;
    size = uint64_t(info.st_size);
    device = uint64_t(info.st_dev);
    inode = uint64_t(info.st_ino);
}

SourceFile::~SourceFile()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

int SourceFile::Release()
{
    const int fd = descriptor;
    // Cleared so that the destructor does not close a descriptor that now belongs to the caller.
    descriptor = -1;
    return fd;
}

bool SourceFile::IsSameFileAs(const char* path) const
{
    struct stat info {};
    return path != nullptr && ::stat(path, &info) == 0 && uint64_t(info.st_dev) == device &&
           uint64_t(info.st_ino) == inode;
}
