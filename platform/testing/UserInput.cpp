/*
 * Turns a test's mouse, keyboard and menu actions into Qt events for the window's widget. Most
 * mouse calls build their event here, shift the client point past the window's edge and send it
 * directly, so the handlers have run by the time the call returns. Plain keys, menu titles and
 * title bar buttons go through QTest instead. A call on a window that has no widget does nothing.
 */
#include "platform/testing/UserInput.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <QWheelEvent>

#include <utility>

#include "platform/LayerWidget.h"

namespace platform::testing {

namespace {

// Client coordinates start inside the edge that a LayerWidget draws within its own area, so the
// edge is added on both axes: with an edge of 2, client (10, 5) is widget (12, 7). Other widgets
// have no such offset.
QPoint At(QWidget* widget, Point point)
{
    const auto* own = dynamic_cast<const LayerWidget*>(widget);
    const int edge = own ? own->EdgeWidth() : 0;
    return QPoint(point.x + edge, point.y + edge);
}

// Only the Shift and Control bits count here; button bits in the same value are left to ButtonsOf.
Qt::KeyboardModifiers ModifiersOf(unsigned keys)
{
    Qt::KeyboardModifiers modifiers;
    if (keys & MK_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (keys & MK_CONTROL)
        modifiers |= Qt::ControlModifier;
    return modifiers;
}

Qt::MouseButtons ButtonsOf(unsigned keys)
{
    Qt::MouseButtons buttons;
    if (keys & MK_LBUTTON)
        buttons |= Qt::LeftButton;
    if (keys & MK_RBUTTON)
        buttons |= Qt::RightButton;
    return buttons;
}

Qt::MouseButton QtButton(UserInput::Button button)
{
    return button == UserInput::Button::Left ? Qt::LeftButton : Qt::RightButton;
}

// `button` is the one that caused the event and `held` the ones down once it has happened, as Qt
// defines them; a move has no causing button and a release no longer holds its own.
void SendMouse(CWnd& window, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, Point point, unsigned keys)
{
    QWidget* widget = window.GetSafeHwnd();
    if (!widget)
        return;
    const QPoint at = At(widget, point);
    // The event carries the same spot in widget and in screen coordinates, so a handler may use
    // either.
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, held, ModifiersOf(keys));
    QApplication::sendEvent(widget, &event);
}

Qt::Key QtKey(unsigned key)
{
    // Letters and digits have the same codes in both systems, so they pass straight through; only
    // upper-case letters are virtual keys.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return Qt::Key(key);
    static const std::pair<unsigned, Qt::Key> keys[] = {
        {VK_BACK, Qt::Key_Backspace}, {VK_TAB, Qt::Key_Tab},       {VK_RETURN, Qt::Key_Return},
        {VK_ESCAPE, Qt::Key_Escape},  {VK_SPACE, Qt::Key_Space},   {VK_PRIOR, Qt::Key_PageUp},
        {VK_NEXT, Qt::Key_PageDown},  {VK_END, Qt::Key_End},       {VK_HOME, Qt::Key_Home},
        {VK_LEFT, Qt::Key_Left},      {VK_UP, Qt::Key_Up},         {VK_RIGHT, Qt::Key_Right},
        {VK_DOWN, Qt::Key_Down},      {VK_DELETE, Qt::Key_Delete}, {VK_SHIFT, Qt::Key_Shift},
        {VK_CONTROL, Qt::Key_Control},
    };
    for (const auto& [code, qtKey] : keys)
        if (code == key)
            return qtKey;
    // A key outside the table is sent as unknown, so a test that needs another key has to add it
    // there.
    return Qt::Key_unknown;
}

// Where the window's style draws `control` of its title bar, inside the
// frame that a document window draws around it.
QPoint TitleControlCentre(QWidget* widget, QStyle::SubControl control)
{
    // The style places the buttons according to the window's flags and state, so both are copied
    // from the widget before it is asked.
    QStyleOptionTitleBar option;
    option.initFrom(widget);
    option.titleBarFlags = widget->windowFlags();
    option.titleBarState = int(widget->windowState());
    option.subControls = QStyle::SC_All;
    option.text = widget->windowTitle();
    QStyle* style = widget->style();
    const bool framed = !widget->isMaximized() && !style->styleHint(QStyle::SH_TitleBar_NoBorder, &option, widget);
    const int border = framed ? 4 : 0;
    const int height = style->pixelMetric(QStyle::PM_TitleBarHeight, &option, widget);
    // A framed window 300 wide gets a title bar that starts at x = 4 and is 292 wide; a maximized
    // one, or one whose style draws no title bar border, uses the full 300.
    option.rect = QRect(border, border, widget->width() - 2 * border, height);
    return style->subControlRect(QStyle::CC_TitleBar, &option, control, widget).center();
}

} // namespace

void UserInput::Press(CWnd& window, Button button, Point point, unsigned keys)
{
    SendMouse(window, QEvent::MouseButtonPress, QtButton(button), QtButton(button), point, keys);
}

void UserInput::Release(CWnd& window, Button button, Point point, unsigned keys)
{
    // No button is reported as held: Qt gives the state after the release.
    SendMouse(window, QEvent::MouseButtonRelease, QtButton(button), Qt::NoButton, point, keys);
}

void UserInput::DoubleClick(CWnd& window, Button button, Point point, unsigned keys)
{
    // The system's order: down, up, double-click, up.
    Press(window, button, point, keys);
    Release(window, button, point, keys);
    // The second press arrives as the double-click event, so the window sees one plain press and
    // two releases.
    SendMouse(window, QEvent::MouseButtonDblClick, QtButton(button), QtButton(button), point, keys);
    Release(window, button, point, keys);
}

void UserInput::Move(CWnd& window, Point point, unsigned held)
{
    // `held` serves twice: its button bits become the held buttons and its MK_SHIFT and MK_CONTROL
    // bits the modifiers.
    SendMouse(window, QEvent::MouseMove, Qt::NoButton, ButtonsOf(held), point, held);
}

void UserInput::Enter(CWnd& window, Point point)
{
    QWidget* widget = window.GetSafeHwnd();
    if (!widget)
        return;
    const QPoint at = At(widget, point);
    QEnterEvent event(at, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

void UserInput::Leave(CWnd& window)
{
    QWidget* widget = window.GetSafeHwnd();
    if (!widget)
        return;
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(widget, &event);
}

void UserInput::Wheel(CWnd& window, int delta, Point point)
{
    QWidget* widget = window.GetSafeHwnd();
    if (!widget)
        return;
    const QPoint at = At(widget, point);
    // The turn goes in as a vertical angle delta and the pixel delta stays empty, so a handler has
    // to read the angle.
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

void UserInput::ContextMenu(CWnd& window, Point point)
{
    QWidget* widget = window.GetSafeHwnd();
    if (!widget)
        return;
    const QPoint at = At(widget, point);
    // Sends the menu request alone, with no right button press or release before it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
}

void UserInput::KeyDown(CWnd& window, unsigned key)
{
    if (QWidget* widget = window.GetSafeHwnd())
        QTest::keyPress(widget, QtKey(key));
}

void UserInput::KeyUp(CWnd& window, unsigned key)
{
    if (QWidget* widget = window.GetSafeHwnd())
        QTest::keyRelease(widget, QtKey(key));
}

void UserInput::Type(QWidget* target, const std::string& text)
{
    if (!target)
        return;
    for (const QChar c : QString::fromStdString(text)) {
        // ASCII characters go through QTest, which finds their key. Any other character has no key
        // code here, so its press and release carry it only as the event's text.
        if (c.unicode() < 0x80) {
            QTest::keyClick(target, char(c.unicode()));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

void UserInput::Type(CWnd& window, const std::string& text)
{
    Type(window.GetSafeHwnd(), text);
}

void UserInput::Activate(CWnd& window)
{
    // Activation belongs to top-level windows, so a child passes it on to the window that contains
    // it.
    if (QWidget* widget = window.GetSafeHwnd())
        QApplication::setActiveWindow(widget->window());
}

void UserInput::CloseBox(CWnd& window)
{
    // Asks through the close event, so the window's own handler runs and may refuse.
    if (QWidget* widget = window.GetSafeHwnd())
        widget->close();
}

void UserInput::OpenMenu(CWnd& window, int position)
{
    QWidget* widget = window.GetSafeHwnd();
    auto* bar = widget ? widget->findChild<QMenuBar*>() : nullptr;
    // Positions count from 0; with three entries, 2 is the last and 3 is ignored, as is a window
    // with no menu bar.
    if (!bar || position < 0 || position >= bar->actions().size())
        return;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().at(position)).center());
}

void UserInput::ClickTitleButton(CWnd& window, TitleButton button)
{
    QWidget* widget = window.GetSafeHwnd();
    if (!widget)
        return;
    const QStyle::SubControl control = button == TitleButton::Minimize   ? QStyle::SC_TitleBarMinButton
                                       : button == TitleButton::Maximize ? QStyle::SC_TitleBarMaxButton
                                                                         : QStyle::SC_TitleBarNormalButton;
    const QPoint at = TitleControlCentre(widget, control);
    // Through the window system, so the click lands on whatever is on top
    // there; the window learns which button is under the pointer as it moves.
    QTest::mouseMove(widget, at);
    QTest::mousePress(widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, at);
}

} // namespace platform::testing
