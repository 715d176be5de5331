/*
 * Puts a fault before the user, through a host-supplied hook when one is installed and on stderr
 * otherwise. ReportError joins errno, the source file's base name, the line and the message into
 * one text, shows it, and on OK hands the same text to the hook's clipboard function. The
 * installed hook is one record shared by all threads and guarded by hookLock.
 */
#include "ReportError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "SorvexReportHook.h"

namespace {

std::mutex hookLock;
SorvexReportHook installedHook{};

// Hands out a copy, so hookLock is free again before a box opens: other threads can fetch the hook
// meanwhile, and a hook may itself call SorvexSetReportHook without a deadlock.
SorvexReportHook CurrentHook()
{
    std::lock_guard<std::mutex> guard(hookLock);
    return installedHook;
}

int ShowBox(const SorvexReportHook& hook, const std::string& text, unsigned style)
{
    if (hook.showBox)
        return hook.showBox(text.c_str(), "Error", style);
    // With no box to answer, the result is Cancel, which makes ReportError return before the
    // clipboard step.
    std::fprintf(stderr, "Sorvex: %s\n", text.c_str());
    return kSorvexAnswerCancel;
}

const char* ClipboardFailure(int step)
{
    switch (step) {
    case kSorvexClipboardAlloc: return "Clipboard copy failed on GlobalAlloc.";
    case kSorvexClipboardLock: return "Clipboard copy failed on GlobalLock.";
    case kSorvexClipboardUnlock: return "Clipboard copy failed on GlobalUnlock.";
    case kSorvexClipboardOpen: return "Clipboard copy failed on OpenClipboard.";
    case kSorvexClipboardSet: return "Clipboard copy failed on Set Clipboard.";
    default: return "Clipboard copy failed on Close Clipboard.";
    }
}

std::string SupportAddress()
{
#ifdef WENDMOOR_SUPPORT_ADDRESS
    return WENDMOOR_SUPPORT_ADDRESS;
#else
    return "";
#endif
}

} // namespace

void SorvexSetReportHook(const SorvexReportHook* hook)
{
    std::lock_guard<std::mutex> guard(hookLock);
    installedHook = hook ? *hook : SorvexReportHook{};
}

// "effects-engine/Phaser.cpp" gives "Phaser"; a name whose only dot comes first, such as ".cpp",
// is kept whole. The caller's buffer needs room for the name and its terminator.
void GetFileBaseName(const char* path, char* out)
{
    const char* slash = std::strrchr(path, '/');
    const char* name = slash ? slash + 1 : path;
    const char* dot = std::strrchr(name, '.');
    size_t length = (dot && dot != name) ? size_t(dot - name) : std::strlen(name);
    std::memcpy(out, name, length);
    out[length] = '\0';
}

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
        + SupportAddress() + " - we will resolve\nthe problem as soon as possible.  Thank you.";

    const SorvexReportHook hook = CurrentHook();
    const int answer = ShowBox(hook, report, kSorvexBoxStop | kSorvexBoxOkCancel);
    if (answer != kSorvexAnswerOk || !hook.copyText)
        return answer;
    const int step = hook.copyText(report.c_str());
    if (step == kSorvexClipboardOk)
        return answer;
    // A failed copy returns this second box's answer, not the earlier OK.
    return ShowBox(hook, ClipboardFailure(step), kSorvexBoxInformation);
}
