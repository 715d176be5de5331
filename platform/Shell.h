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
inline constexpr int ShellNoAssociation = 31;

// Opens an address (web page, mail address, file:// document) with the
// user's preferred program through xdg-open. The address is passed as one
// argument, never through a shell. Waits a few seconds at most for the
// opener's answer, so call it off the GUI thread: ShellSuccess when it
// opened (or is still busy opening), ShellFileNotFound when the document
// is missing, ShellNoAssociation when no opener or no program for the
// address exists.
int ShellOpen(const std::string& address);

// The user's registered browser: the first entry of $BROWSER (entries are
// separated by ':'). False when none is registered.
bool RegisteredBrowserCommand(std::string* command);

// Opens the address with the desktop's default program for web pages
// (DesktopEntries::HtmlHandler), started without a shell; ShellNoAssociation
// when there is none.
int RunHtmlHandler(const std::string& address);

// Runs a command (program and arguments separated by blanks, no shell
// quoting or expansion) with `argument` added as its last argument.
int RunProgram(const std::string& command, const std::string& argument);

// Starts a program from its argument list and, given a wait above 0 ms,
// waits that long at most for it to end. Returns 0 when it started (and
// ended well, or still runs), the errno of a start that failed, or minus
// its exit status when it ended with one. Tests install one that records
// the list; an empty launcher restores the real one. Returns the launcher
// it replaces.
using ProcessLauncher = std::function<int(const std::vector<std::string>& arguments, int waitMs)>;
ProcessLauncher SetProcessLauncher(ProcessLauncher launcher);

} // namespace platform
