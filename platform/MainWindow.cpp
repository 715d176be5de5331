/*
 * Keeps one process-wide window pointer, which it borrows and does not own.
 */
#include "platform/MainWindow.h"

namespace platform {

namespace {

CWnd* mainWindow = nullptr;

} // namespace

void SetMainWindow(CWnd* window)
{
    mainWindow = window;
}

CWnd* GetMainWindow()
{
    return mainWindow;
}

} // namespace platform
