/*
 * Turns a fault into a text holding errno, the source position and an optional message, and hands
 * it to the host's hook or, without one, to standard error. ReportError copies the hook once and
 * uses that copy for the report box, the clipboard and the box about a failed copy, so replacing
 * the hook meanwhile does not split a report between two hooks.
 */
#include "ReportError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

// One source serves both libraries: each compiles it with the name of its
// hook header and its own name (see ReportError.cmake), so the exported hook
// and the texts carry that library's names.
#include WENDMOOR_REPORT_HEADER

// The second macro level is needed because # does not expand its operand; used directly, it would
// give the text WENDMOOR_REPORT_LIBRARY.
#define WENDMOOR_REPORT_STRING_OF(library) #library
#define WENDMOOR_REPORT_STRING(library) WENDMOOR_REPORT_STRING_OF(library)
#define LIBRARY_CONSTANT(name) WENDMOOR_REPORT_CONSTANT(WENDMOOR_REPORT_LIBRARY, name)

// Tests that compile the reporter in on its own give it no address.
#ifndef WENDMOOR_SUPPORT_ADDRESS
#define WENDMOOR_SUPPORT_ADDRESS ""
#endif

namespace {

using LibraryReportHook = WENDMOOR_REPORT_NAME(WENDMOOR_REPORT_LIBRARY, ReportHook);
constexpr const char* kLibraryName = WENDMOOR_REPORT_STRING(WENDMOOR_REPORT_LIBRARY);

std::mutex hookLock;
LibraryReportHook installedHook{};

// Returns a copy so that the hook is called with hookLock released; a slow box then holds up no
// other report, and the hook may itself call SetReportHook.
LibraryReportHook CurrentHook()
{
    std::lock_guard<std::mutex> guard(hookLock);
    return installedHook;
}

int ShowBox(const LibraryReportHook& hook, const std::string& text, unsigned style)
{
    if (hook.showBox)
        return hook.showBox(text.c_str(), "Error", style);
    std::fprintf(stderr, "%s: %s\n", kLibraryName, text.c_str());
    // Answering Cancel makes ReportError return before the clipboard step.
    return LIBRARY_CONSTANT(AnswerCancel);
}

const char* ClipboardFailure(int step)
{
    switch (step) {
    case LIBRARY_CONSTANT(ClipboardAlloc): return "Clipboard copy failed on GlobalAlloc.";
    case LIBRARY_CONSTANT(ClipboardLock): return "Clipboard copy failed on GlobalLock.";
    case LIBRARY_CONSTANT(ClipboardUnlock): return "Clipboard copy failed on GlobalUnlock.";
    case LIBRARY_CONSTANT(ClipboardOpen): return "Clipboard copy failed on OpenClipboard.";
    case LIBRARY_CONSTANT(ClipboardSet): return "Clipboard copy failed on Set Clipboard.";
    // Covers ClipboardClose and also values outside the enum.
    default: return "Clipboard copy failed on Close Clipboard.";
    }
}

} // namespace

void WENDMOOR_REPORT_NAME(WENDMOOR_REPORT_LIBRARY, SetReportHook)(const LibraryReportHook* hook)
{
    std::lock_guard<std::mutex> guard(hookLock);
    installedHook = hook ? *hook : LibraryReportHook{};
}

void GetFileBaseName(const char* path, char* out)
{
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    const char* dot = std::strrchr(name, '.');
    // A leading dot does not start an extension: "reverb.cpp" gives "reverb", while ".cpp" stays
    // whole. The dot is sought after the last slash, so dots in directory names don't count.
    size_t length = (dot && dot != name) ? size_t(dot - name) : std::strlen(name);
    std::memcpy(out, name, length);
    out[length] = '\0';
}

// Reads errno first, because the string building and hook calls below may change it. The result is
// the first box's answer, or the second box's when the copy failed.
int ReportError(const char* sourceFile, int line, const char* message)
{
    // errno is this system's last error of the calling thread.
    const int code = errno;
    char baseName[260];
    GetFileBaseName(sourceFile, baseName);

    const std::string messageText = (message && *message)
        ? std::string("Error Message: ") + message
        : std::string("An error has occurred.  Please send us this information.\n"
                      "We will resolve the issue as soon as possible.");
    const std::string systemText = code ? std::strerror(code) : "Invalid pointer in module.";

    const std::string report = messageText + "\n\nSystem Error Code: " + std::to_string(code) + " ("
        + baseName + "::" + std::to_string(line) + ")\n\nSystem Error Message: " + systemText
        + "\n\nClicking \"OK\" copies this information to the clipboard.  You\n"
          "will then be able to easily paste the information into an email.\nPlease send to "
        + std::string(WENDMOOR_SUPPORT_ADDRESS) + " - we will resolve\nthe problem as soon as possible.  Thank you.";

    const LibraryReportHook hook = CurrentHook();
    const int answer = ShowBox(hook, report, LIBRARY_CONSTANT(BoxStop) | LIBRARY_CONSTANT(BoxOkCancel));
    // A hook may supply showBox without copyText; OK then ends the report without a copy.
    if (answer != LIBRARY_CONSTANT(AnswerOk) || !hook.copyText)
        return answer;
    const int step = hook.copyText(report.c_str());
    if (step == LIBRARY_CONSTANT(ClipboardOk))
        return answer;
    return ShowBox(hook, ClipboardFailure(step), LIBRARY_CONSTANT(BoxInformation));
}
