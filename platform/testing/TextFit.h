#pragma once

#include <string>
#include <vector>

#include "platform/Wnd.h"

namespace platform::testing {

// The labels, buttons, check boxes, radio buttons and group boxes among the
// window's children whose text, measured with the control's own font, does
// not fit the room the control gives it: a label's words wrapped to its
// width must fit its height, and a button's text must fit beside its
// indicator or inside its frame. One line per control, naming its text and
// the two widths. Controls without text are left out: the program fills
// them later.
std::vector<std::string> TextsThatDoNotFit(const CWnd& window);

} // namespace platform::testing
