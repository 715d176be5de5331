#pragma once

// The library's own fault reporter: formats the report, shows it through the
// host's hook and, when the user answers OK, copies it to the clipboard.
// Returns the box result, or the clipboard step's result; the tempo library's
// callers ignore it.
int ReportError(const char* sourceFile, int line, const char* message);

// The text after the last path separator, without its extension.
void GetFileBaseName(const char* path, char* out);
