#pragma once

// The report of a routine that found no application object: "Pointer to
// app is NULL in " and the routine, with a request to report it to the
// support address, under the stop icon.
void ReportMissingApp(const char* routine);
