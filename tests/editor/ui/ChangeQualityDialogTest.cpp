// Change Audio Quality from the Tools menu: what the dialog shows, the
// rates it refuses and why, the conversions it runs, and undo.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MenuResources.h"
#include "QualityDlg.h"
#include "tests/editor/ui/DocumentWindowFixture.h"
#include "platform/testing/MenuDriver.h"
#include "platform/testing/ModalScript.h"

using platform::testing::ChooseMenuCommand;
using platform::testing::DialogDriver;
using platform::testing::ModalScript;

namespace {

class ChangeQualityDialogTest : public DocumentWindowFixture {
public:
    Bytes WorkFile() const { return Contents(edoc->workFile.pcmPath, edoc->workFile.pcmSize); }
    // Opens the dialog from the menu and plays `play` in it.
    void ChangeQuality(std::function<void(DialogDriver&)> play)
    {
        ModalScript script;
        script.Then(std::move(play));
        ASSERT_TRUE(ChooseMenuCommand(*frame, ID_TOOLS_CHANGE_QUALITY));
        EXPECT_EQ(script.Pending(), 0u);
    }
};

TEST_F(ChangeQualityDialogTest, OpensShowingTheDocumentsFormat)
{
    OpenWindow(16, 2, Pcm16({1, 2}));
    ASSERT_FALSE(HasFatalFailure());
    edoc->sampleRate = 96000;
    ChangeQuality([](DialogDriver& user) {
        EXPECT_EQ(user.Dialog().GetWindowText(), "Change Current Audio Quality");
        EXPECT_EQ(user.Text(IDC_CQ_CURRENT_CHANNELS), "Stereo");
        EXPECT_EQ(user.Text(IDC_CQ_CURRENT_RATE), "96000 Hz");
        EXPECT_EQ(user.Text(IDC_CQ_CURRENT_BITS), "16 Bit");
        EXPECT_TRUE(user.IsChecked(IDC_CQ_STEREO));
        EXPECT_TRUE(user.IsChecked(IDC_CQ_16_BIT));
        EXPECT_TRUE(user.IsChecked(IDC_CQ_MIX));
        // No entry for 96000: the list shows 44100, the edit the rate.
        EXPECT_EQ(user.Text(IDC_CQ_TYPICAL_RATES), "44100");
        EXPECT_EQ(user.Text(IDC_CQ_RATE), "96000");
        user.PressEscape();
    });
    edoc->sampleRate = 8000;
    ChangeQuality([](DialogDriver& user) {
        EXPECT_EQ(user.Text(IDC_CQ_TYPICAL_RATES), "8000");
        user.PressEscape();
    });
}

// Every refusal says why and leaves the document as it was; the limits
// themselves are taken.
TEST_F(ChangeQualityDialogTest, RatesOutsideTheRangeAreRefusedWithTheirMessage)
{
    const char* below = "Sorry, sample rates cannot go below 6000 Hz.";
    const char* above = "Sorry, sample rates cannot go above 384000 Hz.";
    const struct {
        const char* typed;
        const char* box; // null: converted
    } cases[] = {
        {"", below},
        {"abc", below},
        {"5999", below},
        {"-44100", below},
        {"384001", above},
        {"99999999999999999999", above},
        // 4294967297 would wrap to 1 in 32 bits, 4295011396 to 44100.
        {"4295011396", above},
        {"6000", nullptr},
        {"384000", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.typed + "\"");
        OpenWindow(16, 1, Pcm16({100, 200, 300, 400}));
        ASSERT_FALSE(HasFatalFailure());
        const Bytes original = WorkFile();
        boxes.Clear();
        ChangeQuality([&](DialogDriver& user) {
            ASSERT_TRUE(user.SetText(IDC_CQ_RATE, c.typed));
            user.PressReturn();
        });
        if (c.box) {
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.box});
            EXPECT_EQ(WorkFile(), original);
            EXPECT_EQ(edoc->sampleRate, 8000);
            EXPECT_EQ(edoc->undoCount, 0);
        } else {
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
            EXPECT_EQ(edoc->sampleRate, std::stoi(c.typed));
            EXPECT_EQ(edoc->undoCount, 1);
        }
    }
}

// Escape, the close box and the dialog's own Cancel button leave the
// document as it was, whatever was chosen.
TEST_F(ChangeQualityDialogTest, EveryWayOutButOkChangesNothing)
{
    OpenWindow(16, 2, Pcm16({20000, 10000, -4, 4}));
    ASSERT_FALSE(HasFatalFailure());
    const Bytes original = WorkFile();
    const std::function<void(DialogDriver&)> ways[] = {
        [](DialogDriver& user) { user.PressEscape(); },
        [](DialogDriver& user) { user.CloseBox(); },
        [](DialogDriver& user) { ASSERT_TRUE(user.Press(IDC_CQ_CANCEL)); },
    };
    for (const auto& way : ways) {
        ChangeQuality([&](DialogDriver& user) {
            user.Check(IDC_CQ_MONO, true);
            user.Check(IDC_CQ_8_BIT, true);
            ASSERT_TRUE(user.Select(IDC_CQ_TYPICAL_RATES, 0));
            way(user);
        });
        EXPECT_EQ(edoc->changeQualityDialog.m_bPerform, 0);
        EXPECT_EQ(WorkFile(), original);
        EXPECT_EQ(edoc->channels, 2);
        EXPECT_EQ(edoc->undoCount, 0);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    }
}

