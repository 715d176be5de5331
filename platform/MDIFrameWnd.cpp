#include "platform/MDIFrameWnd.h"

#include <QApplication>

#include <cerrno>

#include "platform/FrameWidget.h"
#include "platform/LastError.h"
#include "platform/WinApp.h"

namespace platform {

bool CMDIFrameWnd::LoadFrame(const std::string& title, const Rect& rect)
{
    if (HasWindow())
        return false;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        SetLastSystemError(ENODEV);
        return false;
    }
    const QRect geometry(rect.left, rect.top, rect.Width(), rect.Height());
    TakeOwnership(new FrameWidget(this, geometry, QString::fromStdString(title)));
    if (OnCreate() == -1) {
        CWnd::DestroyWindow(); // never created, so never destroyed: no OnDestroy
        return false;
    }
    return true;
}

bool CMDIFrameWnd::DestroyWindow()
{
    if (!HasWindow() || destroying)
        return false;
    destroying = true;
    OnDestroy();
    CWnd::DestroyWindow();
    destroying = false;
    if (CWinApp* app = CWinApp::Current())
        app->OnWindowDestroyed(this);
    return true;
}

void CMDIFrameWnd::DropFiles(const std::vector<std::string>& paths)
{
    if (acceptsFiles && HasWindow())
        OnDropFiles(paths);
}

QMdiArea* CMDIFrameWnd::MdiClient() const
{
    auto* frame = dynamic_cast<FrameWidget*>(GetSafeHwnd());
    return frame ? frame->Client() : nullptr;
}

void CMDIFrameWnd::OnDropFiles(const std::vector<std::string>& paths)
{
    SetForegroundWindow();
    CWinApp* app = CWinApp::Current();
    for (const std::string& path : paths) {
        if (app)
            app->OpenDocumentFile(path.c_str());
    }
}

void CMDIFrameWnd::OnClose()
{
    if (closing || destroying)
        return;
    CWinApp* app = CWinApp::Current();
    closing = true;
    const bool agreed = !app || app->SaveAllModified();
    closing = false;
    if (!agreed)
        return;
    if (app)
        app->CloseAllDocuments();
    DestroyWindow();
}

} // namespace platform
