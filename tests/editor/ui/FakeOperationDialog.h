#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "OperationProgress.h"

// A progress dialog without a window for tests of long-running routines:
// it records what the routine reports and raises m_bCancel as a user would,
// at a chosen SetPos call or once a chosen position is reached.
class FakeOperationDialog : public OperationProgress {
public:
    void Begin() override
    {
        ++begins;
        m_bCancel = 0;
        open = true;
    }
    void End() override
    {
        ++ends;
        open = false;
    }
    void SetMessage(const char* text, int resetPercent) override
    {
        messages.push_back(text ? text : "");
        resets += resetPercent ? 1 : 0;
    }
    void SetRange(uint32_t total) override
    {
        ranges.push_back(total);
        m_nPos = 0;
    }
    void SetPos(uint32_t pos) override
    {
        ++setPosCalls;
        m_nPos = pos;
        positions.push_back(pos);
        if (setPosCalls == cancelAtCall || (cancelAtPosition && pos >= cancelAtPosition))
            m_bCancel = 1;
    }
    uint32_t GetPos() const override { return m_nPos; }
    void DisableCancel() override { ++cancelDisabled; }

    // Counted from 1; 0 never cancels.
    void CancelAtCall(int call) { cancelAtCall = call; }
    void CancelAtPosition(uint32_t position) { cancelAtPosition = position; }

    int begins = 0;
    int ends = 0;
    int resets = 0;
    int setPosCalls = 0;
    int cancelDisabled = 0;
    bool open = false;
    uint32_t m_nPos = 0;
    std::vector<std::string> messages;
    std::vector<uint32_t> ranges;
    std::vector<uint32_t> positions;

private:
    int cancelAtCall = 0;
    uint32_t cancelAtPosition = 0;
};
