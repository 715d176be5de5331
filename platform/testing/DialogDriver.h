#pragma once

#include <string>

#include "platform/Dialog.h"

namespace platform::testing {

// Plays the user's part on a dialog whose window is up (a modeless one, or
// a modal one inside a ModalScript): sets controls by id and presses
// buttons. A disabled or hidden button does not answer a press.
class DialogDriver {
public:
    explicit DialogDriver(CDialog& dialog) : dialog(dialog) {}

    void SetText(int id, const std::string& text);
    std::string Text(int id) const;
    void Check(int id, bool checked);
    bool IsChecked(int id) const;
    // Clicks the button; false when there is none or it cannot be clicked.
    bool Press(int id);
    void PressEscape();
    void PressReturn();
    void CloseBox();
    bool Exists(int id) const;
    bool IsEnabled(int id) const;
    bool IsVisible(int id) const;
    CDialog& Dialog() const { return dialog; }

private:
    CDialog& dialog;
};

} // namespace platform::testing
