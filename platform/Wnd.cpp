#include "platform/Wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/DispatchScope.h"
#include "platform/LastError.h"
#include "platform/LayerWidget.h"
#include "platform/WndLink.h"

#include <cerrno>

namespace platform {

namespace {

Rect ToRect(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect ToQRect(const Rect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

bool WindowSystemRunning()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return true;
    SetLastSystemError(ENODEV);
    return false;
}

} // namespace

CWnd::CWnd() : link(std::make_unique<Link>()) {}

CWnd::~CWnd()
{
    if (link->owned && link->window) {
        if (auto* own = dynamic_cast<LayerWidget*>(link->window.data()))
            own->Disown();
        delete link->window.data();
    } else {
        Detach();
    }
}

bool CWnd::CreateTopLevel(const std::string& title, const Rect& rect, unsigned style)
{
    if (HasWindow() || !WindowSystemRunning())
        return false;
    Qt::WindowFlags flags = Qt::Window;
    if (style & WsNoCaption)
        flags |= Qt::FramelessWindowHint;
    auto* window = new LayerWidget(this, nullptr, flags, style & WsStaticEdge);
    window->setWindowTitle(QString::fromStdString(title));
    window->setGeometry(ToQRect(rect));
    TakeOwnership(window);
    if (style & WsVisible)
        window->show();
    return true;
}

bool CWnd::CreateChild(CWnd* parent, const Rect& rect, intptr_t id, unsigned style)
{
    if (HasWindow() || !parent || !parent->HasWindow() || !WindowSystemRunning())
        return false;
    auto* window = new LayerWidget(this, parent->GetSafeHwnd(), Qt::Widget, style & WsStaticEdge);
    window->setGeometry(ToQRect(rect));
    if (style & WsWaitCursor)
        window->setCursor(Qt::WaitCursor);
    TakeOwnership(window);
    link->id = id;
    window->setProperty(kIdProperty, QVariant::fromValue<qlonglong>(id));
    window->setVisible(style & WsVisible);
    return true;
}

void CWnd::TakeOwnership(QWidget* window)
{
    link->window = window;
    link->owned = true;
    window->setProperty(kWndProperty, QVariant::fromValue<void*>(this));
}

bool CWnd::DestroyWindow()
{
    if (!link->window)
        return false;
    for (const auto& [id, qtId] : link->timers)
        link->window->killTimer(qtId);
    link->timers.clear();
    QWidget* window = link->window.data();
    Detach();
    if (auto* own = dynamic_cast<LayerWidget*>(window))
        own->Disown();
    window->hide();
    if (DispatchScope::Active())
        window->deleteLater();
    else
        delete window;
    return true;
}

void CWnd::Attach(QWidget* window)
{
    Detach();
    link->window = window;
    link->owned = false;
    if (window && !window->property(kWndProperty).isValid())
        window->setProperty(kWndProperty, QVariant::fromValue<void*>(this));
    if (window)
        link->id = window->property(kIdProperty).toLongLong();
}

void CWnd::Detach()
{
    if (link->window && FromHandle(link->window) == this)
        link->window->setProperty(kWndProperty, QVariant());
    link->window = nullptr;
    link->owned = false;
    link->timers.clear();
}

QWidget* CWnd::GetSafeHwnd() const
{
    return link->window.data();
}

CWnd* CWnd::FromHandle(QWidget* window)
{
    if (!window)
        return nullptr;
    return static_cast<CWnd*>(window->property(kWndProperty).value<void*>());
}

CWnd* CWnd::GetParent() const
{
    return HasWindow() ? FromHandle(link->window->parentWidget()) : nullptr;
}

intptr_t CWnd::GetDlgCtrlID() const
{
    return link->id;
}

Rect CWnd::GetWindowRect() const
{
    if (!HasWindow())
        return {};
    QWidget* window = link->window;
    if (window->isWindow())
        return ToRect(window->frameGeometry());
    return ToRect(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
}

Rect CWnd::GetWindowRectInParent() const
{
    if (!HasWindow())
        return {};
    QWidget* window = link->window;
    return window->isWindow() ? ToRect(window->frameGeometry()) : ToRect(window->geometry());
}

Rect CWnd::GetClientRect() const
{
    if (!HasWindow())
        return {};
    const auto* own = dynamic_cast<const LayerWidget*>(link->window.data());
    const int edge = own ? own->EdgeWidth() : 0;
    return {0, 0, std::max(0, link->window->width() - 2 * edge), std::max(0, link->window->height() - 2 * edge)};
}

void CWnd::MoveWindow(const Rect& rect, bool repaint)
{
    if (!HasWindow())
        return;
    QWidget* window = link->window;
    if (window->isWindow()) {
        window->move(rect.left, rect.top);
        window->resize(rect.Width(), rect.Height());
    } else {
        window->setGeometry(ToQRect(rect));
    }
    if (repaint)
        window->update();
}

void CWnd::ShowWindow(bool show)
{
    if (HasWindow())
        link->window->setVisible(show);
}

bool CWnd::IsWindowVisible() const
{
    return HasWindow() && link->window->isVisible();
}

void CWnd::EnableWindow(bool enable)
{
    if (HasWindow())
        link->window->setEnabled(enable);
}

bool CWnd::IsWindowEnabled() const
{
    return HasWindow() && link->window->isEnabled();
}

void CWnd::SetWindowText(const std::string& text)
{
    if (!HasWindow())
        return;
    QWidget* window = link->window;
    const QString value = QString::fromStdString(text);
    if (auto* label = qobject_cast<QLabel*>(window))
        label->setText(value);
    else if (auto* edit = qobject_cast<QLineEdit*>(window))
        edit->setText(value);
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(window))
        multi->setPlainText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(window))
        button->setText(value);
    else if (auto* group = qobject_cast<QGroupBox*>(window))
        group->setTitle(value);
    else if (auto* combo = qobject_cast<QComboBox*>(window))
        combo->setCurrentText(value);
    else
        window->setWindowTitle(value);
}

std::string CWnd::GetWindowText() const
{
    if (!HasWindow())
        return {};
    QWidget* window = link->window;
    QString value;
    if (auto* label = qobject_cast<QLabel*>(window))
        value = label->text();
    else if (auto* edit = qobject_cast<QLineEdit*>(window))
        value = edit->text();
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(window))
        value = multi->toPlainText();
    else if (auto* button = qobject_cast<QAbstractButton*>(window))
        value = button->text();
    else if (auto* group = qobject_cast<QGroupBox*>(window))
        value = group->title();
    else if (auto* combo = qobject_cast<QComboBox*>(window))
        value = combo->currentText();
    else
        value = window->windowTitle();
    return value.toStdString();
}

