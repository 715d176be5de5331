// WMAGetAttribute(path, 0, name, value) and WMASetAttribute(path, 0, name,
// value, 1): the attributes of a WMA file, texts in UTF-8. The constant
// arguments are accepted and not needed.
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "AsfHeader.h"
#include "Export.h"
#include "FinalTarget.h"
#include "RegularFile.h"
#include "ReplacementFile.h"
#include "WmaAttributes.h"

namespace {

// The file's header, read through a descriptor closed when it goes.
class OpenAsfFile {
public:
    explicit OpenAsfFile(const char* path) : descriptor(OpenRegularFile(path, O_RDONLY, &info))
    {
        valid = descriptor >= 0 && header.Read(descriptor, uint64_t(info.st_size));
    }
    ~OpenAsfFile()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    OpenAsfFile(const OpenAsfFile&) = delete;
    OpenAsfFile& operator=(const OpenAsfFile&) = delete;

    // Declared before descriptor because members are initialized in this order: info is zeroed,
    // then filled by the OpenRegularFile call. Swapped, the zeroing would wipe the status.
    struct stat info {};
    int descriptor;
    AsfHeader header;
    bool valid = false;
};

// The longest run of whole UTF-8 characters of `text` that fits `limit` bytes.
size_t WholeCharactersWithin(const std::string& text, size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    size_t end = limit;
    // text[end] is the first byte left out. While it is a continuation byte the cut lies inside a
    // character, so the cut moves back to that character's lead byte. With "abcé" (5 bytes) and a
    // limit of 4, text[4] is 0xA9, so end becomes 3 and "abc" remains.
    while (end > 0 && (uint8_t(text[end]) & 0xC0) == 0x80)
        --end;
    return end;
}

int Store(OpenAsfFile& file, const char* path)
{
    const uint64_t fileSize = uint64_t(file.info.st_size);
    const std::vector<uint8_t> header = file.header.Bytes(fileSize);
    if (header.empty())
        return WMA_ATTRIBUTE_FAILED;
    ReplacementFile replacement(FinalTarget(path), file.info, "wma-attributes");
    // The chain stops at the first failure, so Commit is reached only after the new header and the
    // old file's bytes from SizeInFile() on are written.
    const bool written = replacement.Write(header.data(), header.size()) &&
                         replacement.CopyFrom(file.descriptor, file.header.SizeInFile(), fileSize) &&
                         replacement.Commit();
    return written ? WMA_ATTRIBUTE_OK : WMA_ATTRIBUTE_FAILED;
}

} // namespace

OUTSIDE_EXPORT int WMAGetAttribute(const char* path, int, const char* name, char* value)
{
    if (value == nullptr)
        return WMA_ATTRIBUTE_FAILED;
    // Cleared before the other checks, so a call that fails on them leaves an empty string.
    value[0] = '\0';
    if (name == nullptr)
        return WMA_ATTRIBUTE_FAILED;
    OpenAsfFile file(path);
    if (!file.valid)
        return WMA_ATTRIBUTE_FAILED;
    const std::string text = file.header.Get(name);
    // One byte is kept back for the terminator; the caller's buffer must hold WMA_ATTRIBUTE_BUFFER
    // bytes.
    const size_t length = WholeCharactersWithin(text, WMA_ATTRIBUTE_BUFFER - 1);
    std::memcpy(value, text.data(), length);
    value[length] = '\0';
    return WMA_ATTRIBUTE_OK;
}

OUTSIDE_EXPORT int WMASetAttribute(const char* path, int, const char* name, const char* value, int)
{
    if (name == nullptr || value == nullptr)
        return WMA_ATTRIBUTE_FAILED;
    OpenAsfFile file(path);
    if (!file.valid)
        return WMA_ATTRIBUTE_FAILED;
    // An unchanged value succeeds without rewriting the file.
    if (file.header.Get(name) == value)
        return WMA_ATTRIBUTE_OK;
    if (!file.header.Set(name, value))
        return WMA_ATTRIBUTE_FAILED;
    return Store(file, path);
}
