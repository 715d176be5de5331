#include "platform/FrameWidget.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>
#include <QUrl>

#include <string>
#include <vector>

#include "platform/DispatchScope.h"
#include "platform/MDIFrameWnd.h"
#include "platform/OwnerDrawMenuBarStyle.h"
#include "platform/WindowAccessibility.h"

namespace platform {

namespace {

CMDIFrameWnd* FrameOf(QWidget* window)
{
    return dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(window));
}

// Only local files can be opened; anything else dropped is left out.
std::vector<std::string> LocalFiles(const QMimeData* data)
{
    std::vector<std::string> paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    }
    return paths;
}

} // namespace

FrameWidget::FrameWidget(CMDIFrameWnd* owner, const QRect& geometry, const QString& title)
    : LayerWidget(owner, nullptr, Qt::Window, false), client(new QMdiArea(this))
{
    setWindowTitle(title);
    WindowAccessibility::MarkFrame(this);
    setGeometry(geometry);
    setAcceptDrops(true);
    client->setGeometry(rect());
    // Closing the active document window activates the one active before
    // it, as the system does, rather than the first one opened.
    client->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    connect(client, &QMdiArea::subWindowActivated, this, [this] { RefreshWindowList(); });
}

void FrameWidget::RefreshWindowList()
{
    if (CMDIFrameWnd* frame = FrameOf(this))
        frame->RefreshWindowList();
}

void FrameWidget::WatchWindowMenu(QMenu* menu)
{
    disconnect(windowMenuShows);
    if (menu)
        windowMenuShows = connect(menu, &QMenu::aboutToShow, this, [this] { RefreshWindowList(); });
}

QMenuBar* FrameWidget::MenuBar(bool make)
{
    if (!menuBar && make) {
        menuBar = new QMenuBar(this);
        // The bar stays in the window, never in a desktop's global menu.
        menuBar->setNativeMenuBar(false);
        OwnerDrawMenuBarStyle::InstallOn(menuBar);
        auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
        connect(f10, &QShortcut::activated, this, [this] { SelectMenuBarByKey(); });
    }
    return menuBar;
}

void FrameWidget::SelectMenuBarByKey()
{
    if (!menuBar || !menuBar->isVisible())
        return;
    // F10 opens the first menu, as on the desktop's own bars; from there the
    // arrows move along the bar.
    for (QAction* action : menuBar->actions()) {
        if (action->isEnabled() && action->isVisible() && action->menu()) {
            menuBar->setActiveAction(action);
            return;
        }
    }
}

void FrameWidget::resizeEvent(QResizeEvent* event)
{
    LayerWidget::resizeEvent(event);
    if (CMDIFrameWnd* frame = FrameOf(this))
        frame->RecalcLayout();
    else
        client->setGeometry(rect());
}

void FrameWidget::dragEnterEvent(QDragEnterEvent* event)
{
    CMDIFrameWnd* frame = FrameOf(this);
    if (frame && frame->AcceptsFiles() && !LocalFiles(event->mimeData()).empty())
        event->acceptProposedAction();
}

void FrameWidget::dropEvent(QDropEvent* event)
{
    DispatchScope dispatching;
    const std::vector<std::string> paths = LocalFiles(event->mimeData());
    if (CMDIFrameWnd* frame = FrameOf(this); frame && !paths.empty()) {
        event->acceptProposedAction();
        frame->DropFiles(paths);
    }
}

} // namespace platform
