#include "LibraryReportHooks.h"
#include "platform/PlatformApp.h"

namespace {

bool InitInstance()
{
    InstallLibraryReportHooks();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    return platform::RunApplication(argc, argv, InitInstance);
}
