/*
 * Runs the main frame: it owns the Qt frame window, routes commands, lays out the bars around the
 * document area and keeps the list of document windows in the window menu. Menu, toolbar and
 * accelerator commands meet in OnCmdMsg, which tries the active document window, then the frame's
 * own map, then the application. Most methods find the document area through MdiClient and do
 * nothing while there is none. LoadFrame has to succeed before a menu or an accelerator table can
 * be set. The window list is rebuilt from the windows shown at that moment, so menu entries and
 * command handlers must use the same order.
 */
#include "platform/MDIFrameWnd.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <cerrno>

#include "platform/AcceleratorTable.h"
#include "platform/ChildFrameWidget.h"
#include "platform/CmdUI.h"
#include "platform/FrameWidget.h"
#include "platform/IdleUpdate.h"
#include "platform/LastError.h"
#include "platform/MdiArrangement.h"
#include "platform/MDIChildWnd.h"
#include "platform/SelectWindowDialog.h"
#include "platform/Menu.h"
#include "platform/ToolBar.h"
#include "platform/VirtualKeyCodes.h"
#include "platform/WinApp.h"

namespace platform {

// The commands are mapped before any window exists, so the handlers look up the document area and
// the bars when they run.
CMDIFrameWnd::CMDIFrameWnd()
{
    MapStandardCommands();
}

void CMDIFrameWnd::MapStandardCommands()
{
    MapCommand(ID_WINDOW_CASCADE, [this] { MDICascade(); });
    MapCommand(ID_WINDOW_TILE_HORZ, [this] { MDITile(MDITILE_HORIZONTAL); });
    MapCommand(ID_WINDOW_TILE_VERT, [this] { MDITile(MDITILE_VERTICAL); });
    // One handler serves every id from cascade to vertical tiling; an arrangement command outside
    // that range would need its own.
    MapUpdateCommandUIRange(ID_WINDOW_CASCADE, ID_WINDOW_TILE_VERT,
                            [this](CCmdUI* ui) { ui->Enable(MDIGetActive() != nullptr); });
    MapCommand(ID_VIEW_TOOLBAR, [this] {
        if (CWnd* bar = ControlBar(AFX_IDW_TOOLBAR)) {
            // isHidden tells whether the bar itself was hidden, not whether it can be seen now, so
            // passing it on toggles the bar. The layout must follow, because the bar's strip is
            // given up or taken back.
            bar->ShowWindow(bar->GetSafeHwnd()->isHidden());
            RecalcLayout();
        }
    });
    MapUpdateCommandUI(ID_VIEW_TOOLBAR, [this](CCmdUI* ui) {
        CWnd* bar = ControlBar(AFX_IDW_TOOLBAR);
        ui->Enable(bar != nullptr);
        ui->SetCheck(bar && !bar->GetSafeHwnd()->isHidden() ? 1 : 0);
    });
    MapWindowCommands();
}

void CMDIFrameWnd::MapWindowCommands()
{
    // An id's distance from the first one is the index into ListedWindows: the first id plus 2
    // means the third entry. The list is built anew for each command, and an index past its end
    // does nothing.
    constexpr unsigned kLastListed = AFX_IDM_FIRST_MDICHILD + kListedDocumentWindows - 1;
    MapCommandRange(AFX_IDM_FIRST_MDICHILD, kLastListed, [this](unsigned id) {
        const std::vector<CMDIChildWnd*> listed = ListedWindows();
        if (const size_t index = id - AFX_IDM_FIRST_MDICHILD; index < listed.size())
            MDIActivate(listed[index]);
    });
    MapUpdateCommandUIRange(AFX_IDM_FIRST_MDICHILD, kLastListed, [this](CCmdUI* ui) {
        const std::vector<CMDIChildWnd*> listed = ListedWindows();
        const size_t index = ui->m_nID - AFX_IDM_FIRST_MDICHILD;
        ui->Enable(index < listed.size());
        ui->SetCheck(index < listed.size() && listed[index] == MDIGetActive() ? 1 : 0);
    });
    MapCommand(AFX_IDM_MORE_WINDOWS, [this] { ChooseFromAllWindows(); });
    MapUpdateCommandUI(AFX_IDM_MORE_WINDOWS,
                       [this](CCmdUI* ui) { ui->Enable(ShownWindows().size() > size_t(kListedDocumentWindows)); });
    // The child gets a close message instead of being destroyed here, so its own close handling
    // decides.
    MapCommand(SC_CLOSE, [this] {
        if (CMDIChildWnd* child = MDIGetActive())
            child->SendMessage(WM_CLOSE);
    });
    MapCommand(SC_NEXTWINDOW, [this] { MDINext(); });
    MapCommand(SC_PREVWINDOW, [this] { MDIPrev(); });
}

void CMDIFrameWnd::MDICascade()
{
    if (QMdiArea* client = MdiClient())
        MdiArrangement::Cascade(*client);
}

void CMDIFrameWnd::MDITile(int type)
{
    if (QMdiArea* client = MdiClient())
        MdiArrangement::Tile(*client, type == MDITILE_HORIZONTAL);
}

void CMDIFrameWnd::MDINext()
{
    if (QMdiArea* client = MdiClient())
        MdiArrangement::ActivateNext(*client, false);
}

void CMDIFrameWnd::MDIPrev()
{
    if (QMdiArea* client = MdiClient())
        MdiArrangement::ActivateNext(*client, true);
}

void CMDIFrameWnd::MDIActivate(CWnd* child)
{
    if (auto* window = dynamic_cast<ChildFrameWidget*>(child ? child->GetSafeHwnd() : nullptr))
        window->Activate();
}

// Creation order keeps the entries' numbers steady while the user switches windows. A child that
// was created but not yet shown by InitialUpdateFrame is left out.
std::vector<CMDIChildWnd*> CMDIFrameWnd::ShownWindows() const
{
    std::vector<CMDIChildWnd*> shown;
    QMdiArea* client = MdiClient();
    if (!client)
        return shown;
    for (QMdiSubWindow* window : client->subWindowList(QMdiArea::CreationOrder)) {
        auto* child = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle(window));
        if (child && !window->isHidden())
            shown.push_back(child);
    }
    return shown;
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::ListedWindows() const
{
    std::vector<CMDIChildWnd*> listed = ShownWindows();
    // The active window always has an entry: the last one, when its own
    // would come after it.
    CMDIChildWnd* active = MDIGetActive();
    // If the limit were 3, windows A B C D E with D active would give A B D: C loses its place,
    // and the entries before it keep their numbers.
    if (listed.size() > size_t(kListedDocumentWindows)) {
        const bool activeListed =
            std::find(listed.begin(), listed.begin() + kListedDocumentWindows, active) != listed.begin() + kListedDocumentWindows;
        listed.resize(size_t(kListedDocumentWindows));
        if (active && !activeListed)
            listed.back() = active;
    }
    return listed;
}

void CMDIFrameWnd::ChooseFromAllWindows()
{
    const std::vector<CMDIChildWnd*> shown = ShownWindows();
    std::vector<std::string> titles;
    // The dialog takes the active window's position as its initial choice, or -1 when none of the
    // shown windows is active. Titles and windows share their order, so the chosen index leads
    // back into `shown`.
    const auto active = std::find(shown.begin(), shown.end(), MDIGetActive());
    for (const CMDIChildWnd* window : shown)
        titles.push_back(window->GetWindowText());
    CSelectWindowDialog dialog(std::move(titles), active == shown.end() ? -1 : int(active - shown.begin()), this);
    if (dialog.DoModal() != IDOK || dialog.Chosen() < 0)
        return;
    // A window that closed while the list was up is not brought back.
    const std::vector<CMDIChildWnd*> now = ShownWindows();
    CMDIChildWnd* chosen = shown[size_t(dialog.Chosen())];
    if (std::find(now.begin(), now.end(), chosen) != now.end())
        MDIActivate(chosen);
}

namespace {

// A title's own ampersands show as such, not as a mnemonic.
std::string ListedTitle(size_t index, const std::string& title)
{
    // Index 0 with the title "R&D" gives "&1 R&&D", where the digit is the mnemonic.
    std::string text = "&" + std::to_string(index + 1) + " ";
    for (char c : title)
        text += c == '&' ? std::string("&&") : std::string(1, c);
    return text;
}

bool HoldsWindowCommand(const CMenu& popup)
{
    for (int position = 0; position < popup.GetMenuItemCount(); ++position) {
        const int id = popup.GetMenuItemID(position);
        if (id >= int(AFX_IDM_WINDOW_FIRST) && id <= int(AFX_IDM_WINDOW_LAST))
            return true;
    }
    return false;
}

} // namespace

// Takes the first popup on the bar that holds a window command and remembers how many entries it
// has of its own. It must run while the generated list is absent, or those entries would count as
// the menu's own and never be removed.
void CMDIFrameWnd::FindWindowMenu()
{
    windowMenu = nullptr;
    windowMenuEntries = 0;
    for (int position = 0; menu && position < menu->GetMenuItemCount(); ++position) {
        CMenu* popup = menu->GetSubMenu(position);
        if (popup && HoldsWindowCommand(*popup)) {
            windowMenu = popup;
            windowMenuEntries = popup->GetMenuItemCount();
            return;
        }
    }
}

void CMDIFrameWnd::ClearWindowList()
{
    // Later entries move up after each deletion, so the position stays the same. With 5 entries of
    // its own, a separator and 2 windows, the menu loses position 5 three times.
    while (windowMenu && windowMenu->GetMenuItemCount() > windowMenuEntries)
        windowMenu->DeleteMenu(unsigned(windowMenuEntries), MF_BYPOSITION);
}

// Clearing first makes repeated calls harmless. With no window to list, the separator is left out
// as well.
void CMDIFrameWnd::RefreshWindowList()
{
    ClearWindowList();
    const std::vector<CMDIChildWnd*> listed = ListedWindows();
    if (!windowMenu || listed.empty())
        return;
    windowMenu->AppendMenu(MF_SEPARATOR);
    CMDIChildWnd* active = MDIGetActive();
    for (size_t index = 0; index < listed.size(); ++index) {
        const unsigned check = listed[index] == active ? MF_CHECKED : MF_UNCHECKED;
        // The id carries the index that the range handler in MapWindowCommands takes apart again.
        windowMenu->AppendMenu(MF_STRING | check, AFX_IDM_FIRST_MDICHILD + unsigned(index),
                               ListedTitle(index, listed[index]->GetWindowText()));
    }
    if (ShownWindows().size() > listed.size())
        windowMenu->AppendMenu(MF_STRING, AFX_IDM_MORE_WINDOWS, "&More Windows...");
}

// Searches only the frame's direct children and matches the toolbar's control id; null when there
// is no frame window or no such bar.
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
    // Qt widgets need a QApplication; a plain QCoreApplication is not enough, so the call fails
    // here before any widget is made.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        SetLastSystemError(ENODEV);
        return false;
    }
    const QRect geometry(rect.left, rect.top, rect.Width(), rect.Height());
    TakeOwnership(new FrameWidget(this, geometry, QString::fromStdString(title)));
    InstallIdleUpdate();
    // The keys of the document windows' system menus, before any table of the program's.
    new AcceleratorTable(GetSafeHwnd(), {{FVIRTKEY | FCONTROL, VK_F4, SC_CLOSE},
                                         {FVIRTKEY | FCONTROL, VK_F6, SC_NEXTWINDOW},
                                         {FVIRTKEY | FCONTROL | FSHIFT, VK_F6, SC_PREVWINDOW},
                                         {FVIRTKEY | FCONTROL, VK_TAB, SC_NEXTWINDOW},
                                         {FVIRTKEY | FCONTROL | FSHIFT, VK_TAB, SC_PREVWINDOW}});
    // OnCreate runs when the window already exists, so it can add bars; the layout below then
    // takes them in.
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
    // Starts from a proposal of 1 by 1. A handler that raises it to 300 by 200 makes that the
    // minimum size, while an untouched proposal sets none.
    Rect proposal{now.left(), now.top(), now.left() + 1, now.top() + 1};
    SendMessage(WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&proposal));
    if (proposal.Width() > 1 || proposal.Height() > 1)
        GetSafeHwnd()->setMinimumSize(std::max(1, proposal.Width()), std::max(1, proposal.Height()));
}

