#pragma once

#include <memory>
#include <string>

class QSettings;

namespace platform {

// Many reads and writes of the profile through one opening of its file,
// which is written back once, when the session ends: a long list kept in
// the profile is not read and written whole for each of its values.
class ProfileSession {
public:
    ProfileSession();
    ~ProfileSession();
    ProfileSession(const ProfileSession&) = delete;
    ProfileSession& operator=(const ProfileSession&) = delete;

    std::string GetString(const std::string& section, const std::string& entry) const;
    bool Contains(const std::string& section, const std::string& entry) const;
    void WriteString(const std::string& section, const std::string& entry, const std::string& value);
    void DeleteEntry(const std::string& section, const std::string& entry);

private:
    std::unique_ptr<QSettings> settings;
};

} // namespace platform
