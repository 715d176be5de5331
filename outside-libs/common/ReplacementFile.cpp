#include "ReplacementFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "CopyRange.h"
#include "SameFile.h"
#include "WriteAll.h"

namespace {

constexpr size_t kBufferBytes = 1 << 20;

bool namelessAllowed = true;

// Room for the rest of the whole copy's name within the system's 255 bytes.
constexpr size_t kLongestNameKept = 200;

// The name the program records while a file of several links is written
// over in place (platform::NewFileBeside::LibraryCopyPath): the target's
// name, cut where a character starts, behind a dot, and this process's id.
std::string WholeCopyPath(const std::string& folder, const std::string& target)
{
    std::string name = target.substr(target.rfind('/') + 1);
    if (name.size() > kLongestNameKept) {
        size_t end = kLongestNameKept;
        while (end > 0 && (uint8_t(name[end]) & 0xC0) == 0x80)
            --end;
        name.resize(end);
    }
    return folder + "/." + name + ".wendmoor-" + std::to_string(::getpid()) + "-whole";
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

} // namespace

ReplacementFile::ReplacementFile(std::string targetPath, const struct stat& originalStatus, const char* stem)
    : target(std::move(targetPath)), folder(FolderOf(target)), original(originalStatus)
{
    if (target.empty())
        return;
    hiddenStem = folder + "/." + stem + "-";
    // Nameless until complete, so that a program killed while it writes
    // leaves nothing beside the file; where the file system cannot, a
    // hidden name of its own.
    descriptor = namelessAllowed ? ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600) : -1;
    if (!namelessAllowed)
        errno = EOPNOTSUPP;
    if (descriptor < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
        std::string name = hiddenStem + "XXXXXX";
        descriptor = ::mkostemp(name.data(), O_CLOEXEC);
        if (descriptor >= 0)
            temporary = name;
    }
    if (descriptor >= 0)
        pending.reserve(kBufferBytes);
}

void ReplacementFile::AllowNamelessFiles(bool allow)
{
    namelessAllowed = allow;
}

ReplacementFile::~ReplacementFile()
{
    Discard();
}

bool ReplacementFile::Write(const void* data, size_t size)
{
    if (!IsOpen())
        return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    if (pending.size() + size > kBufferBytes && !Flush())
        return false;
    if (size >= kBufferBytes)
        return WriteAll(descriptor, bytes, size);
    pending.insert(pending.end(), bytes, bytes + size);
    return true;
}

// The bytes go from file to file inside the kernel, never through a buffer
// here: an hour of audio behind a new header costs what a copy costs.
bool ReplacementFile::CopyFrom(int source, uint64_t from, uint64_t to)
{
    if (!IsOpen() || from > to || !Flush() || !CopyRange(source, from, descriptor, size_t(to - from)))
        return false;
    StartWriteback();
    return true;
}

// Every byte goes to disk before the rename anyway: started now, the disk
// writes what is done while the caller works on, and the flush at the
// commit waits only for the rest.
void ReplacementFile::StartWriteback() const
{
    (void)::sync_file_range(descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool ReplacementFile::Flush()
{
    const bool ok = WriteAll(descriptor, pending.data(), pending.size());
    pending.clear();
    return ok;
}

bool ReplacementFile::Commit()
{
    const bool done = IsOpen() && Flush() && (original.st_nlink > 1 ? WriteOverInPlace() : RenameOver());
    Discard();
    return done;
}

// A short name of its own, so a target name near the system's limit still
// leaves room for it; a name taken already is passed over. With `fixed`,
// that name, whatever was there before.
bool ReplacementFile::GiveName(const std::string& fixed)
{
    if (!temporary.empty()) {
        if (fixed.empty())
            return true;
        if (::rename(temporary.c_str(), fixed.c_str()) != 0)
            return false;
        temporary = fixed;
        return true;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "%06x", unsigned(std::rand() ^ ::getpid()) & 0xFFFFFFu);
        const std::string name = fixed.empty() ? hiddenStem + suffix : fixed;
        if (!fixed.empty())
            ::unlink(name.c_str());
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0 ||
            (errno == ENOENT && ::linkat(descriptor, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
            temporary = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool ReplacementFile::RenameOver()
{
    if (!TakeOwnerAndMode() || ::fsync(descriptor) != 0 || !GiveName(""))
        return false;
    const int fd = descriptor;
    descriptor = -1;
    if (::close(fd) != 0 || !StillTheOriginal() || ::rename(temporary.c_str(), target.c_str()) != 0)
        return false;
    temporary.clear();
    SyncFolder();
    return true;
}

// The whole new file has its name, on the disk, before the old one stops
// being whole: should the program die part way, it is there to be found,
// and a write that fails part way leaves it there too.
bool ReplacementFile::WriteOverInPlace()
{
    if (::fsync(descriptor) != 0 || !GiveName(WholeCopyPath(folder, target)))
        return false;
    SyncFolder();
    const int over = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (over < 0)
        return false;
    struct stat now {};
    if (::fstat(over, &now) != 0 || !SameFile(now, original) || ::fstat(descriptor, &now) != 0) {
        ::close(over);
        return false;
    }
    const bool ok = CopyRange(descriptor, 0, over, size_t(now.st_size)) && ::ftruncate(over, now.st_size) == 0 &&
                    ::fsync(over) == 0;
    ::close(over);
    if (!ok)
        temporary.clear();
    return ok;
}

bool ReplacementFile::TakeOwnerAndMode()
{
    // The owner first: changing it clears the set-user and set-group bits
    // the mode then puts back. Only a privileged process may give a file
    // away, so a refused owner keeps the group where it can.
    if (::fchown(descriptor, original.st_uid, original.st_gid) != 0)
        (void)::fchown(descriptor, uid_t(-1), original.st_gid);
    return ::fchmod(descriptor, original.st_mode & 07777) == 0;
}

bool ReplacementFile::StillTheOriginal() const
{
    struct stat now {};
    return ::stat(target.c_str(), &now) == 0 && SameFile(now, original);
}

void ReplacementFile::SyncFolder() const
{
    // The rename lasts through a power cut only once the folder is on
    // disk; a folder that cannot be synced only delays that.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

void ReplacementFile::Discard()
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
    pending.clear();
    if (!temporary.empty())
        ::unlink(temporary.c_str());
    temporary.clear();
}
