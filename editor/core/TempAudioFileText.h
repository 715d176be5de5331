#pragma once

// printf-style forms of the two ways the temp audio file routines report a
// failure: ShowSystemError (the system's text for the last error appended)
// and a plain information box.
void ShowSystemErrorText(const char* format, ...) __attribute__((format(printf, 1, 2)));
void ShowMessageText(const char* format, ...) __attribute__((format(printf, 1, 2)));
