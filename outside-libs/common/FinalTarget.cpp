#include "FinalTarget.h"

#include <cstdlib>
#include <memory>

std::string FinalTarget(const char* path)
{
    if (path == nullptr)
        return {};
    // No fixed buffer: a chain may end at a path longer than PATH_MAX.
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path, nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}