bool CMDIFrameWnd::DestroyWindow()
{
    if (!HasWindow() || destroying)
        return false;
    // Stops a second destroy or a close that OnDestroy may set off. OnDestroy runs while the
    // window still exists, and the menu and accelerator pointers are dropped before it goes, so a
    // later LoadFrame starts without them.
    destroying = true;
    OnDestroy();
    menu = nullptr;
    windowMenu = nullptr;
    accelerators = nullptr;
    CWnd::DestroyWindow();
    destroying = false;
    // The application is told last, when the frame's state is settled; no member is touched after
    // this call.
    if (CWinApp* app = CWinApp::Current())
        app->OnWindowDestroyed(this);
    return true;
}

void CMDIFrameWnd::DropFiles(const std::vector<std::string>& paths)
{
    // Paths are dropped silently unless the frame accepts files and has a window.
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
    // currentSubWindow keeps its answer while another application is active, when activeSubWindow
    // would give null.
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
    // The child passes the command to its view first. The first handler that takes it ends the
    // search.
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
    // The outgoing menu loses its generated entries while windowMenu and windowMenuEntries still
    // describe it. This also lets the same menu be set again without its list being counted as its
    // own entries.
    ClearWindowList();
    // Null or a menu without a handle leaves the frame with no menu, and an existing bar is
    // emptied and hidden.
    menu = newMenu && newMenu->HasMenu() ? newMenu : nullptr;
    FindWindowMenu();
    frame->WatchWindowMenu(windowMenu ? windowMenu->GetSafeHmenu() : nullptr);
    RefreshWindowList();
    QMenuBar* bar = frame->MenuBar(menu != nullptr);
    if (bar) {
        bar->clear();
        if (menu) {
            menu->SetOwner(this);
            bar->addActions(menu->GetSafeHmenu()->actions());
            // A command on the bar itself is disabled when nothing handles it.
            menu->UpdateItems();
        }
        bar->setVisible(menu != nullptr);
    }
    RecalcLayout();
}

