#pragma once

#include <memory>

#include "platform/DeviceContext.h"

namespace platform {

class CWnd;

// Draws on a window's client area outside its paint, over what the screen
// shows (an inversion inverts the picture there), without a WM_PAINT: what
// was drawn appears when the context goes. Inside the window's own paint it
// draws into that paint. Without a shown window it draws nothing.
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* window);
    ~CClientDC() override;

private:
    struct Recording;
    std::unique_ptr<Recording> recording;
};

} // namespace platform
