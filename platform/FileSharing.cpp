/*
 * Keeps one process-wide table of hold counts, keyed by device and inode and guarded by a single
 * mutex. Each hold needs its own release, and a path is checked by looking up the file it leads to
 * at that moment.
 */
#include "platform/FileSharing.h"

#include <cerrno>
#include <map>
#include <mutex>
#include <sys/stat.h>

#include "platform/LastError.h"

namespace platform {

namespace {

std::mutex holdLock;
std::map<FileId, int> holds;

FileId IdOf(const struct stat& info)
{
    return {uint64_t(info.st_dev), uint64_t(info.st_ino)};
}

} // namespace

bool HoldFile(int descriptor, FileId* id)
{
    struct stat info;
    if (::fstat(descriptor, &info) != 0) {
        SetLastSystemError(errno);
        return false;
    }
    *id = IdOf(info);
    // This overload takes the lock itself, so it must not be called with the lock already held.
    HoldFile(*id);
    return true;
}

void HoldFile(const FileId& id)
{
    std::lock_guard<std::mutex> guard(holdLock);
    ++holds[id];
}

void ReleaseFile(const FileId& id)
{
    std::lock_guard<std::mutex> guard(holdLock);
    const auto found = holds.find(id);
    // The entry goes with its last hold, because SharingViolation asks only whether the key
    // exists. An unknown id is ignored.
    if (found != holds.end() && --found->second <= 0)
        holds.erase(found);
}

bool SharingViolation(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return false;
    std::lock_guard<std::mutex> guard(holdLock);
    if (holds.count(IdOf(info)) == 0)
        return false;
    SetLastSystemError(EBUSY);
    return true;
}

} // namespace platform
