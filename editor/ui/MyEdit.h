#pragma once

#include "platform/Edit.h"

// A read-only edit in colours of its own: the time fields of the lower
// toolbar and of the recording dialog.
class CMyEdit : public platform::CEdit {
public:
    // Both redraw the field at once.
    void SetBackgroundColor(platform::ColorRef color);
    void SetTextColor(platform::ColorRef color);

    platform::ColorRef GetBackgroundColor() const { return background; }
    platform::ColorRef GetTextColor() const { return text; }

private:
    platform::ColorRef background = platform::RGB(255, 255, 255);
    platform::ColorRef text = platform::RGB(0, 0, 0);
};
