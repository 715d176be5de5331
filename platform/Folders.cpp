/*
 * Works out the program's folders from the environment, falling back to the executable's own
 * location or "/tmp". A variable set to an empty value counts as unset.
 */
#include "platform/Folders.h"

#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace platform {

namespace {

std::string FromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string WithoutTrailingSlash(std::string path)
{
    // A lone "/" is kept, while "/data//" becomes "/data".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

std::string ExecutableFolder()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    // readlink adds no terminating zero, so the length marks the end.
    std::string exe(path, size_t(length));
    const size_t slash = exe.rfind('/');
    // "/opt/app/run" gives "/opt/app"; an executable directly in the root gives "/" instead of an
    // empty string.
    return slash == 0 ? "/" : exe.substr(0, slash);
}

std::string ProgramFolder()
{
    const std::string chosen = FromEnvironment("WENDMOOR_PROGRAM_DIR");
    return chosen.empty() ? ExecutableFolder() : WithoutTrailingSlash(chosen);
}

std::string SystemTempFolder()
{
    for (const char* name : {"WENDMOOR_TEMP_DIR", "TMPDIR"}) {
        const std::string chosen = FromEnvironment(name);
        if (!chosen.empty())
            return WithoutTrailingSlash(chosen);
    }
    return "/tmp";
}

} // namespace platform
