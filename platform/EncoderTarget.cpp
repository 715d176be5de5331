/*
 * Passes an encoder's writes and seeks to a new file that replaces the target on commit, and packs
 * failures into an outcome.
 */
#include "platform/EncoderTarget.h"

#include "platform/LastError.h"

namespace platform {

// The file is built from the member because the parameter is already moved from; target must stay
// declared before file.
EncoderTarget::EncoderTarget(std::string target) : target(std::move(target)), file(this->target)
{
}

EncoderTarget::~EncoderTarget() = default;

bool EncoderTarget::Open()
{
    return file.Open();
}

bool EncoderTarget::Write(const void* buffer, size_t count)
{
    return file.Contents().Write(buffer, count);
}

bool EncoderTarget::Seek(uint64_t offset)
{
    return file.Contents().Seek(offset);
}

bool EncoderTarget::Commit()
{
    return file.Commit();
}

void EncoderTarget::Discard()
{
    file.Discard();
}

EncodeOutcome EncoderTarget::Failure(std::string message)
{
    EncodeOutcome outcome;
    outcome.status = EncodeStatus::Failed;
    outcome.message = std::move(message);
    // Call this before another file operation can replace the last error.
    outcome.systemError = GetLastSystemError();
    return outcome;
}

} // namespace platform