// Stereo to mono mixes both channels at 50 % with the check ticked and
// adds them without it; Undo gives back the stereo file byte for byte.
TEST_F(ChangeQualityDialogTest, StereoToMonoMixesOrAddsAndUndoes)
{
    const struct {
        bool mix;
        int expected;
    } cases[] = {{true, 15000}, {false, 30000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mix ? "mixed" : "added");
        OpenWindow(16, 2, Pcm16({20000, 10000, 20000, 10000}));
        ASSERT_FALSE(HasFatalFailure());
        const Bytes original = WorkFile();
        ChangeQuality([&](DialogDriver& user) {
            user.Check(IDC_CQ_MONO, true);
            user.Check(IDC_CQ_MIX, c.mix);
            ASSERT_TRUE(user.Press(IDC_CQ_OK));
        });
        EXPECT_EQ(edoc->changeQualityDialog.m_bMix, c.mix ? 1 : 0);
        EXPECT_EQ(edoc->channels, 1);
        EXPECT_EQ(edoc->blockAlign, 2);
        EXPECT_EQ(WorkFile(), Pcm16({c.expected, c.expected}));
        ASSERT_TRUE(ChooseMenuCommand(*frame, ID_EDIT_UNDO));
        EXPECT_EQ(edoc->channels, 2);
        EXPECT_EQ(WorkFile(), original);
        ASSERT_TRUE(ChooseMenuCommand(*frame, ID_EDIT_REDO));
        EXPECT_EQ(WorkFile(), Pcm16({c.expected, c.expected}));
    }
}

// A rate chosen from the list lands in the edit; typing afterwards wins.
TEST_F(ChangeQualityDialogTest, ChoosingARateThenTypingOne)
{
    OpenWindow(8, 1, Bytes(8000, 128));
    ASSERT_FALSE(HasFatalFailure());
    ChangeQuality([](DialogDriver& user) {
        ASSERT_TRUE(user.PickWithMouse(IDC_CQ_TYPICAL_RATES, 4));
        EXPECT_EQ(user.Text(IDC_CQ_RATE), "22050");
        ASSERT_TRUE(user.SetText(IDC_CQ_RATE, "16000"));
        user.Check(IDC_CQ_16_BIT, true);
        user.Check(IDC_CQ_STEREO, true);
        ASSERT_TRUE(user.Press(IDC_CQ_OK));
    });
    EXPECT_EQ(edoc->sampleRate, 16000);
    EXPECT_EQ(edoc->bitsPerSample, 16);
    EXPECT_EQ(edoc->channels, 2);
    // Twice the frames, each of four bytes, and 8-bit silence is 16-bit silence.
    EXPECT_EQ(WorkFile(), Bytes(64000, 0));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

// A document whose new size would pass 32 bits is refused by the
// conversion with its message, and stays as it was.
TEST_F(ChangeQualityDialogTest, ANewSizePastThirtyTwoBitsIsRefused)
{
    // 8000 Hz 8-bit mono to 384000 Hz 16-bit stereo is 192 times the bytes.
    OpenWindow(8, 1, Bytes(23u << 20, 128));
    ASSERT_FALSE(HasFatalFailure());
    ChangeQuality([](DialogDriver& user) {
        user.Check(IDC_CQ_16_BIT, true);
        user.Check(IDC_CQ_STEREO, true);
        ASSERT_TRUE(user.SetText(IDC_CQ_RATE, "384000"));
        ASSERT_TRUE(user.Press(IDC_CQ_OK));
    });
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().rfind("ConvertAudioFile: The converted audio would take", 0), 0u) << boxes.Last();
    EXPECT_EQ(edoc->sampleRate, 8000);
    EXPECT_EQ(edoc->bitsPerSample, 8);
    EXPECT_EQ(edoc->dataLength, 23u << 20);
    EXPECT_EQ(edoc->undoCount, 0);
}

// The Audio Quality panel follows the document's new format, and its old
// one again after Undo.
TEST_F(ChangeQualityDialogTest, TheQualityPanelFollowsTheChangeAndItsUndo)
{
    OpenWindow(16, 2, Pcm16({1, 2, 3, 4}));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_VIEW_AUDIO_QUALITY));
    CQualityDlg* panel = frame->GetQualityDlg();
    ASSERT_NE(panel, nullptr);
    const auto shown = [&] {
        return panel->GetDlgItemText(IDC_QUALITY_RATE) + " / " + panel->GetDlgItemText(IDC_QUALITY_BITS);
    };
    EXPECT_EQ(shown(), "8000 Hz / 16 Bit");
    ChangeQuality([](DialogDriver& user) {
        user.Check(IDC_CQ_8_BIT, true);
        ASSERT_TRUE(user.SetText(IDC_CQ_RATE, "22050"));
        ASSERT_TRUE(user.Press(IDC_CQ_OK));
    });
    EXPECT_EQ(shown(), "22050 Hz / 8 Bit");
    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_EDIT_UNDO));
    EXPECT_EQ(shown(), "8000 Hz / 16 Bit");
    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_EDIT_REDO));
    EXPECT_EQ(shown(), "22050 Hz / 8 Bit");
}

} // namespace
