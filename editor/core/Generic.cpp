#include "Generic.h"

#include <string>

#include "platform/LastError.h"
#include "platform/MessageBox.h"

void ShowSystemError(const char* text)
{
    const std::string systemText = platform::SystemErrorText(platform::GetLastSystemError());
    platform::ShowMessageBox(std::string(text) + "\nSystem Error Msg: " + systemText, platform::BoxInformation);
}
