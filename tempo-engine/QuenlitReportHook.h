#pragma once

#include "QuenlitApi.h"
#include "ReportHookDeclaration.h"

// How the library's fault reports reach the user. The host installs a hook
// once at start-up; without one, reports go to standard error. The hook may
// be called on any thread, so it must never wait for the thread that called
// into the library.
//
// QuenlitReportHook::showBox shows a box (style: one of kQuenlitBoxStop or
// kQuenlitBoxInformation, optionally or-ed with kQuenlitBoxOkCancel) and
// returns kQuenlitAnswerOk or kQuenlitAnswerCancel; copyText puts the text on
// the clipboard and returns kQuenlitClipboardOk or the QuenlitClipboardStep
// that failed. QuenlitSetReportHook installs a copy of the hook; a null
// pointer goes back to standard error.
WENDMOOR_DECLARE_REPORT_HOOK(Quenlit, QUENLIT_API);
