#pragma once

#include <string>

namespace platform {

// A library the program loads at run time by its file name, as the program
// names it ("Drovask.dll"). It is loaded only from the program folder, by
// absolute path ("<program folder>/Drovask.so"), never through the system's
// search order, so nothing is picked up from the opened file's folder, the
// working folder or the library path. A name with a folder in it is refused.
// Unloaded when the object goes.
class OutsideLibrary {
public:
    OutsideLibrary() = default;
    explicit OutsideLibrary(const std::string& fileName);
    ~OutsideLibrary();
    OutsideLibrary(OutsideLibrary&& other) noexcept;
    OutsideLibrary& operator=(OutsideLibrary&& other) noexcept;
    OutsideLibrary(const OutsideLibrary&) = delete;
    OutsideLibrary& operator=(const OutsideLibrary&) = delete;

    bool IsLoaded() const { return handle != nullptr; }
    // The file the name stands for; empty when the name was refused.
    const std::string& Path() const { return path; }
    // Why loading failed, for a log; the program's own message names the file.
    const std::string& Error() const { return error; }

    // The export's address, or null when it is missing or nothing is loaded.
    void* Export(const char* name) const;
    template <class Function> Function ExportAs(const char* name) const
    {
        return reinterpret_cast<Function>(Export(name));
    }

private:
    void Unload();

    void* handle = nullptr;
    std::string path;
    std::string error;
};

// The absolute path `fileName` is loaded from, or empty for a name that is
// not a bare file name.
std::string OutsideLibraryPath(const std::string& fileName);

} // namespace platform
