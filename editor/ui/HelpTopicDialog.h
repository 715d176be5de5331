#pragma once

#include "platform/Wnd.h"

// The modeless help topic window. Nothing in the program creates its
// window, so it stays windowless.
class CHelpTopicDialog : public platform::CWnd {};
