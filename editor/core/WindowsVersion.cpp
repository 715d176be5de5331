/*
 * Boils the platform id and version numbers the system reports down to one code, and maps some
 * codes back to a display name. The mapping is kept apart from the query, so it can be run on any
 * numbers.
 */
#include "WindowsVersion.h"

namespace {

int Windows95FamilyCode(int minor)
{
    switch (minor) {
    case 0: return 950;
    case 10: return 980;
    case 90: return 999;
    default: return 800;
    }
}

int NtFamilyCode(int major, int minor)
{
    switch (major) {
    case 3: return 1351;
    case 4: return 1400;
    // 5.0 gives 2000 and every other 5.x gives 2010, so 5.2 is not told apart from 5.1.
    case 5: return minor == 0 ? 2000 : 2010;
    default: return 800;
    }
}

} // namespace

int WindowsVersionCode(bool queried, const platform::OsVersionInfo& info)
{
    if (!queried)
        return 800;
    if (info.platformId == 1)
        return Windows95FamilyCode(info.minorVersion);
    if (info.platformId == 2)
        return NtFamilyCode(info.majorVersion, info.minorVersion);
    return 800;
}

int GetWindowsVersionCode()
{
    platform::OsVersionInfo info;
    const bool queried = platform::GetVersionEx(&info);
    return WindowsVersionCode(queried, info);
}

const char* WindowsVersionName(int code)
{
    switch (code) {
    case 980: return "Windows 98";
    case 999: return "Windows ME";
    case 2000: return "Windows 2000";
    case 2010: return "Windows XP";
    default: return "";
    }
}
