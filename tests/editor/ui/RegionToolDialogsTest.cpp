#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FXResource.h"
#include "InsertAudioDialog.h"
#include "MenuResources.h"
#include "RegionToolResource.h"
#include "SineWaveDialog.h"
#include "tests/editor/tools/KernelSamples.h"
#include "tests/editor/ui/DocumentWindowFixture.h"
#include "platform/ScrollBar.h"
#include "platform/testing/MenuDriver.h"
#include "platform/testing/ModalScript.h"

using namespace platform;
using platform::testing::ChooseMenuCommand;
using platform::testing::DialogDriver;
using platform::testing::ModalScript;

namespace {

constexpr const char* LIMIT = CInsertAudioDialog::LIMIT_MESSAGE;

Bytes Mono16(const std::vector<int>& samples)
{
    return SampleBytes(SampleLayout{16, 1}, samples);
}

class RegionToolDialogs : public DocumentWindowFixture {
public:
    Bytes WorkFile() const { return Contents(edoc->workFile.pcmPath, edoc->workFile.pcmSize); }

    // Opens the tool from its menu entry with `step` as the user's part.
    void Choose(unsigned command, ModalScript::Step step)
    {
        ModalScript script;
        script.Then(std::move(step));
        ASSERT_TRUE(ChooseMenuCommand(*frame, command));
        EXPECT_EQ(script.Pending(), 0u);
    }
    void Undo(const Bytes& original)
    {
        ASSERT_TRUE(ChooseMenuCommand(*frame, ID_EDIT_UNDO));
        EXPECT_EQ(WorkFile(), original);
    }
};

// A built-in preset picked from the list, the slope changed with the
// mouse, a bar moved by keys and by its thumb: each reaches the fade.
TEST_F(RegionToolDialogs, FadeAndPanFromTheToolsMenu)
{
    struct Case {
        const char* what;
        int preset;
        int slope; // -1: as the preset has it
        std::vector<int> out;
    };
    const Case cases[] = {
        {"Fade In - Linear", 3, -1, {0, 2500, 5000, 7500}},
        {"Fade Out - Linear made logarithmic", 1, 1, {10000, 4881, 2596, 1107}},
        {"Fade Out - Logarithmic made linear", 0, 0, {10000, 7500, 5000, 2500}},
    };
    const Bytes original = Mono16({10000, 10000, 10000, 10000});
    OpenWindow(16, 1, original);
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        Choose(ID_TOOLS_FADE, [&](DialogDriver& driver) {
            EXPECT_EQ(driver.Dialog().GetWindowText(), "Fade Audio In / Out");
            EXPECT_TRUE(driver.IsChecked(IDC_FX_APPLY_ALL));
            ASSERT_TRUE(driver.DoubleClick(IDC_FX_PRESET_LIST, c.preset));
            if (c.slope >= 0)
                ASSERT_TRUE(driver.PickWithMouse(IDC_FX_SLOPE, c.slope));
            ASSERT_TRUE(driver.Press(IDOK));
        });
        EXPECT_EQ(WorkFile(), Mono16(c.out));
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
        Undo(original);
    }

    // The ending volume's bar paged twelve times from -90 dB, a dB a page,
    // the starting one dragged to the middle (-40 dB): with the lock on,
    // both channels follow.
    Choose(ID_TOOLS_FADE, [&](DialogDriver& driver) {
        for (int page = 0; page < 12; ++page)
            ASSERT_TRUE(driver.Scroll(IDC_FX_VOLUME2_BAR_LEFT, SB_PAGEDOWN));
        ASSERT_TRUE(driver.DragThumb(IDC_FX_VOLUME1_BAR_LEFT, 500));
        EXPECT_EQ(driver.Text(IDC_FX_VOLUME1_RIGHT), "-40.00");
        ASSERT_TRUE(driver.Press(IDOK));
    });
    EXPECT_EQ(edoc->fadeDialog.m_volume1.dB[1], -40.0f);
    EXPECT_EQ(edoc->fadeDialog.m_volume2.Decibels(1), -78.0f);
    EXPECT_EQ(edoc->undoCount, 1);
    Undo(original);

