#pragma once

#include <string>

// The report of a routine that found no application object: "Pointer to
// app is NULL in " and the routine, with a request to report it to the
// support address, under the stop icon.
void ReportMissingApp(const char* routine);

// The same report for the routines whose own words differ: `lead` is the
// whole first line, and the request follows it.
void ReportMissingAppWith(const std::string& lead);
