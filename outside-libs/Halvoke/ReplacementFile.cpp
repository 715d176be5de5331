#include "ReplacementFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "WriteAll.h"

namespace {

constexpr size_t kBufferBytes = 1 << 20;

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

ReplacementFile::ReplacementFile(std::string targetPath) : target(std::move(targetPath))
{
    const size_t slash = target.rfind('/');
    folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash == 0 ? 1 : slash);
}

ReplacementFile::~ReplacementFile()
{
    Discard();
}

bool ReplacementFile::Open()
{
    // A short name of its own, so a target name near the system's limit
    // still leaves room for it.
    std::string name = folder + "/.halvoke-XXXXXX";
    descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0)
        return false;
    path = name;
    pending.reserve(kBufferBytes);
    return true;
}

bool ReplacementFile::Write(const uint8_t* data, size_t size)
{
    if (descriptor < 0)
        return false;
    if (pending.size() + size > kBufferBytes && !Flush())
        return false;
    if (size >= kBufferBytes)
        return WriteAll(descriptor, data, size);
    pending.insert(pending.end(), data, data + size);
    return true;
}

bool ReplacementFile::Flush()
{
    const bool ok = WriteAll(descriptor, pending.data(), pending.size());
    pending.clear();
    return ok;
}

bool ReplacementFile::Replace(const struct stat& original)
{
    if (descriptor < 0 || !Flush() || !TakeOver(original) || ::fsync(descriptor) != 0)
        return false;
    const int fd = descriptor;
    descriptor = -1;
    struct stat now {};
    if (::close(fd) != 0 || ::stat(target.c_str(), &now) != 0 || !SameFile(now, original) ||
        ::rename(path.c_str(), target.c_str()) != 0) {
        Discard();
        return false;
    }
    path.clear();
    // The rename is done; a folder that cannot be synced only delays it.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return true;
}

bool ReplacementFile::TakeOver(const struct stat& original)
{
    // The owner first: changing it clears the set-user and set-group bits
    // the mode then puts back. Only a privileged process may give a file
    // away, so a refused owner keeps the group where it can.
    if (::fchown(descriptor, original.st_uid, original.st_gid) != 0)
        (void)::fchown(descriptor, uid_t(-1), original.st_gid);
    return ::fchmod(descriptor, original.st_mode & 07777) == 0;
}

void ReplacementFile::Discard()
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
    if (!path.empty())
        ::unlink(path.c_str());
    path.clear();
}
