#include "MissingAppReport.h"

#include <string>

#include "platform/MessageBox.h"

void ReportMissingApp(const char* routine)
{
    const std::string text = std::string("Pointer to app is NULL in ") + routine +
                             ".\nPlease report this error to " WENDMOOR_SUPPORT_ADDRESS ".";
    platform::ShowMessageBox(text, platform::BoxOk | platform::BoxStop);
}
