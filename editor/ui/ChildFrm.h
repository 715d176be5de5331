#pragma once

#include "platform/MDIChildWnd.h"

// A document window: one view of one document inside the main frame.
class CChildFrame : public platform::CMDIChildWnd {};
