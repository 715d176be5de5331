/*
 * Builds and shows the missing application report; ReportMissingApp words the first line and
 * leaves the rest to ReportMissingAppWith.
 */
#include "MissingAppReport.h"

#include "platform/MessageBox.h"

void ReportMissingApp(const char* routine)
{
    ReportMissingAppWith(std::string("Pointer to app is NULL in ") + routine + ".");
}

void ReportMissingAppWith(const std::string& lead)
{
    const std::string text = lead + "\nPlease report this error to " WENDMOOR_SUPPORT_ADDRESS ".";
    platform::ShowMessageBox(text, platform::BoxOk | platform::BoxStop);
}
