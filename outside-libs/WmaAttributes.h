#pragma once

// The calls Editor makes into the WMA attribute library (Gristlet) it loads
// at run time. Texts cross as UTF-8; the second argument is always 0 and the
// last argument of the setter always 1. Both return WMA_ATTRIBUTE_OK or
// WMA_ATTRIBUTE_FAILED; the program may ignore them.

extern "C" {

// WMAGetAttribute(path, 0, name, value): the attribute `name` of the WMA
// file `path` as a terminated text in `value`, a buffer of
// WMA_ATTRIBUTE_BUFFER bytes; empty when the file has no such attribute or
// cannot be read.
typedef int (*WMAGetAttributeFunction)(const char* path, int reserved, const char* name, char* value);

// WMASetAttribute(path, 0, name, value, 1): stores `value` as the attribute
// `name`. An empty value removes the attribute. A call that would change
// nothing leaves the file alone; a failed one leaves it as it was.
typedef int (*WMASetAttributeFunction)(const char* path, int reserved, const char* name, const char* value,
                                       int flags);

} // extern "C"

inline constexpr int WMA_ATTRIBUTE_OK = 0;
inline constexpr int WMA_ATTRIBUTE_FAILED = 1; // not an ASF file, damaged, unreadable or unwritable
inline constexpr int WMA_ATTRIBUTE_BUFFER = 2048;
