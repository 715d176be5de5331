#pragma once

class QAbstractSlider;
class QWidget;

namespace platform {

// Turns what a control reports (a click, a changed text, a new selection, a
// moved bar) into the message its parent window gets: WM_COMMAND with the
// control's id and notification code, or WM_HSCROLL / WM_VSCROLL with the
// scroll code and position.
class ControlSignals {
public:
    // Wires a control made for a dialog template or by a control's Create.
    static void Connect(QWidget* control);
    // Edits, list boxes and combo boxes tell their parent of the focus.
    static void FocusChanged(QWidget* control, bool gained);
    static void Notify(QWidget* control, int code);

    // Marks a bar as an up-down control: its arrows step the position and
    // report it, as the system's spin does. The bar holds the position
    // times `sign`: -1 when the up arrow raises it, since a bar's up arrow
    // lowers its value.
    static void MarkSpin(QAbstractSlider* bar, int sign);
    static int SpinSign(const QAbstractSlider* bar);

private:
    static void ConnectBar(QAbstractSlider* bar);
    static void Scroll(QAbstractSlider* bar, unsigned code, int position);
};

} // namespace platform
