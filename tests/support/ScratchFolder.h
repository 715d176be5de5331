#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fresh folder under the system temp folder for one test's files,
// removed with everything in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& Path() const { return path; }
    // "<folder>/<name>"
    std::string File(const std::string& name) const;

private:
    std::string path;
};

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
// Empty when the path is not a regular file or cannot be read.
std::vector<uint8_t> ReadBytes(const std::string& path);
bool PathExists(const std::string& path);
// The same for text, byte for byte.
void WriteText(const std::string& path, const std::string& text);
std::string ReadText(const std::string& path);
