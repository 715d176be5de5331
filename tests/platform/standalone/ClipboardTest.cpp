/*
 * Checks copying through a real QGuiApplication, with no application object at all, and through a
 * recorder that can be told which step is to fail.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "TestArguments.h"
#include "platform/Clipboard.h"
#include "platform/testing/ClipboardRecorder.h"

using namespace platform;

TEST(Clipboard, TextReachesTheSystemClipboard)
{
    TestArguments arguments;
    QGuiApplication application(arguments.Count(), arguments.Values());
    const std::string text(20000, 'r'); // longer than any fixed block
    EXPECT_EQ(CopyTextToClipboard(text), ClipboardOk);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), text);
}

TEST(Clipboard, WithoutAGuiApplicationTheClipboardCannotOpen)
{
    EXPECT_EQ(CopyTextToClipboard("report"), ClipboardOpen);
}

TEST(Clipboard, RecorderCapturesCopiesAndFailsChosenSteps)
{
    platform::testing::ClipboardRecorder recorder;
    EXPECT_EQ(CopyTextToClipboard("first"), ClipboardOk);
    // The refused copy still counts as an attempt but leaves no text behind, so Attempts() reaches
    // 2 while Copies() holds "first" alone.
    recorder.FailAt(ClipboardSet);
    EXPECT_EQ(CopyTextToClipboard("second"), ClipboardSet);
    EXPECT_EQ(recorder.Copies(), std::vector<std::string>{"first"});
    EXPECT_EQ(recorder.Attempts(), 2);
}
