#pragma once

#include "SorvexApi.h"

// How the library's fault reports reach the user. The host installs a hook
// once at start-up; without one, reports go to standard error. The hook may
// be called on any thread, the library's per-channel workers included, so it
// must never wait for the thread that called into the library.
struct SorvexReportHook {
    // Shows a box and returns the answer: kSorvexAnswerOk or kSorvexAnswerCancel.
    int (*showBox)(const char* text, const char* caption, unsigned style);
    // Puts the text on the clipboard; returns kSorvexClipboardOk or the step that failed.
    int (*copyText)(const char* text);
};

// Box styles: one icon, optionally or-ed with the OK/Cancel buttons.
inline constexpr unsigned kSorvexBoxOkCancel = 0x01;
inline constexpr unsigned kSorvexBoxStop = 0x10;
inline constexpr unsigned kSorvexBoxInformation = 0x40;

inline constexpr int kSorvexAnswerOk = 1;
inline constexpr int kSorvexAnswerCancel = 2;

// Clipboard steps, in the order a copy takes them.
enum SorvexClipboardStep : int {
    kSorvexClipboardOk = 0,
    kSorvexClipboardAlloc = 1,
    kSorvexClipboardLock = 2,
    kSorvexClipboardUnlock = 3,
    kSorvexClipboardOpen = 4,
    kSorvexClipboardSet = 5,
    kSorvexClipboardClose = 6,
};

// Installs the hook (copied); a null pointer goes back to standard error.
SORVEX_API void SorvexSetReportHook(const SorvexReportHook* hook);
