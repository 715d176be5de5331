#include "platform/MDIChildWnd.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/ChildFrameWidget.h"
#include "platform/DocTemplate.h"
#include "platform/Document.h"
#include "platform/MDIFrameWnd.h"
#include "platform/View.h"

namespace platform {

bool CMDIChildWnd::Create(CMDIFrameWnd* frame, const std::string& title)
{
    QMdiArea* client = frame ? frame->MdiClient() : nullptr;
    if (HasWindow() || !client)
        return false;
    auto* window = new ChildFrameWidget();
    window->setWindowTitle(QString::fromStdString(title));
    client->addSubWindow(window);
    window->hide();
    TakeOwnership(window);
    return true;
}

void CMDIChildWnd::SetView(CView* content)
{
    view = content;
    auto* window = qobject_cast<QMdiSubWindow*>(GetSafeHwnd());
    if (window && view && view->HasWindow())
        window->setWidget(view->GetSafeHwnd());
}

void CMDIChildWnd::InitialUpdateFrame()
{
    if (!HasWindow())
        return;
    // Placed before it shows, while the window it cascades from is still the active one.
    auto* window = dynamic_cast<ChildFrameWidget*>(GetSafeHwnd());
    QMdiArea* client = window ? window->mdiArea() : nullptr;
    QMdiSubWindow* active = client ? client->currentSubWindow() : nullptr;
    // The new window takes over the maximized state: only the active
    // window is maximized.
    const bool maximized = active && active != window && active->isMaximized();
    if (maximized)
        active->showNormal();
    if (window)
        window->Cascade();
    // Shown first, then maximized, as the system does: what the window's
    // show handler makes of its size is what a restore gives back.
    ShowWindow(true);
    if (window)
        window->Activate();
    if (window && maximized)
        window->showMaximized();
}

bool CMDIChildWnd::OnCmdMsg(unsigned id, int code, CCmdUI* ui)
{
    if (view && view->OnCmdMsg(id, code, ui))
        return true;
    return CWnd::OnCmdMsg(id, code, ui);
}

void CMDIChildWnd::OnClose()
{
    if (closing)
        return;
    CDocument* document = view ? view->GetDocument() : nullptr;
    if (!document) {
        DestroyWindow();
        return;
    }
    closing = true;
    const bool agreed = document->CanCloseFrame(this);
    closing = false;
    // The document's close ends this object too.
    if (agreed)
        document->OnCloseDocument();
}

} // namespace platform
