// Random bytes as a link target and a program folder: pages and mail
// addresses pass unchanged, and any other target becomes a file URL whose
// path holds only plain characters and decodes to the document's path.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzCheck.h"
#include "Generic.h"
#include "SlowCallCheck.h"

namespace {

// Lower-case a to f give -1 like any other non-digit, so the check in Decoded turns down an escape
// such as "%2f" and takes "%2F".
int HexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

// Undoes the percent escapes, so the path can be compared byte for byte: "%2F" gives 2 * 16 + 15 =
// 47, the slash.
std::string Decoded(const std::string& encoded)
{
    std::string decoded;
    for (size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] != '%') {
            decoded += encoded[i];
            continue;
        }
        Check(i + 2 < encoded.size(), "a whole escape");
        const int high = HexValue(encoded[i + 1]);
        const int low = HexValue(encoded[i + 2]);
        Check(high >= 0 && low >= 0, "escapes of two capital hex digits");
        decoded += char(high * 16 + low);
        i += 2;
    }
    return decoded;
}

// The percent sign passes here as the start of an escape; Decoded checks the two digits after it.
bool Plain(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~' || c == '/' || c == '%';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // Bytes before the first newline name the folder, the rest the target: "ab\nc d" gives "/ab"
    // and "c d". Without a newline the folder is "/" and the whole input is the target.
    const size_t split = bytes.find('\n');
    std::string folder = "/" + bytes.substr(0, split == std::string::npos ? 0 : split);
    folder = folder.substr(0, folder.find('\0')).substr(0, 200);
    std::string target = split == std::string::npos ? bytes : bytes.substr(split + 1);
    // c_str() hands over the text up to the first zero byte, so the target is cut there too, or
    // the comparison at the end would expect more than was passed.
    target = target.substr(0, target.find('\0'));
    setenv("WENDMOOR_PROGRAM_DIR", folder.c_str(), 1);
    std::string address;
    {
        SlowCallCheck check("LinkAddress");
        address = LinkAddress(target.c_str());
    }
    // The first four letters decide, so "mailbox.txt" also has to pass unchanged.
    if (target.rfind("http", 0) == 0 || target.rfind("mail", 0) == 0) {
        Check(address == target, "pages and mail addresses unchanged");
        return 0;
    }
    Check(address.rfind("file://", 0) == 0, "a file URL");
    const std::string path = address.substr(7);
    for (char c : path)
        Check(Plain(c), "only plain characters in the path");
    char programFolder[MAX_PATH_CHARS];
    GetProgramFolder(programFolder);
    std::string expected = programFolder;
    // Exactly one slash joins folder and target: "/" stays as it is, "/ab" becomes "/ab/". The
    // empty test comes first because back() needs a character.
    if (expected.empty() || expected.back() != '/')
        expected += '/';
    Check(Decoded(path) == expected + target, "the path decodes to the document's");
    return 0;
}
