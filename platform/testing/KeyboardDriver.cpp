#include "platform/testing/KeyboardDriver.h"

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
    QTest::keyClick(target, Qt::Key(key), held);
}

} // namespace platform::testing
