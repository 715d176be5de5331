/*
 * Turns printf-style arguments into one string and hands it to the system error display or to an
 * information box. Both entry points format through FormatList.
 */
#include "TempAudioFileText.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "Generic.h"
#include "platform/MessageBox.h"

namespace {

// Two paths of 260 characters and the words around them fit with room to spare.
std::string FormatList(const char* format, va_list arguments)
{
    char text[1024];
    // Longer text is cut to 1023 characters and still ends in a null, so the return below is well
    // defined.
    std::vsnprintf(text, sizeof text, format, arguments);
    return text;
}

} // namespace

void ShowSystemErrorText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatList(format, arguments);
    va_end(arguments);
    ShowSystemError(text.c_str());
}

void ShowMessageText(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const std::string text = FormatList(format, arguments);
    va_end(arguments);
    platform::ShowMessageBox(text, platform::BoxInformation);
}