void CWnd::SetForegroundWindow()
{
    // The offscreen platform of the tests has no window stack to raise in.
    if (!HasWindow() || QGuiApplication::platformName() == "offscreen")
        return;
    link->window->raise();
    link->window->activateWindow();
}

void CWnd::Invalidate()
{
    if (HasWindow())
        link->window->update();
}

void CWnd::UpdateWindow()
{
    if (HasWindow() && link->window->isVisible())
        link->window->repaint();
}

bool CWnd::IsPainting() const
{
    return link->painter != nullptr;
}

bool CWnd::SetTimer(uintptr_t id, unsigned milliseconds)
{
    if (!HasWindow())
        return false;
    KillTimer(id);
    const int qtId = link->window->startTimer(int(milliseconds));
    if (qtId == 0)
        return false;
    link->timers[id] = qtId;
    return true;
}

bool CWnd::KillTimer(uintptr_t id)
{
    auto found = link->timers.find(id);
    if (found == link->timers.end())
        return false;
    if (HasWindow())
        link->window->killTimer(found->second);
    link->timers.erase(found);
    return true;
}

bool CWnd::HasTimer(uintptr_t id) const
{
    return link->timers.count(id) != 0;
}

int CWnd::OnEraseBkgnd(CDC*)
{
    return 0;
}

void CWnd::OnTimer(uintptr_t) {}

void CWnd::OnClose()
{
    DestroyWindow();
}

bool CWnd::OnKeyDown(VirtualKey)
{
    return false;
}

} // namespace platform
