#pragma once

// Both libraries report faults the same way, each under its own names. For a
// library L, WENDMOOR_DECLARE_REPORT_HOOK(L, L_API) declares:
//   struct LReportHook { showBox, copyText };
//   box styles kLBoxOkCancel, kLBoxStop, kLBoxInformation;
//   answers kLAnswerOk, kLAnswerCancel;
//   enum LClipboardStep, kLClipboardOk then the steps in the order a copy
//   takes them: kLClipboardAlloc, ...Lock, ...Unlock, ...Open, ...Set, ...Close;
//   LSetReportHook(const LReportHook*), exported with L_API.
// The values are the host's message box and clipboard values, so a host can
// pass them through unchanged.

#define WENDMOOR_REPORT_PASTE(library, name) library##name
#define WENDMOOR_REPORT_NAME(library, name) WENDMOOR_REPORT_PASTE(library, name)
#define WENDMOOR_REPORT_CONSTANT_PASTE(library, name) k##library##name
#define WENDMOOR_REPORT_CONSTANT(library, name) WENDMOOR_REPORT_CONSTANT_PASTE(library, name)

#define WENDMOOR_DECLARE_REPORT_HOOK(L, EXPORT)                                   \
    struct L##ReportHook {                                                        \
        int (*showBox)(const char* text, const char* caption, unsigned style);    \
        int (*copyText)(const char* text);                                        \
    };                                                                            \
    inline constexpr unsigned k##L##BoxOkCancel = 0x01;                           \
    inline constexpr unsigned k##L##BoxStop = 0x10;                               \
    inline constexpr unsigned k##L##BoxInformation = 0x40;                        \
    inline constexpr int k##L##AnswerOk = 1;                                      \
    inline constexpr int k##L##AnswerCancel = 2;                                  \
    enum L##ClipboardStep : int {                                                 \
        k##L##ClipboardOk = 0,                                                    \
        k##L##ClipboardAlloc = 1,                                                 \
        k##L##ClipboardLock = 2,                                                  \
        k##L##ClipboardUnlock = 3,                                                \
        k##L##ClipboardOpen = 4,                                                  \
        k##L##ClipboardSet = 5,                                                   \
        k##L##ClipboardClose = 6,                                                 \
    };                                                                            \
    EXPORT void L##SetReportHook(const L##ReportHook* hook)
