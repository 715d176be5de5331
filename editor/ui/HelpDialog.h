#pragma once

#include "platform/Wnd.h"

// The modeless help window. Nothing in the program creates its window, so
// it stays windowless; a topic shown to it goes nowhere.
class CHelpDialog : public platform::CWnd {
public:
    void ShowTopic(int) {}
};
