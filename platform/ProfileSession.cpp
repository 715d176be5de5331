/*
 * Keeps one QSettings open on the profile file for the life of the object, so reads see the
 * session's own earlier writes and deletions. The path is fixed at construction: a later
 * SetProfileKey does not move an open session.
 */
#include "platform/ProfileSession.h"

#include <QSettings>
#include <QString>

#include "platform/Profile.h"

namespace platform {

namespace {

QString Key(const std::string& section, const std::string& entry)
{
    return QString::fromStdString(section + "/" + entry);
}

} // namespace

ProfileSession::ProfileSession()
    : settings(std::make_unique<QSettings>(QString::fromStdString(ProfileFilePath()), QSettings::IniFormat))
{
}

ProfileSession::~ProfileSession()
{
    settings->sync();
}

std::string ProfileSession::GetString(const std::string& section, const std::string& entry) const
{
    // A missing entry reads as an empty string, just like one stored empty; Contains tells them
    // apart.
    return settings->value(Key(section, entry)).toString().toStdString();
}

bool ProfileSession::Contains(const std::string& section, const std::string& entry) const
{
    return settings->contains(Key(section, entry));
}

void ProfileSession::WriteString(const std::string& section, const std::string& entry, const std::string& value)
{
    settings->setValue(Key(section, entry), QString::fromStdString(value));
}

void ProfileSession::DeleteEntry(const std::string& section, const std::string& entry)
{
    settings->remove(Key(section, entry));
}

} // namespace platform
