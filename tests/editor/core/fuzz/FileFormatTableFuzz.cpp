// Random bytes as a path: the lookup looks only at the end of the file name,
// agrees with the format code, and the save list always names every format
// once with the path's own first.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FileFormatTable.h"
#include "FuzzCheck.h"
#include "Generic.h"
#include "SlowCallCheck.h"

namespace {

std::string SaveEntry(const FileFormat& format)
{
    return std::string(format.typeName) + " (*." + format.extensions[0] + ")|";
}

void CheckPath(const std::string& path)
{
    const FileFormat* found = nullptr;
    std::string filter;
    {
        SlowCallCheck check("FileFormatTable");
        found = FileFormatTable::Find(path);
        filter = FileFormatTable::SaveFilter(path);
    }
    const size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const bool hasExtension = name.size() >= 4 && name[name.size() - 4] == '.';
    Check((found != nullptr) == hasExtension, "a format exactly for a name with a three-letter extension");
    Check(&FileFormatTable::ForPath(path) == (found ? found : &FileFormatTable::ForPath("")),
          "raw PCM for a name without one");
    const FileFormat& first = found ? *found : FileFormatTable::All()[0];
    Check(filter.rfind(SaveEntry(first), 0) == 0, "the own format first");
    for (const FileFormat& format : FileFormatTable::All()) {
        const size_t at = filter.find(SaveEntry(format));
        Check(at != std::string::npos && filter.find(SaveEntry(format), at + 1) == std::string::npos,
              "every format once");
    }
    const std::string cut = path.substr(0, path.find('\0'));
    char code[8];
    std::memset(code, '?', sizeof code);
    GetFormatCode(cut.c_str(), code);
    Check(code[4] == '?' && std::memchr(code, '\0', 4) != nullptr, "the code fits its four bytes");
    const FileFormat* cutFound = FileFormatTable::Find(cut);
    Check(std::strcmp(code, cutFound ? cutFound->code : "") == 0, "the code is the table's");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Mostly paths that end near a format's name, so the matching is fuzzed
    // and not only the refusals.
    std::string path(reinterpret_cast<const char*>(data), size);
    CheckPath(path);
    if (size > 0) {
        const FileFormat& format = FileFormatTable::All()[data[0] % FileFormatTable::All().size()];
        std::string named = path + "." + format.extensions[0];
        for (size_t i = 0; i < 3 && i + 1 < size; ++i)
            if (data[i + 1] & 1)
                named[named.size() - 1 - i] ^= 0x20;
        CheckPath(named);
    }
    return 0;
}
