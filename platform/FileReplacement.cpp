#include "platform/FileReplacement.h"

#include <cerrno>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/File.h"
#include "platform/LastError.h"

namespace platform {

namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int LONGEST_LINK_CHAIN = 40;
constexpr size_t COPY_BLOCK = 1 << 20;

bool Fail()
{
    SetLastSystemError(errno);
    return false;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool ReadLink(const std::string& path, std::string* target)
{
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size() - 1);
    if (length < 0)
        return false;
    target->assign(buffer.data(), size_t(length));
    return true;
}

// Gives the file `path` the permissions, owner and group of the file
// `model`; true also when `model` does not exist: a new file keeps what it
// was made with.
bool TakeFileAttributes(const std::string& path, const std::string& model)
{
    struct stat info {};
    if (::stat(model.c_str(), &info) != 0)
        return errno == ENOENT || Fail();
    // The owner first: giving a file away clears its set-id bits, which the
    // mode then puts back. A user may not give a file away, nor always set
    // its group, and the save goes on with the owner the new file has.
    if (::chown(path.c_str(), info.st_uid, info.st_gid) != 0) {
        if (errno != EPERM)
            return Fail();
        if (::chown(path.c_str(), uid_t(-1), info.st_gid) != 0 && errno != EPERM)
            return Fail();
    }
    return ::chmod(path.c_str(), info.st_mode & 07777) == 0 || Fail();
}

unsigned long HardLinkCount(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (unsigned long)info.st_nlink : 0;
}

// Copies all of `from` into `out` and pushes it to the disk.
bool CopyContents(const std::string& from, File& out)
{
    File in = File::Open(from, FileAccess::Read, FileCreation::OpenExisting);
    if (!in.IsOpen() || !out.IsOpen())
        return false;
    std::vector<char> block(COPY_BLOCK);
    for (size_t got = COPY_BLOCK; got == COPY_BLOCK;) {
        if (!in.Read(block.data(), COPY_BLOCK, &got) || !out.Write(block.data(), got))
            return false;
    }
    if (::fsync(out.Descriptor()) != 0)
        return Fail();
    return out.Close();
}

// Every name of the file sees the new contents; the copy in the run's own
// file stays until they are all written, so a failure part-way leaves it.
bool WriteInPlace(const std::string& from, const std::string& target)
{
    File out = File::Open(target, FileAccess::Write, FileCreation::CreateAlways);
    if (!CopyContents(from, out))
        return false;
    const int error = GetLastSystemError();
    DeleteFile(from);
    SetLastSystemError(error);
    return true;
}

// A rename cannot cross file systems: the copy goes to a private name beside
// the target first, and that is renamed over it.
bool MoveAcross(const std::string& from, const std::string& target)
{
    const std::string beside = ProcessPrivatePath(target);
    File out = File::Open(beside, FileAccess::Write, FileCreation::CreateAlways);
    if (CopyContents(from, out) && TakeFileAttributes(beside, target) && MoveFile(beside, target)) {
        DeleteFile(from);
        return true;
    }
    const int error = GetLastSystemError();
    out.Close();
    DeleteFile(beside);
    SetLastSystemError(error);
    return false;
}

} // namespace

std::string FinalLinkTarget(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop < LONGEST_LINK_CHAIN; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::string next;
        if (!ReadLink(current, &next) || next.empty())
            return path;
        current = next[0] == '/' ? next : FolderOf(current) + next;
    }
    return path;
}

bool ReplaceFileWith(const std::string& from, const std::string& target)
{
    const std::string final = FinalLinkTarget(target);
    if (FileExists(final) && HardLinkCount(final) > 1)
        return WriteInPlace(from, final);
    if (!TakeFileAttributes(from, final))
        return false;
    if (MoveFile(from, final))
        return true;
    return GetLastSystemError() == EXDEV && MoveAcross(from, final);
}

} // namespace platform
