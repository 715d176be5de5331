#pragma once

#include <functional>
#include <string>

namespace platform {

// The steps of a clipboard copy in the order they are taken; a failed copy
// names the first step that failed.
enum ClipboardStep : int {
    ClipboardOk = 0,
    ClipboardAlloc = 1,
    ClipboardLock = 2,
    ClipboardUnlock = 3,
    ClipboardOpen = 4,
    ClipboardSet = 5,
    ClipboardClose = 6,
};

// Puts the text on the system clipboard; returns ClipboardOk or the step
// that failed. GUI thread only.
int CopyTextToClipboard(const std::string& text);

// Tests install a sink that records the copies and fails chosen steps; an
// empty sink restores the system clipboard. Returns the sink it replaces.
using ClipboardSink = std::function<int(const std::string&)>;
ClipboardSink SetClipboardSink(ClipboardSink sink);

} // namespace platform
