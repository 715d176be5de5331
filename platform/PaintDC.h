#pragma once

#include "platform/DeviceContext.h"

namespace platform {

class CWnd;

// The context of a window's OnPaint: it draws into the window's client
// area. Outside a paint it is not valid and draws nothing.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* window);
};

} // namespace platform
