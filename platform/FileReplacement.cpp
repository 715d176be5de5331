#include "platform/FileReplacement.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/File.h"
#include "platform/FileSync.h"
#include "platform/LastError.h"
#include "platform/NewFileBeside.h"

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

// Copies all of `in` into `out`, from their starts.
bool CopyAll(File& in, File& out)
{
    std::vector<char> block(COPY_BLOCK);
    for (size_t got = COPY_BLOCK; got == COPY_BLOCK;) {
        if (!in.Read(block.data(), COPY_BLOCK, &got) || !out.Write(block.data(), got))
            return false;
    }
    return true;
}

// The file keeps its name, links, owner and mode; only its bytes change.
// Its space is taken before the first byte is written, so a full disk
// stops the save while the old contents are still whole.
bool WriteInPlace(const std::string& beside, const std::string& target, bool* touched)
{
    File in = File::Open(beside, FileAccess::Read, FileCreation::OpenExisting);
    File out = File::Open(target, FileAccess::Write, FileCreation::OpenExisting);
    uint64_t size = 0;
    if (!in.IsOpen() || !out.IsOpen() || !in.Size(&size))
        return false;
    // A file system that cannot take the space ahead lets the write find
    // out, as it did before.
    if (size > 0 && ::fallocate(out.Descriptor(), 0, 0, off_t(size)) != 0 && errno != EOPNOTSUPP)
        return Fail();
    *touched = true;
    return CopyAll(in, out) && out.Truncate(size) && out.Sync() && out.Close();
}

// A rename cannot cross file systems, nor keep a file's other links: the
// new contents go to a copy beside the target, which takes its place.
bool CopyBeside(const std::string& from, const std::string& final)
{
    File in = File::Open(from, FileAccess::Read, FileCreation::OpenExisting);
    NewFileBeside copy(final);
    if (!in.IsOpen() || !copy.Open() || !CopyAll(in, copy.Contents()) || !copy.Commit())
        return false;
    in.Close();
    const int error = GetLastSystemError();
    DeleteFile(from);
    SetLastSystemError(error);
    return true;
}

} // namespace

bool TakeFileAttributes(int descriptor, const std::string& model)
{
    struct stat info {};
    if (::stat(model.c_str(), &info) != 0)
        return errno == ENOENT || Fail();
    // The owner first: giving a file away clears its set-id bits, which the
    // mode then puts back. A user may not give a file away, nor always set
    // its group, and the save goes on with the owner the new file has.
    if (::fchown(descriptor, info.st_uid, info.st_gid) != 0) {
        if (errno != EPERM)
            return Fail();
        if (::fchown(descriptor, uid_t(-1), info.st_gid) != 0 && errno != EPERM)
            return Fail();
    }
    return ::fchmod(descriptor, info.st_mode & 07777) == 0 || Fail();
}

unsigned long HardLinkCount(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (unsigned long)info.st_nlink : 0;
}

bool PlaceFileBeside(const std::string& beside, const std::string& target, bool* targetTouched)
{
    bool touched = false;
    bool placed;
    if (HardLinkCount(target) > 1) {
        // The whole copy must be findable, on the disk, before the target
        // stops being whole.
        placed = FlushFolderOf(beside) && WriteInPlace(beside, target, &touched);
        if (placed)
            DeleteFile(beside);
    } else {
        placed = MoveFile(beside, target);
        touched = placed;
        if (placed)
            FlushFolderOf(target);
    }
    if (targetTouched)
        *targetTouched = touched && !placed;
    return placed;
}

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
    if (HardLinkCount(final) <= 1) {
        File file = File::Open(from, FileAccess::Read, FileCreation::OpenExisting);
        if (!file.IsOpen() || !TakeFileAttributes(file.Descriptor(), final) || !file.Sync() || !file.Close())
            return false;
        if (MoveFile(from, final)) {
            // The rename lasts through a power cut only once the folder is
            // on disk; a folder that cannot be synced only delays that.
            FlushFolderOf(final);
            return true;
        }
        if (GetLastSystemError() != EXDEV)
            return false;
    }
    return CopyBeside(from, final);
}

} // namespace platform
