#include "platform/FileMapping.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <vector>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileFaults.h"
#include "platform/FileSharing.h"
#include "platform/LastError.h"

namespace platform {

struct ExclusiveFile {
    int descriptor = -1;
    FileId id;
    MapAccess access = MapAccess::Read;
    std::string path;
};

struct FileMapping {
    int descriptor = -1; // its own duplicate, so it outlives the file handle
    FileId id;
    MapAccess access = MapAccess::Read;
    uint64_t size = 0;
    std::string path;
};

namespace {

struct View {
    size_t size = 0;
    FileId id;
    std::string path;
};

std::mutex viewLock;
std::map<void*, View> views;

bool Fail(int error)
{
    SetLastSystemError(error);
    return false;
}

// Closes a descriptor the layer owns; the descriptor is gone either way.
bool CloseDescriptor(int descriptor, FileOp op, const std::string& path)
{
    const bool faulted = FileFaultDue(op, path);
    const bool closed = ::close(descriptor) == 0 || Fail(errno);
    return closed && !faulted;
}

bool FileLongEnough(int descriptor, uint64_t size)
{
    struct stat info;
    if (::fstat(descriptor, &info) != 0)
        return Fail(errno);
    return uint64_t(info.st_size) >= size || Fail(ENODATA);
}

bool ReserveBytes(int descriptor, uint64_t size)
{
    const int error = ::posix_fallocate(descriptor, 0, off_t(size));
    return error == 0 || Fail(error);
}

bool PrepareFile(int descriptor, MapAccess access, uint64_t size)
{
    if (size == 0)
        return true;
    return access == MapAccess::Read ? FileLongEnough(descriptor, size) : ReserveBytes(descriptor, size);
}

// Where the kernel will not copy between two files (other file systems,
// older kernels), the bytes go through a buffer instead.
bool KernelCopyRefused(int error)
{
    return error == EXDEV || error == ENOSYS || error == EOPNOTSUPP || error == EINVAL;
}

// A position in both files and the bytes still to copy between them.
struct CopyWalk {
    int from = -1;
    uint64_t fromAt = 0;
    int to = -1;
    uint64_t toAt = 0;
    uint64_t left = 0;

    void Advance(uint64_t bytes)
    {
        fromAt += bytes;
        toAt += bytes;
        left -= bytes;
    }
};

// Copies what the kernel takes; on a refusal `walk` stops where the
// refusal came and `refused` is set.
bool CopyByKernel(CopyWalk* walk, bool* refused)
{
    constexpr uint64_t MOST_PER_CALL = uint64_t(1) << 30;
    while (walk->left > 0) {
        off_t in = off_t(walk->fromAt);
        off_t out = off_t(walk->toAt);
        const ssize_t copied =
            ::copy_file_range(walk->from, &in, walk->to, &out, size_t(std::min(walk->left, MOST_PER_CALL)), 0);
        if (copied < 0 && errno == EINTR)
            continue;
        if (copied < 0 && KernelCopyRefused(errno)) {
            *refused = true;
            return true;
        }
        if (copied <= 0)
            return Fail(copied < 0 ? errno : ENODATA);
        walk->Advance(uint64_t(copied));
    }
    return true;
}

// Repeats `move(done)`, which reads or writes the bytes from `done` on and
// returns how many it moved, until all `length` have gone; a call that moves
// nothing fails with `shortError`.
template <typename Move>
bool MoveAll(uint64_t length, int shortError, Move move)
{
    for (uint64_t done = 0; done < length;) {
        const ssize_t moved = move(done);
        if (moved < 0 && errno == EINTR)
            continue;
        if (moved <= 0)
            return Fail(moved < 0 ? errno : shortError);
        done += uint64_t(moved);
    }
    return true;
}

bool WriteAll(int descriptor, uint64_t offset, const uint8_t* bytes, uint64_t length)
{
    return MoveAll(length, EIO, [&](uint64_t done) {
        return ::pwrite(descriptor, bytes + done, size_t(length - done), off_t(offset + done));
    });
}

bool ReadAll(int descriptor, uint64_t offset, uint8_t* bytes, uint64_t length)
{
    return MoveAll(length, ENODATA, [&](uint64_t done) {
        return ::pread(descriptor, bytes + done, size_t(length - done), off_t(offset + done));
    });
}

constexpr uint64_t PAGE_BYTES = 4096;
// Each write of a block has the system find that much free memory in one
// run for the destination's cache. Once the memory freed by earlier files
// has been handed back to the machine that hosts this one, a run of a
// megabyte cost it five times what four runs of a quarter did: a cut of a
// tenth of an hour took a second instead of a fifth of one.
constexpr uint64_t BLOCK_BYTES = uint64_t(1) << 18;

// Kept for the thread: a fresh buffer each call would be faulted in and
// zeroed page by page before every copy.
std::vector<uint8_t>& CopyBuffer()
{
    thread_local std::vector<uint8_t> buffer(BLOCK_BYTES);
    return buffer;
}

// Blocks end on the destination's block boundaries, so every write but the
// first and the last fills whole pages.
size_t NextBlock(const CopyWalk& walk)
{
    return size_t(std::min(walk.left, BLOCK_BYTES - walk.toAt % BLOCK_BYTES));
}

bool CopyByBlocks(CopyWalk* walk)
{
    std::vector<uint8_t>& block = CopyBuffer();
    while (walk->left > 0) {
        const ssize_t got = ::pread(walk->from, block.data(), NextBlock(*walk), off_t(walk->fromAt));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return Fail(got < 0 ? errno : ENODATA);
        if (!WriteAll(walk->to, walk->toAt, block.data(), uint64_t(got)))
            return false;
        walk->Advance(uint64_t(got));
    }
    return true;
}

} // namespace

FileHandle OpenExclusiveFile(const std::string& path, MapAccess access)
{
    if (FileFaultDue(FileOp::Open, path) || SharingViolation(path))
        return nullptr;
    const int flags = access == MapAccess::Read ? O_RDONLY : O_RDWR | O_CREAT | O_TRUNC;
    const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        Fail(errno);
        return nullptr;
    }
    FileId id;
    if (!HoldFile(descriptor, &id)) {
        ::close(descriptor);
        return nullptr;
    }
    return new ExclusiveFile{descriptor, id, access, path};
}

