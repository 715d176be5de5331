/*
 * Builds the QApplication before init runs, since init may create widgets; a false init returns 0.
 */
#include "platform/PlatformApp.h"

#include <QApplication>

namespace platform {

int RunApplication(int argc, char** argv, bool (*init)())
{
    QApplication app(argc, argv);
    if (!init())
        return 0;
    return app.exec();
}

} // namespace platform
