/*
 * Reads and writes string settings in an INI file through QSettings, and keeps a recent-file list
 * on top of them. Each read, write or delete opens its own QSettings on a path worked out afresh
 * from the environment and the two key strings, so SetProfileKey has to come before any access
 * meant for the new file. RecentFileList works on a copy in memory: Load fills it from the
 * numbered entries, and Add reorders it and saves it back at once.
 */
#include "platform/Profile.h"

#include <QSettings>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

std::string profileKey = "Wendmoor";
std::string profileApplication = "Editor";

std::string ConfigurationFolder()
{
    // A variable set to an empty string counts as unset, so the next choice is tried.
    if (const char* chosen = std::getenv("WENDMOOR_PROFILE_DIR"); chosen && *chosen)
        return chosen;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "/tmp") + "/.config";
}

QString Key(const std::string& section, const std::string& entry)
{
    // QSettings takes the slash as the end of the group: "Recent File List/File1" is File1 in the
    // group Recent File List.
    return QString::fromStdString(section + "/" + entry);
}

} // namespace

void SetProfileKey(const std::string& key, const std::string& application)
{
    profileKey = key;
    profileApplication = application;
}

std::string ProfileFilePath()
{
    return ConfigurationFolder() + "/" + profileKey + "/" + profileApplication + ".ini";
}

std::string GetProfileString(const std::string& section, const std::string& entry, const std::string& fallback)
{
    QSettings settings(QString::fromStdString(ProfileFilePath()), QSettings::IniFormat);
    return settings.value(Key(section, entry), QString::fromStdString(fallback)).toString().toStdString();
}

bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value)
{
    QSettings settings(QString::fromStdString(ProfileFilePath()), QSettings::IniFormat);
    settings.setValue(Key(section, entry), QString::fromStdString(value));
    // Writes the file now, so that the status returned covers this change.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool DeleteProfileEntry(const std::string& section, const std::string& entry)
{
    QSettings settings(QString::fromStdString(ProfileFilePath()), QSettings::IniFormat);
    settings.remove(Key(section, entry));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

RecentFileList::RecentFileList(int size) : size(size) {}

void RecentFileList::Load()
{
    entries.clear();
    for (int i = 1; i <= size; ++i) {
        const std::string path = GetProfileString("Recent File List", "File" + std::to_string(i));
        // Gaps close up: with File1 and File3 set and File2 empty, the list holds two paths.
        if (!path.empty())
            entries.push_back(path);
    }
}

void RecentFileList::Add(const std::string& path)
{
    // Taking the path out first keeps it in the list once. The match is exact text, so two
    // spellings of one file are two entries.
    entries.erase(std::remove(entries.begin(), entries.end(), path), entries.end());
    entries.insert(entries.begin(), path);
    if (int(entries.size()) > size)
        entries.resize(size_t(size));
    Save();
}

void RecentFileList::Save() const
{
    // Goes through each slot, not just the filled ones: with size 4 and two paths, File1 and File2
    // are written, and File3 and File4 are deleted so that no old path comes back at the next
    // Load.
    for (int i = 1; i <= size; ++i) {
        const std::string entry = "File" + std::to_string(i);
        if (i <= int(entries.size()))
            WriteProfileString("Recent File List", entry, entries[size_t(i - 1)]);
        else
            DeleteProfileEntry("Recent File List", entry);
    }
}

} // namespace platform
