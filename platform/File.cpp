#include "platform/File.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/FileFaults.h"
#include "platform/FileSharing.h"
#include "platform/LastError.h"

namespace platform {

namespace {

bool Fail()
{
    SetLastSystemError(errno);
    return false;
}

// Repeats `writeSome(bytes, left, done)`, which writes some of the `left`
// bytes from `bytes`, the `done` before them written already, until every
// byte of the buffer is written.
template <typename WriteSome>
bool WriteWhole(const void* buffer, size_t count, WriteSome writeSome)
{
    const char* bytes = static_cast<const char*>(buffer);
    for (size_t done = 0; done < count;) {
        const ssize_t n = writeSome(bytes + done, count - done, done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Fail();
        done += size_t(n);
    }
    return true;
}

int OpenFlags(FileAccess access, FileCreation creation)
{
    // Never waits: a FIFO without a writer, or a device, would otherwise
    // hold the caller forever. Regular files ignore the flag.
    int flags = O_CLOEXEC | O_NONBLOCK;
    flags |= access == FileAccess::Read ? O_RDONLY : access == FileAccess::Write ? O_WRONLY : O_RDWR;
    if (creation == FileCreation::CreateAlways)
        flags |= O_CREAT;
    return flags;
}

// Emptied only when it holds something: truncating even an empty file makes
// ext4 push everything later written to it onto the disk as it is closed,
// which costs as much again as the writing.
bool EmptyIfFilled(int descriptor)
{
    struct stat info {};
    if (::fstat(descriptor, &info) != 0)
        return false;
    return !S_ISREG(info.st_mode) || info.st_size == 0 || ::ftruncate(descriptor, 0) == 0;
}

} // namespace

File::~File()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

File::File(File&& other) noexcept : descriptor(other.descriptor), path(std::move(other.path))
{
    other.descriptor = -1;
}

File& File::operator=(File&& other) noexcept
{
    if (this != &other) {
        if (descriptor >= 0)
            ::close(descriptor);
        descriptor = other.descriptor;
        path = std::move(other.path);
        other.descriptor = -1;
    }
    return *this;
}

File File::Open(const std::string& path, FileAccess access, FileCreation creation)
{
    File file;
    if (FileFaultDue(FileOp::Open, path) || SharingViolation(path))
        return file;
    file.descriptor = ::open(path.c_str(), OpenFlags(access, creation), 0644);
    if (file.descriptor >= 0 && creation == FileCreation::CreateAlways && !EmptyIfFilled(file.descriptor)) {
        const int error = errno;
        ::close(file.descriptor);
        file.descriptor = -1;
        errno = error;
    }
    if (file.descriptor < 0)
        Fail();
    file.path = path;
    return file;
}

File File::OpenUnnamed(const std::string& folder, const std::string& path)
{
    File file;
    file.path = path;
    if (FileFaultDue(FileOp::Open, path) || FileFaultDue(FileOp::OpenUnnamed, path))
        return file;
    file.descriptor = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644);
    if (file.descriptor < 0)
        Fail();
    return file;
}

bool File::Read(void* buffer, size_t count, size_t* got)
{
    *got = 0;
    if (FileFaultDue(FileOp::Read, path))
        return false;
    char* bytes = static_cast<char*>(buffer);
    while (*got < count) {
        const ssize_t n = ::read(descriptor, bytes + *got, count - *got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Fail();
        if (n == 0)
            break;
        *got += size_t(n);
    }
    return true;
}

bool File::Write(const void* buffer, size_t count)
{
    if (FileFaultDue(FileOp::Write, path))
        return false;
    return WriteWhole(buffer, count, [&](const char* bytes, size_t left, size_t) {
        return ::write(descriptor, bytes, left);
    });
}

bool File::WriteAt(uint64_t offset, const void* buffer, size_t count)
{
    if (FileFaultDue(FileOp::Write, path))
        return false;
    return WriteWhole(buffer, count, [&](const char* bytes, size_t left, size_t done) {
        return ::pwrite(descriptor, bytes, left, off_t(offset + done));
    });
}

bool File::Truncate(uint64_t size)
{
    if (FileFaultDue(FileOp::Write, path))
        return false;
    return ::ftruncate(descriptor, off_t(size)) == 0 || Fail();
}

bool File::Size(uint64_t* size) const
{
    struct stat info;
    if (::fstat(descriptor, &info) != 0)
        return Fail();
    *size = uint64_t(info.st_size);
    return true;
}

bool File::Seek(uint64_t offset)
{
    if (::lseek(descriptor, off_t(offset), SEEK_SET) < 0)
        return Fail();
    return true;
}

bool File::IsRegular() const
{
    struct stat info;
    return descriptor >= 0 && ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
}

bool File::Sync()
{
    if (FileFaultDue(FileOp::Sync, path))
        return false;
    return ::fsync(descriptor) == 0 || Fail();
}

bool File::LinkAs(const std::string& name)
{
    if (FileFaultDue(FileOp::Link, name))
        return false;
    // Through /proc any process may link its own unnamed file; the empty
    // path with AT_EMPTY_PATH asks for a privilege most do not have.
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
        return true;
    if (errno == ENOENT && ::linkat(descriptor, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)
        return true;
    return Fail();
}

bool File::Close()
{
    if (descriptor < 0)
        return true;
    const int fd = descriptor;
    descriptor = -1;
    if (FileFaultDue(FileOp::Close, path)) {
        ::close(fd);
        return false;
    }
    return ::close(fd) == 0 || Fail();
}

std::string ProcessPrivatePath(const std::string& path)
{
    return path + "." + std::to_string(::getpid()) + ".new";
}

bool FileExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool DeleteFile(const std::string& path)
{
    if (FileFaultDue(FileOp::Delete, path) || SharingViolation(path))
        return false;
    return ::unlink(path.c_str()) == 0 || Fail();
}

bool DeleteFileFreeingLater(const std::string& path)
{
    // Below this a file is freed about as fast as a thread is started; the
    // 20 MB peak file of an hour's audio already kept an edit's user
    // waiting two milliseconds, and far longer on a busy machine.
    constexpr off_t LARGE_FILE_BYTES = off_t(4) << 20;
    if (FileFaultDue(FileOp::Delete, path) || SharingViolation(path))
        return false;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || info.st_size < LARGE_FILE_BYTES)
        return ::unlink(path.c_str()) == 0 || Fail();
    // While a descriptor stays open the unlink only drops the name; the
    // last close frees the pages and blocks, on a thread of its own.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (::unlink(path.c_str()) != 0) {
        const bool failed = Fail();
        if (descriptor >= 0)
            ::close(descriptor);
        return failed;
    }
    if (descriptor >= 0)
        std::thread([descriptor] { ::close(descriptor); }).detach();
    return true;
}

bool MoveFile(const std::string& from, const std::string& to)
{
    if (FileFaultDue(FileOp::Move, from) || SharingViolation(from) || SharingViolation(to))
        return false;
    return ::rename(from.c_str(), to.c_str()) == 0 || Fail();
}

bool CreateFolder(const std::string& path)
{
    if (FileFaultDue(FileOp::CreateFolder, path))
        return false;
    return ::mkdir(path.c_str(), 0755) == 0 || Fail();
}

bool RemoveFolder(const std::string& path)
{
    if (FileFaultDue(FileOp::RemoveFolder, path))
        return false;
    return ::rmdir(path.c_str()) == 0 || Fail();
}

bool FolderExists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ListFolder(const std::string& path, std::vector<std::string>* names)
{
    names->clear();
    DIR* folder = ::opendir(path.c_str());
    if (!folder)
        return Fail();
    while (const dirent* entry = ::readdir(folder))
        names->emplace_back(entry->d_name);
    ::closedir(folder);
    return true;
}

} // namespace platform
