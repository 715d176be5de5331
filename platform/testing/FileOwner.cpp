/*
 * Reads and changes a file's user and group through stat and chown, which both follow a symbolic
 * link to its target.
 */
#include "platform/testing/FileOwner.h"

#include <sys/stat.h>
#include <unistd.h>

namespace platform::testing {

FileOwner OwnerOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return {long(info.st_uid), long(info.st_gid)};
}

bool GiveFileTo(const std::string& path, FileOwner owner)
{
    return ::chown(path.c_str(), uid_t(owner.user), gid_t(owner.group)) == 0;
}

} // namespace platform::testing
