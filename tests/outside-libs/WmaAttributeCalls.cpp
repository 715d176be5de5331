/*
 * Finds the two attribute functions in the library by name and wraps them in calls on strings.
 * Neither wrapper tests its pointer, so a caller must see Loaded() return true before using Get or
 * Set.
 */
#include "WmaAttributeCalls.h"

#include <cstring>
#include <memory>

WmaAttributeCalls::WmaAttributeCalls() : library("Gristlet.dll")
{
    get = library.ExportAs<WMAGetAttributeFunction>("WMAGetAttribute");
    set = library.ExportAs<WMASetAttributeFunction>("WMASetAttribute");
}

AttributeRead WmaAttributeCalls::Get(const std::string& path, const std::string& name) const
{
    const auto buffer = std::make_unique<char[]>(WMA_ATTRIBUTE_BUFFER);
    // Filled with a non-zero byte, so a zero found afterwards was written by the call.
    std::memset(buffer.get(), 'x', WMA_ATTRIBUTE_BUFFER);
    AttributeRead read;
    read.result = get(path.c_str(), 0, name.c_str(), buffer.get());
    const void* zero = std::memchr(buffer.get(), 0, WMA_ATTRIBUTE_BUFFER);
    read.terminated = zero != nullptr;
    // Without a zero in the buffer, building the string would read past its end.
    if (read.terminated)
        read.value = buffer.get();
    return read;
}

int WmaAttributeCalls::Set(const std::string& path, const std::string& name, const std::string& value) const
{
    return set(path.c_str(), 0, name.c_str(), value.c_str(), 1);
}
