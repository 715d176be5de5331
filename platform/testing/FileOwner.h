#pragma once

#include <string>

namespace platform::testing {

// Who owns a file: its user and group numbers ({-1, -1} when it cannot be
// read). Tests that check a rewritten file keeps its owner use it.
struct FileOwner {
    long user = -1;
    long group = -1;

    bool operator==(const FileOwner&) const = default;
};

FileOwner OwnerOf(const std::string& path);
// False when the process may not give the file away.
bool GiveFileTo(const std::string& path, FileOwner owner);

} // namespace platform::testing
