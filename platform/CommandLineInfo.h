#pragma once

#include <string>
#include <vector>

namespace platform {

// What the command line asks the program to do at start. Options begin
// with '-'; the first other argument is a file to open. ('/' cannot mark an
// option here: it begins every absolute path.)
class CCommandLineInfo {
public:
    enum ShellCommand { FileNew, FileOpen, FileNothing = -1 };

    // `arguments` are the program's arguments without the program's name.
    void Parse(const std::vector<std::string>& arguments);

    ShellCommand m_nShellCommand = FileNew;
    std::string m_strFileName;
};

} // namespace platform
