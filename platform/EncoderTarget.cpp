#include "platform/EncoderTarget.h"

#include <cerrno>
#include <unistd.h>

#include "platform/FileReplacement.h"
#include "platform/LastError.h"

namespace platform {

// Beside the file the target's links lead to, so that the last step stays a
// rename on one file system.
EncoderTarget::EncoderTarget(std::string target)
    : target(std::move(target)), tempPath(ProcessPrivatePath(FinalLinkTarget(this->target)))
{
}

EncoderTarget::~EncoderTarget()
{
    Discard();
}

bool EncoderTarget::Open()
{
    file = File::Open(tempPath, FileAccess::Write, FileCreation::CreateAlways);
    made = file.IsOpen();
    return made;
}

bool EncoderTarget::Write(const void* buffer, size_t count)
{
    return file.Write(buffer, count);
}

bool EncoderTarget::Seek(uint64_t offset)
{
    if (::lseek(file.Descriptor(), off_t(offset), SEEK_SET) >= 0)
        return true;
    SetLastSystemError(errno);
    return false;
}

bool EncoderTarget::Commit()
{
    if (::fsync(file.Descriptor()) != 0) {
        SetLastSystemError(errno);
        return false;
    }
    if (!file.Close() || !ReplaceFileWith(tempPath, target))
        return false;
    made = false;
    return true;
}

void EncoderTarget::Discard()
{
    if (!made)
        return;
    const int error = GetLastSystemError();
    file.Close();
    DeleteFile(tempPath);
    // The reason the encode failed is what the user is to hear, not the clean-up's.
    SetLastSystemError(error);
    made = false;
}

EncodeOutcome EncoderTarget::Failure(std::string message)
{
    EncodeOutcome outcome;
    outcome.status = EncodeStatus::Failed;
    outcome.message = std::move(message);
    outcome.systemError = GetLastSystemError();
    return outcome;
}

} // namespace platform
