#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Results of ShellOpen and RunProgram, numbered as the shell results the
// editor's messages know: above 32 is success.
inline constexpr int ShellSuccess = 33;
inline constexpr int ShellOutOfResources = 0;
inline constexpr int ShellFileNotFound = 2;
inline constexpr int ShellAccessDenied = 5;
inline constexpr int ShellOutOfMemory = 8;
inline constexpr int ShellBadProgram = 11;

// Opens an address (web page, mail address, file:// document) with the
// user's preferred program through xdg-open. The address is passed as one
// argument, never through a shell. Returns once the program has started.
int ShellOpen(const std::string& address);

// The user's registered browser: the first entry of $BROWSER (entries are
// separated by ':'). False when none is registered.
bool RegisteredBrowserCommand(std::string* command);

// Runs a command (program and arguments separated by blanks, no shell
// quoting or expansion) with `argument` added as its last argument.
int RunProgram(const std::string& command, const std::string& argument);

// Starts a program from its argument list and returns 0 or the errno of the
// failure. Tests install one that records the list; an empty launcher
// restores the real one. Returns the launcher it replaces.
using ProcessLauncher = std::function<int(const std::vector<std::string>& arguments)>;
ProcessLauncher SetProcessLauncher(ProcessLauncher launcher);

} // namespace platform
