/*
 * Keeps a locked set of pointer values and compares them without following them, so a handle
 * already deleted can be looked up.
 */
#include "platform/WaveHandles.h"

namespace platform {

void WaveHandles::Add(const void* handle)
{
    std::lock_guard<std::mutex> guard(lock);
    open.insert(handle);
}

void WaveHandles::Remove(const void* handle)
{
    std::lock_guard<std::mutex> guard(lock);
    open.erase(handle);
}

bool WaveHandles::Contains(const void* handle) const
{
    std::lock_guard<std::mutex> guard(lock);
    return handle && open.count(handle) != 0;
}

} // namespace platform
