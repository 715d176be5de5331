#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/EncodeTypes.h"
#include "platform/NewFileBeside.h"

namespace platform {

// The file an encoder writes: a new file beside the target (NewFileBeside),
// in the same folder, so the last step is a rename, never a copy across file
// systems. It replaces the target only once it is complete and flushed:
// through links, keeping permissions, owner and hard links.
// Until Commit succeeds the target stays as it was; a target not committed,
// or a program killed while it writes, leaves nothing beside it.
class EncoderTarget {
public:
    explicit EncoderTarget(std::string target);
    ~EncoderTarget();
    EncoderTarget(const EncoderTarget&) = delete;
    EncoderTarget& operator=(const EncoderTarget&) = delete;

    bool Open();
    bool Write(const void* buffer, size_t count);
    // For the headers an encoder can only fill in at the end.
    bool Seek(uint64_t offset);
    // Flushes the temp file to disk and renames it over the target.
    bool Commit();
    void Discard();

    const std::string& Target() const { return target; }

    // A Failed outcome with `message` and the last system error.
    static EncodeOutcome Failure(std::string message);

private:
    std::string target;
    NewFileBeside file;
};

} // namespace platform
