/*
 * Shows message boxes while a recorder is installed and checks which answers come back and which
 * recorder keeps the texts.
 */
#include <gtest/gtest.h>

#include "platform/testing/MessageBoxRecorder.h"

using platform::testing::MessageBoxRecorder;

TEST(MessageBoxSink, RecorderCapturesBoxesAndScriptsAnswers)
{
    MessageBoxRecorder boxes;
    boxes.Answer(platform::AnswerCancel);
    EXPECT_EQ(platform::ShowMessageBox("first", platform::BoxInformation | platform::BoxOkCancel),
              platform::AnswerCancel);
    // The scripted answer served the first box only. Unscripted boxes get OK, or Yes when they ask
    // Yes or No.
    EXPECT_EQ(platform::ShowMessageBox("second"), platform::AnswerOk);
    EXPECT_EQ(platform::ShowMessageBox("third", platform::BoxQuestion | platform::BoxYesNo), platform::AnswerYes);
    ASSERT_EQ(boxes.Count(), 3u);
    EXPECT_EQ(boxes.Boxes()[0].caption, platform::ApplicationTitle());
    EXPECT_EQ(boxes.Last(), "third");
}

TEST(MessageBoxSink, NestedRecorderRestoresTheOuterOne)
{
    MessageBoxRecorder outer;
    {
        MessageBoxRecorder inner;
        platform::ShowMessageBox("inner");
        EXPECT_EQ(inner.Count(), 1u);
    }
    platform::ShowMessageBox("outer");
    // Exactly one text: the box shown while the inner recorder lived never reached this one.
    EXPECT_EQ(outer.Texts(), std::vector<std::string>{"outer"});
}
