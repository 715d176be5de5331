#include "LibraryReportHooks.h"

#include <cstdio>
#include <string>

#include "QuenlitReportHook.h"
#include "SorvexReportHook.h"
#include "platform/Clipboard.h"
#include "platform/GuiThread.h"
#include "platform/MessageBox.h"

// Both libraries speak the layer's box styles, answers and clipboard steps,
// so their values pass through unchanged.
constexpr bool SameValue(long sorvex, long quenlit, long layer)
{
    return sorvex == layer && quenlit == layer;
}
static_assert(SameValue(kSorvexBoxOkCancel, kQuenlitBoxOkCancel, platform::BoxOkCancel));
static_assert(SameValue(kSorvexBoxStop, kQuenlitBoxStop, platform::BoxStop));
static_assert(SameValue(kSorvexBoxInformation, kQuenlitBoxInformation, platform::BoxInformation));
static_assert(SameValue(kSorvexAnswerOk, kQuenlitAnswerOk, platform::AnswerOk));
static_assert(SameValue(kSorvexAnswerCancel, kQuenlitAnswerCancel, platform::AnswerCancel));
static_assert(SameValue(kSorvexClipboardOk, kQuenlitClipboardOk, platform::ClipboardOk));
static_assert(SameValue(kSorvexClipboardAlloc, kQuenlitClipboardAlloc, platform::ClipboardAlloc));
static_assert(SameValue(kSorvexClipboardLock, kQuenlitClipboardLock, platform::ClipboardLock));
static_assert(SameValue(kSorvexClipboardUnlock, kQuenlitClipboardUnlock, platform::ClipboardUnlock));
static_assert(SameValue(kSorvexClipboardOpen, kQuenlitClipboardOpen, platform::ClipboardOpen));
static_assert(SameValue(kSorvexClipboardSet, kQuenlitClipboardSet, platform::ClipboardSet));
static_assert(SameValue(kSorvexClipboardClose, kQuenlitClipboardClose, platform::ClipboardClose));

namespace {

// The libraries' texts for a failed copy; a queued report has left the
// library, so the program shows them in the library's place.
const char* LibraryClipboardFailure(int step)
{
    switch (step) {
    case platform::ClipboardAlloc: return "Clipboard copy failed on GlobalAlloc.";
    case platform::ClipboardLock: return "Clipboard copy failed on GlobalLock.";
    case platform::ClipboardUnlock: return "Clipboard copy failed on GlobalUnlock.";
    case platform::ClipboardOpen: return "Clipboard copy failed on OpenClipboard.";
    case platform::ClipboardSet: return "Clipboard copy failed on Set Clipboard.";
    default: return "Clipboard copy failed on Close Clipboard.";
    }
}

platform::MessageBoxRequest LibraryBox(const std::string& text, const std::string& caption, unsigned style)
{
    return platform::MessageBoxRequest{text, caption, style, false}; // the libraries' boxes have no owner
}

// What the library would have done on the GUI thread: the box, and on OK
// the copy, with the failed step's own box.
void ShowQueuedReport(const platform::MessageBoxRequest& report)
{
    const int answer = platform::ShowMessageBox(report);
    const bool offersCopy = (report.style & 0x0F) == platform::BoxOkCancel;
    if (!offersCopy || answer != platform::AnswerOk)
        return;
    const int step = platform::CopyTextToClipboard(report.text);
    if (step != platform::ClipboardOk)
        platform::ShowMessageBox(LibraryBox(LibraryClipboardFailure(step), "Error", platform::BoxInformation));
}

int ShowLibraryBox(const char* text, const char* caption, unsigned style)
{
    const platform::MessageBoxRequest report = LibraryBox(text, caption, style);
    if (platform::IsGuiThread())
        return platform::ShowMessageBox(report);
    if (!platform::PostToGuiThread([report] { ShowQueuedReport(report); }))
        std::fprintf(stderr, "%s: %s\n", caption, text); // no event loop yet to show it
    return platform::AnswerCancel;
}

// Only reached after an OK on the GUI thread; a copy asked for elsewhere is
// queued like a report, and the library is told it went through.
int CopyLibraryText(const char* text)
{
    if (platform::IsGuiThread())
        return platform::CopyTextToClipboard(text);
    const std::string copy = text;
    platform::PostToGuiThread([copy] { platform::CopyTextToClipboard(copy); });
    return platform::ClipboardOk;
}

} // namespace

void InstallLibraryReportHooks()
{
    const SorvexReportHook sorvex{ShowLibraryBox, CopyLibraryText};
    SorvexSetReportHook(&sorvex);
    const QuenlitReportHook quenlit{ShowLibraryBox, CopyLibraryText};
    QuenlitSetReportHook(&quenlit);
}

void RemoveLibraryReportHooks()
{
    SorvexSetReportHook(nullptr);
    QuenlitSetReportHook(nullptr);
}