    // Volumes typed in percent after the units combo is switched with the mouse.
    Choose(ID_TOOLS_FADE, [&](DialogDriver& driver) {
        ASSERT_TRUE(driver.Select(IDC_FX_UNITS, 1));
        EXPECT_EQ(driver.Text(IDC_FX_VOLUME1_LEFT), "1.00");
        ASSERT_TRUE(driver.SetText(IDC_FX_VOLUME1_LEFT, "50"));
        ASSERT_TRUE(driver.SetText(IDC_FX_VOLUME2_LEFT, "50"));
        ASSERT_TRUE(driver.Press(IDOK));
    });
    EXPECT_EQ(WorkFile(), Mono16({5000, 5000, 5000, 5000}));
}

// The dialog's defaults and the group captions as the user sees them.
TEST_F(RegionToolDialogs, MixPasteFromTheEditMenuAtTheTrackingBarAndTheBeginMarker)
{
    const Bytes original = Mono16({100, 200, 300, 400, 500, 600});
    OpenWindow(16, 1, original);
    ASSERT_FALSE(HasFatalFailure());
    edoc->selectionStart = 0;
    edoc->selectionEnd = 4;
    ASSERT_TRUE(ChooseMenuCommand(*frame, ID_EDIT_COPY));
    edoc->selectionStart = edoc->selectionEnd = 6;
    Choose(ID_EDIT_PASTE_MIX, [&](DialogDriver& driver) {
        EXPECT_EQ(driver.Dialog().GetWindowText(), "Mix Paste Clipboard");
        EXPECT_EQ(driver.Text(IDC_FX_VOLUME1_LEFT), "0.00");
        EXPECT_EQ(driver.Text(IDC_FX_VOLUME2_RIGHT), "0.00");
        ASSERT_TRUE(driver.Press(IDOK));
    });
    EXPECT_EQ(WorkFile(), Mono16({100, 200, 300, 500, 700, 600}));
    Undo(original);

    // From the begin marker, the document's side typed down to nothing.
    edoc->beginMarker = 8;
    edoc->endMarker = 12;
    Choose(ID_EDITOR_EDIT_MARKER_PASTE_MIX, [&](DialogDriver& driver) {
        ASSERT_TRUE(driver.SetText(IDC_FX_VOLUME1_LEFT, "-90"));
        ASSERT_TRUE(driver.Press(IDOK));
    });
    EXPECT_EQ(WorkFile(), Mono16({100, 200, 300, 400, 100, 200}));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    Undo(original);
}

