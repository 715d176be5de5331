#pragma once

#include "QuenlitApi.h"

// How the library's fault reports reach the user. The host installs a hook
// once at start-up; without one, reports go to standard error. The hook may
// be called on any thread, the library's per-channel workers included, so it
// must never wait for the thread that called into the library.
struct QuenlitReportHook {
    // Shows a box and returns the answer: kQuenlitAnswerOk or kQuenlitAnswerCancel.
    int (*showBox)(const char* text, const char* caption, unsigned style);
    // Puts the text on the clipboard; returns kQuenlitClipboardOk or the step that failed.
    int (*copyText)(const char* text);
};

// Box styles: one icon, optionally or-ed with the OK/Cancel buttons.
inline constexpr unsigned kQuenlitBoxOkCancel = 0x01;
inline constexpr unsigned kQuenlitBoxStop = 0x10;
inline constexpr unsigned kQuenlitBoxInformation = 0x40;

inline constexpr int kQuenlitAnswerOk = 1;
inline constexpr int kQuenlitAnswerCancel = 2;

// Clipboard steps, in the order a copy takes them.
enum QuenlitClipboardStep : int {
    kQuenlitClipboardOk = 0,
    kQuenlitClipboardAlloc = 1,
    kQuenlitClipboardLock = 2,
    kQuenlitClipboardUnlock = 3,
    kQuenlitClipboardOpen = 4,
    kQuenlitClipboardSet = 5,
    kQuenlitClipboardClose = 6,
};

// Installs the hook (copied); a null pointer goes back to standard error.
QUENLIT_API void QuenlitSetReportHook(const QuenlitReportHook* hook);
