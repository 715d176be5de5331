#pragma once

#include <cstdint>

namespace platform::testing {

// Lets the process write files up to `bytes` long for a scope: a write
// past that fails (EFBIG) as on a full disk, whoever runs the test, root
// included, where an unwritable folder would not stop it. The signal such
// a write raises is ignored meanwhile, so the write reports the failure.
class FileSizeLimit {
public:
    explicit FileSizeLimit(uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    uint64_t previous;
    void (*previousHandler)(int);
};

} // namespace platform::testing
