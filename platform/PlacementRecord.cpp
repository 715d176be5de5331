#include "platform/PlacementRecord.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <regex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/File.h"
#include "platform/FileReplacement.h"
#include "platform/FileSync.h"
#include "platform/LastError.h"

namespace platform {

namespace {

constexpr const char* kPartial = ".partial";
constexpr const char* kWhole = ".whole";

std::mutex folderLock;
std::string recordFolder;
std::atomic<unsigned> nextRecord{0};

// The target's identity: a file put in its place since the record was
// written is another file, and not the one the save was for.
std::string Identity(const std::string& target)
{
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0)
        return {};
    return std::to_string(info.st_dev) + " " + std::to_string(info.st_ino);
}

bool WriteRecordFile(const std::string& path, const std::string& text, bool onDisk)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    if (onDisk)
        written = written && ::fsync(fd) == 0;
    ::close(fd);
    if (!written)
        ::unlink(path.c_str());
    return written;
}

struct Recorded {
    std::string beside;
    std::string target;
    std::string identity;
};

bool ReadRecord(const std::string& path, Recorded* record)
{
    File file = File::Open(path, FileAccess::Read, FileCreation::OpenExisting);
    std::vector<char> text(3 * 4096 + 64);
    size_t got = 0;
    if (!file.IsOpen() || !file.Read(text.data(), text.size(), &got))
        return false;
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < got; ++i) {
        if (text[i] == '\0')
            fields.emplace_back();
        else
            fields.back() += text[i];
    }
    if (fields.size() != 3 || fields[0].empty() || fields[1].empty())
        return false;
    *record = {fields[0], fields[1], fields[2]};
    return true;
}

// A whole file beside its target takes the target's place, unless the
// target has since become another file: then it stays as it is, a hidden
// but whole version the user may still want.
bool Settle(const Recorded& record, bool whole)
{
    struct stat beside {};
    if (::lstat(record.beside.c_str(), &beside) != 0)
        return errno == ENOENT;
    if (!S_ISREG(beside.st_mode))
        return true;
    if (!whole)
        return DeleteFile(record.beside);
    if (Identity(record.target) != record.identity)
        return true;
    return PlaceFileBeside(record.beside, record.target);
}

} // namespace

void SetPlacementRecordFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> guard(folderLock);
    recordFolder = folder;
}

std::string PlacementRecordFolder()
{
    std::lock_guard<std::mutex> guard(folderLock);
    return recordFolder;
}

PlacementRecord::~PlacementRecord()
{
    // A record left when its owner goes is dropped with it: only a run that
    // dies leaves one for the next start.
    Drop();
}

bool PlacementRecord::Write(Kind kind, const std::string& beside, const std::string& target)
{
    const std::string folder = PlacementRecordFolder();
    if (folder.empty())
        return true;
    const bool whole = kind == Kind::Whole;
    const std::string text = beside + '\0' + target + '\0' + (whole ? Identity(target) : std::string());
    // The earlier record goes only once the new one is there, so that the
    // file beside is recorded at every instant.
    const std::string previous = path;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string name = folder + "/placing_" + std::to_string(::getpid()) + "_" +
                                 std::to_string(nextRecord++) + (whole ? kWhole : kPartial);
        if (WriteRecordFile(name, text, whole)) {
            if (whole)
                FlushFolderOf(name);
            if (!previous.empty())
                ::unlink(previous.c_str());
            path = name;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    SetLastSystemError(errno);
    return false;
}

void PlacementRecord::Drop()
{
    if (!path.empty())
        ::unlink(path.c_str());
    path.clear();
}

bool IsPlacementRecordName(const std::string& name)
{
    static const std::regex scheme("placing_[0-9]+_[0-9]+\\.(partial|whole)");
    return std::regex_match(name, scheme);
}

bool ResumePlacements(const std::string& folder)
{
    std::vector<std::string> names;
    if (!ListFolder(folder, &names))
        return false;
    bool settled = true;
    for (const std::string& name : names) {
        if (!IsPlacementRecordName(name))
            continue;
        const std::string path = folder + "/" + name;
        Recorded record;
        const bool whole = name.size() > 6 && name.compare(name.size() - 6, 6, kWhole) == 0;
        if (!ReadRecord(path, &record) || Settle(record, whole))
            ::unlink(path.c_str());
        else
            settled = false;
    }
    return settled;
}

} // namespace platform
