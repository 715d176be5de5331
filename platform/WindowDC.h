#pragma once

#include <memory>

#include "platform/DeviceContext.h"

namespace platform {

class CWnd;

// A window's context for measuring: text is measured in the window's font.
// What is drawn on it goes nowhere, as the window is not painting.
class CWindowDC : public CDC {
public:
    explicit CWindowDC(CWnd* window);
    ~CWindowDC() override;

private:
    struct Surface;
    std::unique_ptr<Surface> surface;
};

} // namespace platform
