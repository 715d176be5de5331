#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

enum class FileAccess { Read, Write, ReadWrite };

// OpenExisting fails on a missing file; CreateAlways creates or truncates.
enum class FileCreation { OpenExisting, CreateAlways };

// An open file. Every failing call returns false and leaves the system
// error in the calling thread's last error. Closed on destruction.
// Opening, deleting or renaming a file held for mapping fails with EBUSY
// (FileSharing.h).
class File {
public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    static File Open(const std::string& path, FileAccess access, FileCreation creation);
    // A new file, open for reading and writing, that has no name in
    // `folder` until LinkAs gives it one: should the program die first, the
    // system takes it away and nothing is left to see. `path` is what the
    // file is called meanwhile, in faults and messages. Fails (EOPNOTSUPP,
    // EISDIR or EINVAL) where the folder's file system cannot make one.
    static File OpenUnnamed(const std::string& folder, const std::string& path);

    bool IsOpen() const { return descriptor >= 0; }
    int Descriptor() const { return descriptor; }
    const std::string& Path() const { return path; }

    // Reads up to `count` bytes; `got` receives how many arrived (fewer only at the end).
    bool Read(void* buffer, size_t count, size_t* got);
    bool Write(const void* buffer, size_t count);
    // Writes at `offset`, leaving the position where it was; several threads
    // may write one file at once, each to its own bytes.
    bool WriteAt(uint64_t offset, const void* buffer, size_t count);
    // Cuts the file, or extends it with zeros, to `size` bytes.
    bool Truncate(uint64_t size);
    bool Size(uint64_t* size) const;
    // Moves the read and write position to `offset` bytes from the start.
    bool Seek(uint64_t offset);
    // False for a folder, pipe, socket or device opened by this name.
    bool IsRegular() const;
    // Waits until the file's data is on the disk.
    bool Sync();
    // Gives a file from OpenUnnamed the name `name`, in the folder it was
    // made in; fails when the name is taken.
    bool LinkAs(const std::string& name);
    bool Close();

private:
    int descriptor = -1;
    std::string path;
};

bool FileExists(const std::string& path);
// A name beside `path` that only this process uses: where a new copy of
// the file is written before it replaces the file, so two copies of the
// program writing at once never share one.
std::string ProcessPrivatePath(const std::string& path);
bool DeleteFile(const std::string& path);
// Deletes the name at once, as DeleteFile does; a large file's data is
// freed on a background thread: dropping the cached pages and the blocks
// of hundreds of megabytes takes a good part of the time of copying them.
bool DeleteFileFreeingLater(const std::string& path);
// Renames over an existing target.
bool MoveFile(const std::string& from, const std::string& to);
bool CreateFolder(const std::string& path);
bool RemoveFolder(const std::string& path);
bool FolderExists(const std::string& path);
// The names in a folder, "." and ".." included, as the system lists them.
bool ListFolder(const std::string& path, std::vector<std::string>* names);

} // namespace platform
