/*
 * Gives a test its own folder and reads and writes whole files. The text helpers go through the
 * byte ones and so share their rules: writing replaces the file and throws when the stream reports
 * a failure, while reading gives an empty result for a path that is no regular file.
 */
#include "ScratchFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

ScratchFolder::ScratchFolder()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/wendmoor-test-XXXXXX";
    // mkdtemp overwrites the six X's in place, so they must stay last, and `pattern` then holds
    // the real name.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot make a scratch folder");
    path = pattern;
}

ScratchFolder::~ScratchFolder()
{
    // With an error code a failed removal is passed over; an exception leaving a destructor would
    // end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string ScratchFolder::File(const std::string& name) const
{
    return path + "/" + name;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(path, ignored))
        return {};
    // In one read: byte by byte, the tens of megabytes some tests hold took
    // seconds under the sanitizers.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    // The file was opened at its end, so tellg gives the size. A failed open gives -1, which max
    // turns into an empty buffer.
    std::vector<uint8_t> bytes(size_t(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
    // Keeps just the bytes that were read, should the file have become shorter.
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

void WriteText(const std::string& path, const std::string& text)
{
    WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string ReadText(const std::string& path)
{
    const std::vector<uint8_t> bytes = ReadBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

bool PathExists(const std::string& path)
{
    std::error_code ignored;
    // An error during the lookup counts as the path not existing.
    return std::filesystem::exists(path, ignored);
}
