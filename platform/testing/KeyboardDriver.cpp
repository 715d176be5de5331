#include "platform/testing/KeyboardDriver.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "platform/QtKeys.h"
#include "platform/Wnd.h"

namespace platform::testing {

void PressKey(CWnd& window, unsigned virtualKey, unsigned char modifiers)
{
    QWidget* target = window.GetSafeHwnd();
    if (!target)
        return;
    if (QWidget* focus = target->focusWidget())
        target = focus;
    // An open menu holds the keyboard, as it does on the screen.
    if (QWidget* popup = QApplication::activePopupWidget())
        target = popup;
    bool keypad = false;
    const int key = QtKeyOf(virtualKey, keypad);
    Qt::KeyboardModifiers held;
    if (keypad)
        held |= Qt::KeypadModifier;
    if (modifiers & FSHIFT)
        held |= Qt::ShiftModifier;
    if (modifiers & FCONTROL)
        held |= Qt::ControlModifier;
    if (modifiers & FALT)
        held |= Qt::AltModifier;
    // The window system sends Tab with Shift held as Backtab.
    const int sent = key == Qt::Key_Tab && (modifiers & FSHIFT) ? int(Qt::Key_Backtab) : key;
    QTest::keyClick(target, Qt::Key(sent), held);
}

} // namespace platform::testing
