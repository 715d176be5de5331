#pragma once

// A test fixture that catches fault reports through the hook the host
// installs: every box (text, caption, style) and every clipboard copy, with
// the user's answer and the clipboard's result chosen by the test.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "QuenlitReportHook.h"

class QuenlitReportRecorder : public ::testing::Test {
protected:
    struct Box {
        std::string text, caption;
        unsigned style;
    };
    static inline std::vector<Box> boxes;
    static inline std::vector<std::string> copies;
    static inline int answer = kQuenlitAnswerCancel;
    static inline int clipboardResult = kQuenlitClipboardOk;

    static int RecordBox(const char* text, const char* caption, unsigned style)
    {
        boxes.push_back({text, caption, style});
        return answer;
    }
    static int RecordCopy(const char* text)
    {
        copies.emplace_back(text);
        return clipboardResult;
    }

    void SetUp() override
    {
        boxes.clear();
        copies.clear();
        answer = kQuenlitAnswerCancel;
        clipboardResult = kQuenlitClipboardOk;
        QuenlitReportHook hook{RecordBox, RecordCopy};
        QuenlitSetReportHook(&hook);
        errno = 0;
    }
    void TearDown() override { QuenlitSetReportHook(nullptr); }

    // Boxes shown since the last call, then forgets them.
    size_t TakeReports()
    {
        const size_t count = boxes.size();
        boxes.clear();
        return count;
    }
};
