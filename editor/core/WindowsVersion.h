#pragma once

#include "platform/OsVersion.h"

// The version code the failure report names in its mail subject:
// 950, 980, 999 (the Windows 95 family), 1351, 1400, 2000, 2010 (NT),
// 800 for anything else or when the system cannot say.
int GetWindowsVersionCode();
int WindowsVersionCode(bool queried, const platform::OsVersionInfo& info);

// "Windows 98", "Windows ME", "Windows 2000", "Windows XP", or "" for other codes.
const char* WindowsVersionName(int code);