TEST_F(RegionToolDialogs, InsertSilenceFromTheToolsMenu)
{
    // 8000 Hz, 16-bit stereo: 32000 bytes a second.
    const Bytes original(64, 7);
    OpenWindow(16, 2, original);
    ASSERT_FALSE(HasFatalFailure());
    edoc->selectionStart = edoc->selectionEnd = 16;
    Choose(ID_TOOLS_INSERT_SILENCE, [&](DialogDriver& driver) {
        EXPECT_EQ(driver.Dialog().GetWindowText(), "Insert Silence");
        EXPECT_EQ(driver.Text(IDC_SILENCE_LENGTH), "00:10.000");
        EXPECT_TRUE(driver.IsChecked(IDC_INSERT_AT_TRACKER));
        EXPECT_FALSE(driver.IsEnabled(IDC_INSERT_AT_BEGIN_MARKER));
        ASSERT_TRUE(driver.SetText(IDC_SILENCE_LENGTH, "0:01.5"));
        ASSERT_TRUE(driver.Focus(IDC_INSERT_AT_TRACKER));
        EXPECT_EQ(driver.Text(IDC_SILENCE_LENGTH), "00:01.500");
        ASSERT_TRUE(driver.Press(IDOK));
    });
    EXPECT_EQ(edoc->insertSilenceDialog.m_nLength, 48000u);
    EXPECT_EQ(WorkFile(), Cat({Slice(original, 0, 16), Bytes(48000, 0), Slice(original, 16, 64)}));
    EXPECT_EQ(edoc->selectionStart, 0u);
    Undo(original);

    // At the begin marker; the length shown is the one kept.
    edoc->beginMarker = 4;
    Choose(ID_TOOLS_INSERT_SILENCE, [&](DialogDriver& driver) {
        EXPECT_EQ(driver.Text(IDC_SILENCE_LENGTH), "00:01.500");
        driver.Check(IDC_INSERT_AT_BEGIN_MARKER, true);
        ASSERT_TRUE(driver.SetText(IDC_SILENCE_LENGTH, ".001"));
        ASSERT_TRUE(driver.Press(IDOK));
    });
    EXPECT_EQ(WorkFile(), Cat({Slice(original, 0, 4), Bytes(32, 0), Slice(original, 4, 64)}));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

// Esc, the close box, and a length that is no time at all each leave the
// audio alone.
TEST_F(RegionToolDialogs, InsertSilenceThatInsertsNothing)
{
    const Bytes original(64, 7);
    OpenWindow(16, 2, original);
    ASSERT_FALSE(HasFatalFailure());
    const ModalScript::Step steps[] = {
        [](DialogDriver& driver) {
            driver.SetText(IDC_SILENCE_LENGTH, "0:02");
            driver.PressEscape();
        },
        [](DialogDriver& driver) { driver.CloseBox(); },
        [](DialogDriver& driver) {
            driver.SetText(IDC_SILENCE_LENGTH, "0");
            driver.Press(IDOK);
        },
    };
    for (const ModalScript::Step& step : steps) {
        Choose(ID_TOOLS_INSERT_SILENCE, step);
        EXPECT_EQ(edoc->insertSilenceDialog.m_bPerform, 0);
        EXPECT_EQ(WorkFile(), original);
        EXPECT_EQ(edoc->undoCount, 0);
    }
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

// Ten minutes pass; a millisecond more, or a text that is no time, gives
// the limit message once and proposes ten minutes.
TEST_F(RegionToolDialogs, InsertSilenceHoldsItsLengthToTenMinutes)
{
    OpenWindow(8, 1, Bytes(64, 128));
    ASSERT_FALSE(HasFatalFailure());
    struct Case {
        std::string text;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {{"10:00.000", {}}, {"10:00.001", {LIMIT}}, {"abc", {LIMIT}}, {"", {LIMIT}},
                          {std::string(63, '9'), {LIMIT}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        boxes.Clear();
        Choose(ID_TOOLS_INSERT_SILENCE, [&](DialogDriver& driver) {
            ASSERT_TRUE(driver.SetText(IDC_SILENCE_LENGTH, c.text));
            ASSERT_TRUE(driver.Focus(IDC_INSERT_AT_TRACKER));
            EXPECT_EQ(driver.Text(IDC_SILENCE_LENGTH), "10:00.000");
            EXPECT_EQ(boxes.Texts(), c.boxes);
            driver.PressEscape();
        });
        EXPECT_EQ(edoc->insertSilenceDialog.m_nLength, 600u * 8000u);
    }

    // Return in the edit: the dialog stays open on the limit, proposing ten minutes.
    boxes.Clear();
    Choose(ID_TOOLS_INSERT_SILENCE, [&](DialogDriver& driver) {
        ASSERT_TRUE(driver.SetText(IDC_SILENCE_LENGTH, "11:00"));
        driver.PressReturn();
        EXPECT_FALSE(driver.Dialog().HasEnded());
        EXPECT_EQ(driver.Text(IDC_SILENCE_LENGTH), "10:00.000");
        driver.PressEscape();
    });
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{LIMIT});
    EXPECT_EQ(edoc->undoCount, 0);
}

// The box takes the focus from the dialog and gives it back: the edit's
// losing it again is no second leaving by the user.
TEST_F(RegionToolDialogs, TheLimitMessageShowsOnceWhileTheFocusMovesToItsBox)
{
    OpenWindow(8, 1, Bytes(64, 128));
    ASSERT_FALSE(HasFatalFailure());
    std::vector<std::string> shown;
    DialogDriver* active = nullptr;
    const ScopedHook<MessageBoxSink> sink(SetMessageBoxSink, [&](const MessageBoxRequest& request) {
        shown.push_back(request.text);
        if (active && shown.size() < 5) {
            active->Focus(IDC_SILENCE_LENGTH);
            active->Focus(IDC_INSERT_AT_TRACKER);
        }
        return IDOK;
    });
    Choose(ID_TOOLS_INSERT_SILENCE, [&](DialogDriver& driver) {
        active = &driver;
        ASSERT_TRUE(driver.SetText(IDC_SILENCE_LENGTH, "20:00"));
        ASSERT_TRUE(driver.Focus(IDC_INSERT_AT_TRACKER));
        active = nullptr;
        driver.PressEscape();
    });
    EXPECT_EQ(shown, std::vector<std::string>{LIMIT});
}

// Nothing in the program opens the sine wave's dialog; shown on its own it
// offers its preset, its scroll tool over level, frequency and phase, and
// the insert's length and position.
TEST_F(RegionToolDialogs, SineWaveDialogShownDirectly)
{
    OpenWindow(16, 2, Bytes(64, 0));
    ASSERT_FALSE(HasFatalFailure());
    edoc->beginMarker = 8;
    CSineWaveDialog& sine = edoc->sineWaveDialog;
    sine.m_nChannels = 2;
    ModalScript script;
    script.Then([&](DialogDriver& driver) {
        EXPECT_EQ(driver.Dialog().GetWindowText(), "Insert Sine Wave");
        EXPECT_EQ(driver.Text(IDC_SINE_WAVE_LENGTH), "00:10.000");
        EXPECT_EQ(driver.Text(IDC_FX_VOLUME1_LEFT), "-5.00");
        EXPECT_EQ(driver.Text(IDC_FX_VALUE6_RIGHT), "220.00");
        EXPECT_TRUE(driver.IsEnabled(IDC_INSERT_AT_BEGIN_MARKER));
        // The scroll tool's second entry drives the frequency: its right bar
        // to the end is 800 Hz on both channels, as the lock holds them.
        ASSERT_TRUE(driver.Select(IDC_FX_SCROLL_TOOL, 1));
        ASSERT_TRUE(driver.DragThumb(IDC_FX_SCROLL_RIGHT, 1000));
        EXPECT_EQ(driver.Text(IDC_FX_VALUE6_LEFT), "800.00");
        ASSERT_TRUE(driver.DoubleClick(IDC_FX_PRESET_LIST, 0));
        EXPECT_EQ(driver.Text(IDC_FX_VALUE6_LEFT), "220.00");
        driver.Check(IDC_INSERT_AT_BEGIN_MARKER, true);
        ASSERT_TRUE(driver.SetText(IDC_SINE_WAVE_LENGTH, ".5"));
        ASSERT_TRUE(driver.Press(IDOK));
    });
    sine.DoModal();
    EXPECT_EQ(script.Pending(), 0u);
    EXPECT_EQ(sine.m_bPerform, 1);
    EXPECT_EQ(sine.m_nLength, 16000u);
    EXPECT_EQ(sine.m_nPosition, CInsertAudioDialog::AT_BEGIN_MARKER);
    EXPECT_EQ(sine.WaveParameters().frequency[1], 220.0f);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

} // namespace
