#pragma once

#include <mutex>
#include <set>

namespace platform {

// The device handles given out and not closed, so a stale or made-up
// handle is answered with WaveInvalidHandle instead of being followed.
class WaveHandles {
public:
    void Add(const void* handle);
    void Remove(const void* handle);
    bool Contains(const void* handle) const;

private:
    mutable std::mutex lock;
    std::set<const void*> open;
};

} // namespace platform
