#pragma once

#include <string>
#include <vector>

namespace platform {

// The application's profile, standing in for the registry: an INI file named
// after the profile key, in the user's configuration folder
// ($XDG_CONFIG_HOME or ~/.config; WENDMOOR_PROFILE_DIR when set, for tests).
void SetProfileKey(const std::string& key, const std::string& application);
std::string ProfileFilePath();

std::string GetProfileString(const std::string& section, const std::string& entry,
                             const std::string& fallback = std::string());
bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value);
bool DeleteProfileEntry(const std::string& section, const std::string& entry);

// The recent-file list kept in the profile (section "Recent File List",
// entries "File1" onwards), newest first, at most `size` paths.
class RecentFileList {
public:
    explicit RecentFileList(int size);
    void Load();
    void Add(const std::string& path); // moves an existing entry to the top
    const std::vector<std::string>& Entries() const { return entries; }

private:
    void Save() const;

    int size;
    std::vector<std::string> entries;
};

} // namespace platform