void CMDIFrameWnd::LoadAccelTable(const AcceleratorTemplate& resource)
{
    if (!HasWindow())
        return;
    // Replaces only the table an earlier call loaded; the document window keys from LoadFrame
    // stay.
    delete accelerators;
    accelerators = new AcceleratorTable(GetSafeHwnd(), resource.entries);
}

void CMDIFrameWnd::OnIdleUpdateCmdUI()
{
    QWidget* frame = GetSafeHwnd();
    if (!frame)
        return;
    // Hidden toolbars are updated too, with the frame as the target that their commands are asked
    // of.
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* bar = dynamic_cast<CToolBar*>(CWnd::FromHandle(child)))
            bar->OnUpdateCmdUI(*this, true);
    }
}

// Bars take strips from the top and the bottom, and the document area gets the rest. In a frame
// 600 high, a menu bar of 20, a top toolbar of 30 and a bottom one of 25 leave it 525, starting at
// 50.
void CMDIFrameWnd::RecalcLayout()
{
    auto* frame = dynamic_cast<FrameWidget*>(GetSafeHwnd());
    if (!frame)
        return;
    const int width = frame->width();
    int top = 0;
    int bottom = frame->height();
    if (QMenuBar* bar = frame->MenuBar(false); bar && !bar->isHidden()) {
        // A menu bar that wraps in a narrow frame needs more height; the size hint serves when Qt
        // gives no height for the width.
        const int height = bar->heightForWidth(width) > 0 ? bar->heightForWidth(width) : bar->sizeHint().height();
        bar->setGeometry(0, 0, width, height);
        top += height;
    }
    for (QWidget* child : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        auto* toolbar = dynamic_cast<CToolBar*>(CWnd::FromHandle(child));
        // A hidden toolbar takes no strip.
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
    // Asking about modified documents may let another close arrive, which must not start a second
    // round; a close during destruction is ignored as well.
    if (closing || destroying)
        return;
    CWinApp* app = CWinApp::Current();
    closing = true;
    // One refusal keeps every document and the frame open. Without an application object there is
    // nobody to ask, and the frame closes at once.
    const bool agreed = !app || app->SaveAllModified();
    closing = false;
    if (!agreed)
        return;
    if (app)
        app->CloseAllDocuments();
    DestroyWindow();
}

} // namespace platform