bool CloseExclusiveFile(FileHandle file)
{
    if (!file)
        return Fail(EBADF);
    ReleaseFile(file->id);
    const bool closed = CloseDescriptor(file->descriptor, FileOp::Close, file->path);
    delete file;
    return closed;
}

bool ReadExclusiveFile(FileHandle file, uint64_t offset, void* data, uint64_t length)
{
    if (!file)
        return Fail(EBADF);
    if (FileFaultDue(FileOp::Read, file->path))
        return false;
    return ReadAll(file->descriptor, offset, static_cast<uint8_t*>(data), length);
}

bool WriteExclusiveFile(FileHandle file, uint64_t offset, const void* data, uint64_t length)
{
    if (!file || file->access != MapAccess::Write)
        return Fail(EBADF);
    if (FileFaultDue(FileOp::Write, file->path))
        return false;
    return WriteAll(file->descriptor, offset, static_cast<const uint8_t*>(data), length);
}

// The kernel hands a file's cached pages over whole, so it copies fastest
// between offsets a whole number of pages apart. At any other shift each
// page lands across two in the destination, and the partial writes (each
// new page zeroed first) cost it more than one pass through a buffer.
bool CopiesInKernel(uint64_t offset, uint64_t sourceOffset)
{
    return (offset - sourceOffset) % PAGE_BYTES == 0;
}

bool CopyExclusiveFile(FileHandle destination, uint64_t offset, FileHandle source, uint64_t sourceOffset,
                       uint64_t length)
{
    if (!destination || !source || destination->access != MapAccess::Write)
        return Fail(EBADF);
    if (FileFaultDue(FileOp::Write, destination->path))
        return false;
    CopyWalk walk{source->descriptor, sourceOffset, destination->descriptor, offset, length};
    if (!CopiesInKernel(offset, sourceOffset))
        return CopyByBlocks(&walk);
    bool refused = false;
    if (!CopyByKernel(&walk, &refused))
        return false;
    return !refused || CopyByBlocks(&walk);
}

MappingHandle CreateFileMapping(FileHandle file, MapAccess access, uint64_t size)
{
    if (!file) {
        Fail(EBADF);
        return nullptr;
    }
    if (FileFaultDue(FileOp::Map, file->path))
        return nullptr;
    if (access == MapAccess::Write && file->access == MapAccess::Read) {
        Fail(EACCES);
        return nullptr;
    }
    if (!PrepareFile(file->descriptor, access, size))
        return nullptr;
    const int descriptor = ::fcntl(file->descriptor, F_DUPFD_CLOEXEC, 0);
    if (descriptor < 0) {
        Fail(errno);
        return nullptr;
    }
    HoldFile(file->id);
    return new FileMapping{descriptor, file->id, access, size, file->path};
}

bool CloseFileMapping(MappingHandle mapping)
{
    if (!mapping)
        return Fail(EBADF);
    ReleaseFile(mapping->id);
    const bool closed = CloseDescriptor(mapping->descriptor, FileOp::CloseMapping, mapping->path);
    delete mapping;
    return closed;
}

bool MapViewOfFile(MappingHandle mapping, void** view)
{
    *view = nullptr;
    if (!mapping)
        return Fail(EBADF);
    if (FileFaultDue(FileOp::MapView, mapping->path))
        return false;
    if (mapping->size == 0)
        return true;
    const int protection = mapping->access == MapAccess::Read ? PROT_READ : PROT_READ | PROT_WRITE;
    void* base = ::mmap(nullptr, size_t(mapping->size), protection, MAP_SHARED, mapping->descriptor, 0);
    if (base == MAP_FAILED)
        return Fail(errno);
    HoldFile(mapping->id);
    std::lock_guard<std::mutex> guard(viewLock);
    views[base] = View{size_t(mapping->size), mapping->id, mapping->path};
    *view = base;
    return true;
}

bool UnmapViewOfFile(void* view)
{
    if (!view)
        return true;
    std::lock_guard<std::mutex> guard(viewLock);
    const auto found = views.find(view);
    if (found == views.end())
        return Fail(EINVAL);
    if (FileFaultDue(FileOp::Unmap, found->second.path))
        return false;
    if (::munmap(view, found->second.size) != 0)
        return Fail(errno);
    ReleaseFile(found->second.id);
    views.erase(found);
    return true;
}

} // namespace platform
