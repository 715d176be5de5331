#pragma once

#include "ReportHookDeclaration.h"
#include "SorvexApi.h"

// How the library's fault reports reach the user. The host installs a hook
// once at start-up; without one, reports go to standard error. The hook may
// be called on any thread, the library's per-channel workers included, so it
// must never wait for the thread that called into the library.
//
// SorvexReportHook::showBox shows a box (style: one of kSorvexBoxStop or
// kSorvexBoxInformation, optionally or-ed with kSorvexBoxOkCancel) and returns
// kSorvexAnswerOk or kSorvexAnswerCancel; copyText puts the text on the
// clipboard and returns kSorvexClipboardOk or the SorvexClipboardStep that
// failed. SorvexSetReportHook installs a copy of the hook; a null pointer goes
// back to standard error.
WENDMOOR_DECLARE_REPORT_HOOK(Sorvex, SORVEX_API);
