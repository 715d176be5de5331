#pragma once

namespace platform {

// Which system the program runs on, in the terms of the version query the
// editor's failure report was written against: platform 1 is the Windows
// 95 family, 2 the NT family; this system is neither (0), with the
// kernel's major and minor version.
struct OsVersionInfo {
    int platformId = 0;
    int majorVersion = 0;
    int minorVersion = 0;
};

// False when the system cannot say.
bool GetVersionEx(OsVersionInfo* info);

} // namespace platform
