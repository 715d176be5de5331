#include "platform/MDIFrameWnd.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <cerrno>

#include "platform/AcceleratorTable.h"
#include "platform/CmdUI.h"
#include "platform/FrameWidget.h"
#include "platform/IdleUpdate.h"
#include "platform/LastError.h"
#include "platform/MDIChildWnd.h"
#include "platform/Menu.h"
#include "platform/ToolBar.h"
#include "platform/WinApp.h"

namespace platform {

CMDIFrameWnd::CMDIFrameWnd()
{
    MapStandardCommands();
}

void CMDIFrameWnd::MapStandardCommands()
{
    MapCommand(ID_WINDOW_CASCADE, [this] {
        if (QMdiArea* client = MdiClient())
            client->cascadeSubWindows();
    });
    MapCommandRange(ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT, [this](unsigned) {
        if (QMdiArea* client = MdiClient())
            client->tileSubWindows();
    });
    MapUpdateCommandUIRange(ID_WINDOW_CASCADE, ID_WINDOW_TILE_VERT,
                            [this](CCmdUI* ui) { ui->Enable(MDIGetActive() != nullptr); });
    MapCommand(ID_VIEW_TOOLBAR, [this] {
        if (CWnd* bar = ControlBar(AFX_IDW_TOOLBAR)) {
            bar->ShowWindow(bar->GetSafeHwnd()->isHidden());
            RecalcLayout();
        }
    });
    MapUpdateCommandUI(ID_VIEW_TOOLBAR, [this](CCmdUI* ui) {
        CWnd* bar = ControlBar(AFX_IDW_TOOLBAR);
        ui->Enable(bar != nullptr);
        ui->SetCheck(bar && !bar->GetSafeHwnd()->isHidden() ? 1 : 0);
    });
}

CWnd* CMDIFrameWnd::ControlBar(unsigned id) const
{
    QWidget* frame = GetSafeHwnd();
    if (!frame)
        return nullptr;
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* bar = dynamic_cast<CToolBar*>(CWnd::FromHandle(child));
        if (bar && bar->GetDlgCtrlID() == intptr_t(id))
            return bar;
    }
    return nullptr;
}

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
    InstallIdleUpdate();
    if (OnCreate() == -1) {
        CWnd::DestroyWindow(); // never created, so never destroyed: no OnDestroy
        return false;
    }
    TakeMinimumTrackingSize();
    RecalcLayout();
    return true;
}

// The window manager drags the frame and tells nothing while it does: what
// the frame's WM_SIZING makes of a drag down to nothing is the least size
// a drag may reach.
void CMDIFrameWnd::TakeMinimumTrackingSize()
{
    const QRect now = GetSafeHwnd()->geometry();
    Rect proposal{now.left(), now.top(), now.left() + 1, now.top() + 1};
    SendMessage(WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&proposal));
    if (proposal.Width() > 1 || proposal.Height() > 1)
        GetSafeHwnd()->setMinimumSize(std::max(1, proposal.Width()), std::max(1, proposal.Height()));
}

bool CMDIFrameWnd::DestroyWindow()
{
    if (!HasWindow() || destroying)
        return false;
    destroying = true;
    OnDestroy();
    menu = nullptr;
    accelerators = nullptr;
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

void CMDIFrameWnd::SetClientBackground(ColorRef color)
{
    if (QMdiArea* client = MdiClient())
        client->setBackground(QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    QMdiArea* client = MdiClient();
    QMdiSubWindow* active = client ? client->currentSubWindow() : nullptr;
    return active ? dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(active)) : nullptr;
}

CView* CMDIFrameWnd::GetActiveView() const
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveView() : nullptr;
}

bool CMDIFrameWnd::OnCmdMsg(unsigned id, int code, CCmdUI* ui)
{
    if (CMDIChildWnd* child = MDIGetActive(); child && child->OnCmdMsg(id, code, ui))
        return true;
    if (CWnd::OnCmdMsg(id, code, ui))
        return true;
    CWinApp* app = CWinApp::Current();
    return app && app->OnCmdMsg(id, code, ui);
}

void CMDIFrameWnd::SetMenu(CMenu* newMenu)
{
    auto* frame = dynamic_cast<FrameWidget*>(GetSafeHwnd());
    if (!frame)
        return;
    menu = newMenu && newMenu->HasMenu() ? newMenu : nullptr;
    QMenuBar* bar = frame->MenuBar(menu != nullptr);
    if (bar) {
        bar->clear();
        if (menu) {
            menu->SetOwner(this);
            bar->addActions(menu->GetSafeHmenu()->actions());
        }
        bar->setVisible(menu != nullptr);
    }
    RecalcLayout();
}

void CMDIFrameWnd::LoadAccelTable(const AcceleratorTemplate& resource)
{
    if (!HasWindow())
        return;
    delete accelerators;
    accelerators = new AcceleratorTable(GetSafeHwnd(), resource.entries);
}

void CMDIFrameWnd::OnIdleUpdateCmdUI()
{
    QWidget* frame = GetSafeHwnd();
    if (!frame)
        return;
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* bar = dynamic_cast<CToolBar*>(CWnd::FromHandle(child)))
            bar->OnUpdateCmdUI(*this, true);
    }
}

void CMDIFrameWnd::RecalcLayout()
{
    auto* frame = dynamic_cast<FrameWidget*>(GetSafeHwnd());
    if (!frame)
        return;
    const int width = frame->width();
    int top = 0;
    int bottom = frame->height();
    if (QMenuBar* bar = frame->MenuBar(false); bar && !bar->isHidden()) {
        const int height = bar->heightForWidth(width) > 0 ? bar->heightForWidth(width) : bar->sizeHint().height();
        bar->setGeometry(0, 0, width, height);
        top += height;
    }
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* toolbar = dynamic_cast<CToolBar*>(CWnd::FromHandle(child));
        if (!toolbar || child->isHidden())
            continue;
        const int height = toolbar->GetButtonSize().cy;
        if (toolbar->GetBarStyle() & CBRS_ALIGN_BOTTOM) {
            bottom -= height;
            child->setGeometry(0, bottom, width, height);
        } else {
            child->setGeometry(0, top, width, height);
            top += height;
        }
    }
    frame->Client()->setGeometry(0, top, width, std::max(0, bottom - top));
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
