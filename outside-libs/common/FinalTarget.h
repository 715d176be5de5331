#pragma once

#include <string>

// The file a chain of symbolic links starting at `path` ends at, as an
// absolute path, so a new file written beside it goes into its folder and a
// link to it stays a link. Empty when the chain cannot be followed.
std::string FinalTarget(const char* path);
