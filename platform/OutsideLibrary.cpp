/*
 * Maps a Windows-style library name to a shared object in the program folder, loads it and looks
 * up its exports. After construction from a name, either the handle is set or the error text says
 * why not. The handle has a single owner: a move takes it and leaves null behind, so each loaded
 * library is closed once.
 */
#include "platform/OutsideLibrary.h"

#include <dlfcn.h>
#include <strings.h>
#include <utility>

#include "platform/Folders.h"

namespace platform {

namespace {

// The program names its libraries as Windows does; here they are shared
// objects of the same base name.
std::string SharedObjectName(const std::string& fileName)
{
    // The ending is compared without regard to case: "Drovask.DLL" has 11 characters, so the dot
    // is at 7 and the result is "Drovask.so". Names with another ending stay as they are.
    const size_t dot = fileName.size() >= 4 ? fileName.size() - 4 : std::string::npos;
    if (dot != std::string::npos && strcasecmp(fileName.c_str() + dot, ".dll") == 0)
        return fileName.substr(0, dot) + ".so";
    return fileName;
}

bool IsBareFileName(const std::string& name)
{
    // An embedded NUL is refused because dlopen gets a C string and would see a shorter path than
    // the one checked here.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

} // namespace

std::string OutsideLibraryPath(const std::string& fileName)
{
    if (!IsBareFileName(fileName))
        return std::string();
    const std::string folder = ProgramFolder();
    // A relative folder would make the result depend on the working folder.
    if (folder.empty() || folder.front() != '/')
        return std::string();
    // The root folder already is a slash, so it is dropped to avoid a path starting with two.
    return (folder == "/" ? std::string() : folder) + "/" + SharedObjectName(fileName);
}

OutsideLibrary::OutsideLibrary(const std::string& fileName) : path(OutsideLibraryPath(fileName))
{
    if (path.empty()) {
        error = "not a file name in the program folder: " + fileName;
        return;
    }
    // The path holds a slash, so the loader takes it as it is and searches nothing.
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // Reading dlerror also resets it, so the text is fetched once and kept.
        const char* text = dlerror();
        error = text ? text : "cannot load " + path;
    }
}

OutsideLibrary::~OutsideLibrary()
{
    Unload();
}

OutsideLibrary::OutsideLibrary(OutsideLibrary&& other) noexcept
    : handle(std::exchange(other.handle, nullptr)), path(std::move(other.path)), error(std::move(other.error))
{
}

OutsideLibrary& OutsideLibrary::operator=(OutsideLibrary&& other) noexcept
{
    if (this != &other) {
        // The library held so far is closed first, or its handle would be overwritten and lost.
        Unload();
        handle = std::exchange(other.handle, nullptr);
        path = std::move(other.path);
        error = std::move(other.error);
    }
    return *this;
}

void OutsideLibrary::Unload()
{
    if (handle != nullptr)
        dlclose(handle);
    handle = nullptr;
}

void* OutsideLibrary::Export(const char* name) const
{
    if (handle == nullptr || name == nullptr)
        return nullptr;
    return dlsym(handle, name);
}

} // namespace platform
