/*
 * Checks what ReportError shows and copies, using the recorder's hook in place of real boxes and a
 * real clipboard. The answer and clipboard result must be set before the call.
 */
#include "QuenlitReportRecorder.h"
#include "ReportError.h"

namespace {

using QuenlitReportTest = QuenlitReportRecorder;

TEST_F(QuenlitReportTest, ReportHasNoPrefixNamesTheUnitAndIsCopiedOnOk)
{
    answer = kQuenlitAnswerOk;
    ReportError("/src/tempo-engine/quenlit.cpp", 42, "Divide By Zero Violation");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].style, kQuenlitBoxStop | kQuenlitBoxOkCancel);
    // Comparing rfind from position 0 with 0 tests for a prefix, leaving the rest of the text
    // open.
    EXPECT_EQ(boxes[0].text.rfind("Error Message: Divide By Zero Violation\n\nSystem Error Code: 0 (quenlit::42)"
                                  "\n\nSystem Error Message: Invalid pointer in module.", 0), 0u);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], boxes[0].text);
}

TEST_F(QuenlitReportTest, EmptyMessageAndCancelledBoxCopyNothing)
{
    // SetUp has already chosen Cancel as the answer.
    ReportError("quenlit.cpp", 7, "");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("An error has occurred.  Please send us this information.", 0), 0u);
    EXPECT_TRUE(copies.empty());
}

TEST_F(QuenlitReportTest, FailedClipboardStepHasItsOwnBox)
{
    answer = kQuenlitAnswerOk;
    clipboardResult = kQuenlitClipboardClose;
    ReportError("quenlit.cpp", 7, "x");
    // The first box is the report itself, the second the clipboard failure.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Clipboard copy failed on Close Clipboard.");
    EXPECT_EQ(boxes[1].caption, "Error");
    EXPECT_EQ(boxes[1].style, kQuenlitBoxInformation);
}

} // namespace
