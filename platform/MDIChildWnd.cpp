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
    ShowWindow(true);
    if (auto* window = qobject_cast<QMdiSubWindow*>(GetSafeHwnd()); window && window->mdiArea())
        window->mdiArea()->setActiveSubWindow(window);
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
