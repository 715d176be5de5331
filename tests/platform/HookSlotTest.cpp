#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/HookSlot.h"
#include "platform/MessageBox.h"
#include "platform/testing/MessageBoxRecorder.h"

using namespace platform;

// Installers nest and each puts back exactly what it replaced, in whatever
// order the doubles of a test come and go.
TEST(ScopedHook, NestedInstallersRestoreWhatTheyReplaced)
{
    std::string seen;
    auto sinkNamed = [&seen](const char* name) {
        return MessageBoxSink([&seen, name](const MessageBoxRequest&) {
            seen = name;
            return int(AnswerOk);
        });
    };
    {
        ScopedHook<MessageBoxSink> outer(SetMessageBoxSink, sinkNamed("outer"));
        {
            platform::testing::MessageBoxRecorder recorder;
            ScopedHook<MessageBoxSink> inner(SetMessageBoxSink, sinkNamed("inner"));
            ShowMessageBox("a");
            EXPECT_EQ(seen, "inner");
            EXPECT_EQ(recorder.Count(), 0u);
        }
        ShowMessageBox("b");
        EXPECT_EQ(seen, "outer");
    }
    // The default is back: nothing installed remains.
    const MessageBoxSink left = SetMessageBoxSink(nullptr);
    EXPECT_FALSE(left);
}
