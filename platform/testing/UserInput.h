#pragma once

#include <string>

#include "platform/Wnd.h"

class QWidget;

namespace platform::testing {

// Real input events at a window, as the user's mouse and keyboard make them:
// they reach the window through the same path as the system's, so the
// handlers run with the arguments the user's action gives. Points are in
// the window's client coordinates; `keys` holds MK_SHIFT and MK_CONTROL.
class UserInput {
public:
    enum class Button { Left, Right };
    // The buttons of a document window's title bar; Restore stands where
    // Maximize stood while the window is maximized.
    enum class TitleButton { Minimize, Maximize, Restore };

    static void Press(CWnd& window, Button button, Point point, unsigned keys = 0);
    static void Release(CWnd& window, Button button, Point point, unsigned keys = 0);
    static void DoubleClick(CWnd& window, Button button, Point point, unsigned keys = 0);
    // A move with the buttons of `held` (MK_LBUTTON, MK_RBUTTON) down.
    static void Move(CWnd& window, Point point, unsigned held = 0);
    // The pointer coming over the window from outside, and leaving it.
    static void Enter(CWnd& window, Point point);
    static void Leave(CWnd& window);
    // Wheel turns of `delta` (WHEEL_DELTA a notch, forward positive).
    static void Wheel(CWnd& window, int delta, Point point);
    static void ContextMenu(CWnd& window, Point point);
    // A virtual key (VK_...) pressed or let go.
    static void KeyDown(CWnd& window, unsigned key);
    static void KeyUp(CWnd& window, unsigned key);
    static void Type(QWidget* target, const std::string& text);
    static void Type(CWnd& window, const std::string& text);
    // Makes the window's top-level window the active one, as a click on it would.
    static void Activate(CWnd& window);
    static void CloseBox(CWnd& window);
    // Clicks the title of the window's menu bar entry at `position`, which
    // opens its pull-down menu.
    static void OpenMenu(CWnd& window, int position);
    // Moves the pointer over the title bar's button and clicks it.
    static void ClickTitleButton(CWnd& window, TitleButton button);
};

} // namespace platform::testing
