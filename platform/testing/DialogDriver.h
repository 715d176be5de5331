#pragma once

#include <string>

#include "platform/Dialog.h"

class QWidget;

namespace platform::testing {

// Plays the user's part on a dialog whose window is up (a modeless one, or
// a modal one inside a ModalScript) with real key and mouse events at the
// controls, so that every handler the user would set off runs: typing
// into an edit gives its change notifications, clicking a button takes
// the focus from the edit before. A disabled or hidden control does not
// answer.
class DialogDriver {
public:
    explicit DialogDriver(CDialog& dialog) : dialog(dialog) {}

    // Gives the edit the focus, selects its text and types over it. A
    // read-only edit cannot be typed into: its text is set as the program
    // would (as a Browse button does). False when there is no such edit,
    // or it is disabled or hidden.
    bool SetText(int id, const std::string& text);
    std::string Text(int id) const;
    // Clicks the check box or radio when it is not in that state yet.
    void Check(int id, bool checked);
    bool IsChecked(int id) const;
    // Clicks the button; false when there is none or it cannot be clicked.
    bool Press(int id);
    // Picks an entry of a list box (a click) or combo box (the keyboard).
    bool Select(int id, int index);
    // Picks an entry of a combo box with the mouse: a click opens its list,
    // a click on the entry chooses it and closes the list; returns once the
    // list is closed (false if it stays open).
    bool PickWithMouse(int id, int index);
    bool DoubleClick(int id, int index);
    // Double-clicks the entry of a tree that shows `text`, among those
    // listed so far; false when there is none.
    bool DoubleClickTreeEntry(int id, const std::string& text);
    // A line or page step (SB_LINEUP ... SB_BOTTOM) on a scroll bar, trackbar or spin.
    bool Scroll(int id, unsigned code);
    // Drags the thumb of a bar to `position` and lets it go.
    bool DragThumb(int id, int position);
    bool Focus(int id);
    void PressEscape();
    void PressReturn();
    void CloseBox();
    bool Exists(int id) const;
    bool IsEnabled(int id) const;
    bool IsVisible(int id) const;
    CDialog& Dialog() const { return dialog; }

private:
    QWidget* Usable(int id) const;
    void KeyAtFocus(int key);

    CDialog& dialog;
};

} // namespace platform::testing
