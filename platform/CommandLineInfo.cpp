/*
 * Takes the first argument that is neither empty nor an option as the file to open; once a name is
 * stored, later arguments are passed over, and without one FileNew stands.
 */
#include "platform/CommandLineInfo.h"

namespace platform {

void CCommandLineInfo::Parse(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        if (argument.empty() || argument[0] == '-' || !m_strFileName.empty())
            continue;
        m_strFileName = argument;
        m_nShellCommand = FileOpen;
    }
}

} // namespace platform
