#include "ReplacementFile.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "CopyRange.h"
#include "SameFile.h"
#include "WriteAll.h"

namespace {

constexpr size_t kBufferBytes = 1 << 20;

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
    // A short name of its own, so a target name near the system's limit
    // still leaves room for it.
    std::string name = folder + "/." + stem + "-XXXXXX";
    descriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0)
        return;
    temporary = name;
    pending.reserve(kBufferBytes);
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

bool ReplacementFile::RenameOver()
{
    if (!TakeOwnerAndMode() || ::fsync(descriptor) != 0)
        return false;
    const int fd = descriptor;
    descriptor = -1;
    if (::close(fd) != 0 || !StillTheOriginal() || ::rename(temporary.c_str(), target.c_str()) != 0)
        return false;
    temporary.clear();
    SyncFolder();
    return true;
}

bool ReplacementFile::WriteOverInPlace()
{
    const int over = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (over < 0)
        return false;
    struct stat now {};
    const bool ok = ::fstat(over, &now) == 0 && SameFile(now, original) && ::fstat(descriptor, &now) == 0 &&
                    CopyRange(descriptor, 0, over, size_t(now.st_size)) &&
                    ::ftruncate(over, now.st_size) == 0 && ::fsync(over) == 0;
    ::close(over);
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
