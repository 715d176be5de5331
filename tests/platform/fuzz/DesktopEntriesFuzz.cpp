// Random bytes as a mimeapps.list and a .desktop file: the default entry
// is one name without ';', and a program's argument list holds the address
// as one whole argument.
#include <algorithm>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "SlowCallCheck.h"
#include "platform/DesktopEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string address = "http://x.invalid/a b\"c";
    std::string entry;
    std::vector<std::string> arguments;
    {
        SlowCallCheck check("DesktopEntries");
        entry = platform::DesktopEntries::DefaultEntry("[Default Applications]\n" + bytes, "text/html");
        arguments = platform::DesktopEntries::ExecArguments("[Desktop Entry]\nExec=" + bytes, address);
    }
    Check(entry.find(';') == std::string::npos && entry.find('\n') == std::string::npos, "one entry name");
    if (!arguments.empty()) {
        Check(std::count(arguments.begin(), arguments.end(), address) >= 1, "the address whole");
        Check(arguments.front() != address, "a program before the address");
    }
    return 0;
}
