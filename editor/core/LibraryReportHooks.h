#pragma once

// Routes the fault reports of Sorvex and Quenlit to the program's message
// boxes and clipboard. Installed once at start-up, before either library
// is called.
//
// A report raised on the GUI thread is shown at once. One raised on another
// thread (a library's per-channel worker) is queued to the GUI event loop
// and answered Cancel straight away, so the worker never waits for the GUI
// thread, which may itself be waiting in the library for that worker; the
// queued report is shown, and copied on OK, when the loop next turns, after
// the library call has returned.
void InstallLibraryReportHooks();

// Puts back the libraries' own standard-error reporting.
void RemoveLibraryReportHooks();
