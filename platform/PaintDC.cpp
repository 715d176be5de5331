/*
 * Gives a paint handler its context by borrowing the painter held in the window's link; a null
 * window borrows nothing.
 */
#include "platform/PaintDC.h"

#include "platform/WndLink.h"

namespace platform {

CPaintDC::CPaintDC(CWnd* window)
{
    if (window)
        Borrow(window->link->painter);
}

} // namespace platform
