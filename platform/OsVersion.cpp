/*
 * Reports the running kernel's major and minor version, read from the release text that uname
 * gives.
 */
#include "platform/OsVersion.h"

#include <sys/utsname.h>

#include <cstdio>

namespace platform {

bool GetVersionEx(OsVersionInfo* info)
{
    utsname name{};
    if (!info || uname(&name) != 0)
        return false;
    info->platformId = 0;
    // Zeroed first, since sscanf leaves a number it cannot match untouched; a release of "6.8.0"
    // gives 6 and 8.
    info->majorVersion = 0;
    info->minorVersion = 0;
    std::sscanf(name.release, "%d.%d", &info->majorVersion, &info->minorVersion);
    return true;
}

} // namespace platform
