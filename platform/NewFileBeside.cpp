#include "platform/NewFileBeside.h"

#include <atomic>
#include <cerrno>
#include <unistd.h>

#include "platform/FileReplacement.h"
#include "platform/LastError.h"

namespace platform {

namespace {

// Room for the rest of the hidden name within the system's 255 bytes.
constexpr size_t LONGEST_NAME_KEPT = 200;

std::atomic<unsigned> nextName{0};

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The target's name, cut where a character starts if it is too long.
std::string KeptName(const std::string& path)
{
    std::string name = path.substr(path.rfind('/') + 1);
    if (name.size() > LONGEST_NAME_KEPT) {
        size_t end = LONGEST_NAME_KEPT;
        while (end > 0 && (uint8_t(name[end]) & 0xC0) == 0x80)
            --end;
        name.resize(end);
    }
    return name;
}

std::string HiddenNameBeside(const std::string& target)
{
    return FolderOf(target) + "/." + KeptName(target) + ".wendmoor-" + std::to_string(::getpid()) + "-" +
           std::to_string(nextName++);
}

bool IsUnsupported(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

} // namespace

std::string NewFileBeside::LibraryCopyPath(const std::string& target)
{
    return FolderOf(target) + "/." + KeptName(target) + ".wendmoor-" + std::to_string(::getpid()) + "-whole";
}

NewFileBeside::NewFileBeside(const std::string& target)
    : target(FinalLinkTarget(target)), hidden(HiddenNameBeside(this->target))
{
}

NewFileBeside::~NewFileBeside()
{
    Discard();
}

bool NewFileBeside::Open()
{
    Discard();
    file = File::OpenUnnamed(FolderOf(target), hidden);
    if (file.IsOpen() || !IsUnsupported(GetLastSystemError()))
        return file.IsOpen();
    if (!record.Write(PlacementRecord::Kind::Partial, hidden, target))
        return false;
    file = File::Open(hidden, FileAccess::ReadWrite, FileCreation::CreateAlways);
    named = file.IsOpen();
    if (!named)
        record.Drop();
    return named;
}

bool NewFileBeside::Commit()
{
    if (!file.IsOpen())
        return false;
    const bool severalLinks = HardLinkCount(target) > 1;
    if (!severalLinks && !TakeFileAttributes(file.Descriptor(), target))
        return false;
    if (!file.Sync() || !record.Write(PlacementRecord::Kind::Whole, hidden, target))
        return false;
    if (!named && !file.LinkAs(hidden))
        return false;
    named = true;
    if (!file.Close())
        return false;
    bool touched = false;
    if (PlaceFileBeside(hidden, target, &touched)) {
        named = false;
        record.Drop();
        return true;
    }
    if (touched) {
        // The target is torn and the whole new file beside it is recorded:
        // it stays for the next start to finish the save.
        named = false;
        record.Keep();
    }
    return false;
}

void NewFileBeside::Discard()
{
    const int error = GetLastSystemError();
    file.Close();
    if (named)
        DeleteFile(hidden);
    named = false;
    record.Drop();
    // The reason a save failed is what the user is to hear, not the clean-up's.
    SetLastSystemError(error);
}

} // namespace platform
