#pragma once

#include <cstdint>

// What a long operation reports to and asks of the progress window, so the
// core's routines never need the window itself. Ranges and positions are in
// units of 100 bytes; a working loop reads m_bCancel right after each SetPos
// and stops when it is set.
class OperationProgress {
public:
    virtual ~OperationProgress() = default;

    virtual void Begin() = 0;
    virtual void SetMessage(const char* text, int resetPercent) = 0;
    virtual void SetRange(uint32_t total) = 0;
    virtual void SetPos(uint32_t pos) = 0;
    virtual uint32_t GetPos() const = 0;
    virtual void DisableCancel() = 0;
    virtual void End() = 0;

    int m_bCancel = 0;
};
