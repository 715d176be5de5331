#include "ReplacementFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

#include "RegularFile.h"

namespace {

constexpr size_t kCopyBlock = 1 << 16;

// Copies `from`..`to` of `source` to the end of `target`.
bool CopyRange(int source, uint64_t from, uint64_t to, int target)
{
    std::vector<uint8_t> block(kCopyBlock);
    while (from < to) {
        const size_t want = size_t(std::min<uint64_t>(block.size(), to - from));
        const ssize_t got = ::pread(source, block.data(), want, off_t(from));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || !WriteAll(target, block.data(), size_t(got)))
            return false;
        from += uint64_t(got);
    }
    return true;
}

// The file a chain of links ends at; empty when it cannot be followed.
std::string FinalTarget(const char* path)
{
    char resolved[PATH_MAX];
    return ::realpath(path, resolved) != nullptr ? std::string(resolved) : std::string();
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace

ReplacementFile::ReplacementFile(const char* path, const struct stat& original)
    : target(FinalTarget(path)), original(original)
{
    if (target.empty())
        return;
    std::string name = FolderOf(target) + "/.wma-attributes-XXXXXX";
    descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor >= 0)
        temporary = name;
}

ReplacementFile::~ReplacementFile()
{
    if (descriptor >= 0)
        ::close(descriptor);
    if (!temporary.empty())
        ::unlink(temporary.c_str());
}

bool ReplacementFile::Write(const void* data, size_t size)
{
    return IsOpen() && WriteAll(descriptor, static_cast<const uint8_t*>(data), size);
}

bool ReplacementFile::CopyFrom(int source, uint64_t from, uint64_t to)
{
    return IsOpen() && CopyRange(source, from, to, descriptor);
}

bool ReplacementFile::TakeOwnerAndMode()
{
    // The owner goes first: changing it may clear the set-id bits the mode restores.
    if (::fchown(descriptor, original.st_uid, original.st_gid) != 0)
        (void)::fchown(descriptor, uid_t(-1), original.st_gid);
    return ::fchmod(descriptor, original.st_mode & 07777) == 0;
}

// A file of several links stays one file: the complete new contents are
// written over it, and the file beside it goes.
bool ReplacementFile::WriteOverInPlace()
{
    const int over = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (over < 0)
        return false;
    struct stat now {};
    const bool ok = ::fstat(descriptor, &now) == 0 && CopyRange(descriptor, 0, uint64_t(now.st_size), over) &&
                    ::ftruncate(over, now.st_size) == 0 && ::fsync(over) == 0;
    ::close(over);
    return ok;
}

bool ReplacementFile::Commit()
{
    if (!IsOpen() || ::fsync(descriptor) != 0)
        return false;
    if (original.st_nlink > 1)
        return WriteOverInPlace();
    if (!TakeOwnerAndMode() || ::rename(temporary.c_str(), target.c_str()) != 0)
        return false;
    temporary.clear();
    // The rename itself lasts through a power cut only once the folder is on disk.
    const int folder = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}
