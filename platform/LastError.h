#pragma once

#include <string>

namespace platform {

// The calling thread's last system error, as the layer's file and system
// calls leave it (an errno value; 0 means none).
int GetLastSystemError();
void SetLastSystemError(int code);

// The system's text for an error code.
std::string SystemErrorText(int code);

} // namespace platform
