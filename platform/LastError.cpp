#include "platform/LastError.h"

#include <cstring>

namespace platform {

namespace {
thread_local int lastError = 0;
}

int GetLastSystemError()
{
    return lastError;
}

void SetLastSystemError(int code)
{
    lastError = code;
}

std::string SystemErrorText(int code)
{
    char buffer[256];
    // The GNU strerror_r may return a static string instead of filling the buffer.
    const char* text = strerror_r(code, buffer, sizeof buffer);
    return text ? std::string(text) : std::string();
}

} // namespace platform
