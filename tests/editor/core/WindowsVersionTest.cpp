/*
 * Compares a table of platform ids and version numbers with the code and the name worked out from
 * them.
 */
#include <gtest/gtest.h>

#include <string>

#include "WindowsVersion.h"

TEST(WindowsVersion, CodesAndNamesOfEachSystem)
{
    // The code 800 stands for a failed query, even with the numbers of 5.0, and for versions
    // outside the known ones, such as 4.20 or 6.0. A known code may still have no name: 950 and
    // 1400 give empty text.
    const struct {
        bool queried;
        int platformId, major, minor;
        int code;
        const char* name;
    } cases[] = {
        {true, 1, 4, 0, 950, ""},          {true, 1, 4, 10, 980, "Windows 98"}, {true, 1, 4, 90, 999, "Windows ME"},
        {true, 1, 4, 20, 800, ""},         {true, 2, 3, 51, 1351, ""},         {true, 2, 4, 0, 1400, ""},
        {true, 2, 5, 0, 2000, "Windows 2000"}, {true, 2, 5, 1, 2010, "Windows XP"}, {true, 2, 5, 2, 2010, "Windows XP"},
        {true, 2, 6, 0, 800, ""},          {true, 2, 10, 0, 800, ""},          {true, 0, 6, 1, 800, ""},
        {false, 2, 5, 0, 800, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.platformId << " " << c.major << "." << c.minor);
        const int code = WindowsVersionCode(c.queried, {c.platformId, c.major, c.minor});
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(std::string(WindowsVersionName(code)), c.name);
    }
    // This system is none of the Windows families.
    EXPECT_EQ(GetWindowsVersionCode(), 800);
}
