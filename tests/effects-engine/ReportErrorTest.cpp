/*
 * Drives ReportError and GetFileBaseName with the message box and the clipboard replaced by
 * recording functions. The hook takes plain functions, so what they record and what they answer
 * are kept in globals. SetUp resets these before it installs the hook, and TearDown removes the
 * hook again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportError.h"
#include "SorvexReportHook.h"

namespace {

struct Box {
    std::string text, caption;
    unsigned style;
};
std::vector<Box> boxes;
std::vector<std::string> copies;
int answer = kSorvexAnswerOk;
int clipboardResult = kSorvexClipboardOk;

int RecordBox(const char* text, const char* caption, unsigned style)
{
    boxes.push_back({text, caption, style});
    return answer;
}

int RecordCopy(const char* text)
{
    copies.emplace_back(text);
    return clipboardResult;
}

class SorvexReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        boxes.clear();
        copies.clear();
        answer = kSorvexAnswerOk;
        clipboardResult = kSorvexClipboardOk;
        SorvexReportHook hook{RecordBox, RecordCopy};
        SorvexSetReportHook(&hook);
        // The first test expects system error code 0, so a value left by earlier code must not
        // reach the report.
        errno = 0;
    }
    void TearDown() override { SorvexSetReportHook(nullptr); }
};

TEST_F(SorvexReportTest, ReportHasNoPrefixAndNamesTheSourceUnit)
{
    ReportError("./effects-engine/Echo.cpp", 42, "Divide by zero error.");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(boxes[0].style, kSorvexBoxStop | kSorvexBoxOkCancel);
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // and leaves the rest of the text open.
    EXPECT_EQ(boxes[0].text.rfind("Error Message: Divide by zero error.\n\nSystem Error Code: 0 (Echo::42)"
                                  "\n\nSystem Error Message: Invalid pointer in module.", 0), 0u);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], boxes[0].text);
}

TEST_F(SorvexReportTest, EmptyMessageAndCancelledBox)
{
    answer = kSorvexAnswerCancel;
    EXPECT_EQ(ReportError("Sorvex.cpp", 7, ""), kSorvexAnswerCancel);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("An error has occurred.  Please send us this information.", 0), 0u);
    EXPECT_TRUE(copies.empty());
}

TEST_F(SorvexReportTest, FailedClipboardStepHasItsOwnBox)
{
    // The first box is answered OK, the copy then fails, and the failure gets a second box.
    clipboardResult = kSorvexClipboardSet;
    ReportError("Sorvex.cpp", 7, "x");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].text, "Clipboard copy failed on Set Clipboard.");
    EXPECT_EQ(boxes[1].style, kSorvexBoxInformation);
}

TEST(SorvexFileBaseName, CutsFolderAndExtension)
{
    // A dot starts an extension only after the last slash and not as the first character of the
    // name: b.c is a folder, and .hidden stays whole.
    struct Case { const char* path; const char* base; };
    const Case cases[] = {
        {"./Generic.cpp", "Generic"}, {"/a/b/reverb.cpp", "reverb"},
        {"/a/.hidden", ".hidden"}, {"/a/b.c/FFT", "FFT"}, {"Levels.cpp", "Levels"},
    };
    for (const Case& c : cases) {
        char out[260];
        GetFileBaseName(c.path, out);
        EXPECT_STREQ(out, c.base) << c.path;
    }
}

} // namespace
