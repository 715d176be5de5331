// The pitch shift and stretch/compress dialogs as the user meets them:
// defaults, ranges, the initial/final lock, presets and Apply To.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "EveryGroupDialog.h"
#include "FXResource.h"
#include "PitchShiftDialog.h"
#include "ScratchFolder.h"
#include "StretchCompressDialog.h"
#include "TempoToolResource.h"
#include "platform/ListBox.h"
#include "platform/ScrollBar.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/ModalScript.h"

using platform::testing::DialogDriver;
using platform::testing::ModalScript;

namespace {

// Each test gets a fresh fixture and follows one pattern: queue what the user does with
// script.Then, call DoModal, which runs it against the open dialog, then check the fields the
// dialog leaves behind. A step has to be queued before its DoModal and has to end by closing the
// dialog, with OK, Return or Escape.
class TempoToolDialogsTest : public ::testing::Test {
public:
    // Markers set, no highlighted section.
    void MarkersOnly()
    {
        fixture.doc->beginMarker = 100;
        fixture.doc->endMarker = 800;
    }

    // Members are destroyed in reverse order, so the recorder and the script go first and the
    // document's fixture last.
    ToolsFixture fixture;
    ModalScript script;
    platform::testing::MessageBoxRecorder boxes;
};

// Escape must leave m_bPerform at 0, yet the scope and units the dialog chose on opening can still
// be read after it has closed.
TEST_F(TempoToolDialogsTest, PitchShiftOpensAtNoChangeInSemitones)
{
    MarkersOnly();
    CPitchShiftDialog dialog;
    dialog.SetDocument(fixture.doc.get());
    dialog.m_nChannels = 2;
    script.Then([](DialogDriver& user) {
        EXPECT_EQ(user.Dialog().GetWindowText(), "Pitch Shift");
        EXPECT_EQ(user.Text(IDC_PITCH_UNITS), "Semitones");
        EXPECT_EQ(user.Text(IDC_PITCH_INITIAL), "0.00");
        EXPECT_EQ(user.Text(IDC_PITCH_FINAL), "0.00");
        // The bar counts twentieths of a semitone up from -12, so no change stands at (0 + 12) *
        // 20 = 240 and the top, +12, at 480.
        EXPECT_EQ(BarPosition(user, IDC_PITCH_INITIAL_BAR), 240);
        EXPECT_EQ(BarPosition(user, IDC_PITCH_FINAL_BAR), 240);
        EXPECT_TRUE(user.IsChecked(IDC_FX_LOCK_INITIAL_FINAL));
        EXPECT_TRUE(user.IsChecked(IDC_FX_APPLY_MARKERS)) << "no highlighted section, two markers";
        EXPECT_EQ(Listed(user), (std::vector<std::string>{"Decrease by One Tone", "Increase by One Tone",
                                                          "Low to High", "High to Low"}));
        user.PressEscape();
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.m_bPerform, 0);
    EXPECT_EQ(dialog.GetApplyToScope(), MARKER_AREA);
    EXPECT_EQ(dialog.m_nInitialUnit, CPitchShiftDialog::SEMITONES);
    EXPECT_EQ(dialog.m_nDisplayUnit, CPitchShiftDialog::SEMITONES);
}

// Typed values are limited to -12..+12 semitones, also when typed as a
// ratio; a ratio of 0 or below is the lowest pitch.
TEST_F(TempoToolDialogsTest, TypedPitchesAreLimitedAndTheLockCopiesThem)
{
    // displayEntry is the index in the units list, 0 for semitones and 1 for ratio; shown is the
    // text after the edit is taken, and stored is the value expected in the field that belongs to
    // unit.
    struct Case {
        int displayEntry;
        const char* typed;
        const char* shown;
        int32_t unit;
        float stored;
    };
    // The ratio limits are the semitone limits in other terms: 2^(12/12) = 2.0 and 2^(-12/12) =
    // 0.5. So a typed ratio of 3 becomes 2.00, and text that is no number ends at 0.50, just as 0
    // does.
    const Case cases[] = {
        {0, "3.5", "3.50", CPitchShiftDialog::SEMITONES, 3.5f},
        {0, "15", "12.00", CPitchShiftDialog::SEMITONES, 12.0f},
        {0, "-20", "-12.00", CPitchShiftDialog::SEMITONES, -12.0f},
        {1, "3", "2.00", CPitchShiftDialog::RATIO, 2.0f},
        {1, "0", "0.50", CPitchShiftDialog::RATIO, 0.5f},
        {1, "-2", "0.50", CPitchShiftDialog::RATIO, 0.5f},
        {1, "high", "0.50", CPitchShiftDialog::RATIO, 0.5f},
        {1, "1.5", "1.50", CPitchShiftDialog::RATIO, 1.5f},
    };
    // A new dialog for each case starts again from the defaults, with the lock on and both sides
    // in semitones, so no case leans on the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CPitchShiftDialog dialog;
        dialog.SetDocument(fixture.doc.get());
        dialog.m_nChannels = 2;
        script.Then([&](DialogDriver& user) {
            // The unit has to be chosen before typing, because the text is read in the unit on
            // display: "3" is within range as semitones but is cut to 2.00 as a ratio.
            ASSERT_TRUE(user.Select(IDC_PITCH_UNITS, c.displayEntry));
            Type(user, IDC_PITCH_FINAL, c.typed);
            EXPECT_EQ(user.Text(IDC_PITCH_FINAL), c.shown);
            EXPECT_EQ(user.Text(IDC_PITCH_INITIAL), c.shown) << "locked";
            user.Press(platform::IDOK);
        });
        dialog.DoModal();
        EXPECT_EQ(dialog.m_bPerform, 1);
        EXPECT_EQ(dialog.m_nFinalUnit, c.unit);
        EXPECT_EQ(dialog.m_nInitialUnit, c.unit);
        // Each side has one field per unit, and its unit says which of them counts, so the
        // comparison picks the field by unit.
        const float stored = c.unit == CPitchShiftDialog::RATIO ? dialog.m_fFinalRatio : dialog.m_fFinalSemitones;
        EXPECT_NEAR(stored, c.stored, 1e-5f);
        // Exact equality on purpose: the lock has to hand over the very same ratio, not one worked
        // out again through semitones.
        if (c.unit == CPitchShiftDialog::RATIO) {
            EXPECT_EQ(dialog.m_fInitialRatio, dialog.m_fFinalRatio);
        }
    }

    // Unlocked, the other side stays; Return takes the value being typed.
    CPitchShiftDialog dialog;
    dialog.SetDocument(fixture.doc.get());
    dialog.m_nChannels = 1;
    script.Then([](DialogDriver& user) {
        // The lock is on by default, so it must come off before the edit; otherwise -7 would reach
        // the final side too and the last check, which expects 0 there, would fail.
        user.Check(IDC_FX_LOCK_INITIAL_FINAL, false);
        ASSERT_TRUE(user.SetText(IDC_PITCH_INITIAL, "-7"));
        user.PressReturn();
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.m_bPerform, 1);
    EXPECT_EQ(dialog.m_bLockInitialFinal, 0);
    EXPECT_EQ(dialog.m_fInitialSemitones, -7.0f);
    EXPECT_EQ(dialog.m_fFinalSemitones, 0.0f);
}

// A page is ten positions and a line is one. From 240, a page down gives 250, or 250 / 20 - 12 =
// 0.50, and a line up then gives 249, or 0.45. Both bars are moved in turn, since the lock has to
// work in either direction.
TEST_F(TempoToolDialogsTest, PitchBarsStepTwentiethsOfASemitoneAndTheLockMovesBoth)
{
    CPitchShiftDialog dialog;
    dialog.SetDocument(fixture.doc.get());
    dialog.m_nChannels = 2;
    script.Then([&](DialogDriver& user) {
        ASSERT_TRUE(user.Scroll(IDC_PITCH_FINAL_BAR, platform::SB_PAGEDOWN));
        EXPECT_EQ(user.Text(IDC_PITCH_FINAL), "0.50");
        EXPECT_EQ(user.Text(IDC_PITCH_INITIAL), "0.50");
        EXPECT_EQ(BarPosition(user, IDC_PITCH_INITIAL_BAR), 250) << "the initial bar follows the final";
        // Read while the dialog is still open: a bar's move reaches the fields at once and does
        // not wait for OK.
        EXPECT_EQ(dialog.m_fInitialSemitones, 0.5f);
        ASSERT_TRUE(user.Scroll(IDC_PITCH_FINAL_BAR, platform::SB_LINEUP));
        EXPECT_EQ(user.Text(IDC_PITCH_FINAL), "0.45");
        ASSERT_TRUE(user.DragThumb(IDC_PITCH_INITIAL_BAR, 480));
        EXPECT_EQ(user.Text(IDC_PITCH_INITIAL), "12.00");
        EXPECT_EQ(BarPosition(user, IDC_PITCH_FINAL_BAR), 480);
        ASSERT_TRUE(user.Scroll(IDC_PITCH_INITIAL_BAR, platform::SB_PAGEDOWN));
        EXPECT_EQ(BarPosition(user, IDC_PITCH_INITIAL_BAR), 480) << "the bar's end";

        // In ratios the moved side keeps semitones, the other takes the ratio.
        ASSERT_TRUE(user.Select(IDC_PITCH_UNITS, 1));
        // Both sides stand at +12 semitones here, which reads as 2^(12/12) = 2.00 once the edits
        // show ratios.
        EXPECT_EQ(user.Text(IDC_PITCH_INITIAL), "2.00");
        ASSERT_TRUE(user.DragThumb(IDC_PITCH_FINAL_BAR, 0));
        EXPECT_EQ(user.Text(IDC_PITCH_FINAL), "0.50");
        EXPECT_EQ(user.Text(IDC_PITCH_INITIAL), "0.50");
        EXPECT_EQ(dialog.m_nFinalUnit, CPitchShiftDialog::SEMITONES);
        EXPECT_EQ(dialog.m_fFinalSemitones, -12.0f);
        EXPECT_EQ(dialog.m_nInitialUnit, CPitchShiftDialog::RATIO);
        EXPECT_EQ(dialog.m_fInitialRatio, 0.5f);

        // The units change what the edits show, never what is stored.
        ASSERT_TRUE(user.Select(IDC_PITCH_UNITS, 0));
        // The stored ratio of 0.5 is converted for display only, 12 * log2(0.5) = -12, and the
        // next check confirms that the side is still kept as a ratio.
        EXPECT_EQ(user.Text(IDC_PITCH_INITIAL), "-12.00");
        EXPECT_EQ(dialog.m_nInitialUnit, CPitchShiftDialog::RATIO);
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.m_nDisplayUnit, CPitchShiftDialog::SEMITONES);
}

// Built-in records hold nothing but their fields; a user preset keeps the
// value of each side's unit, and applying one shows it in the initial unit.
TEST_F(TempoToolDialogsTest, PitchPresetsKeepTheUnitInUse)
{
    CPitchShiftDialog dialog;
    dialog.SetDocument(fixture.doc.get());
    dialog.m_nChannels = 2;
    script.Then([&](DialogDriver& user) {
        // With no user presets yet, the list holds just the four built-in ones at indexes 0 to 3,
        // so the preset added below lands at index 4.
        ASSERT_EQ(dialog.m_nPresetCount, 4);
        ASSERT_EQ(dialog.m_nBuiltInPresets, 4);
        const PitchShiftPresetLayout low = dialog.m_pPresets[2]->Get<PitchShiftPresetLayout>();
        EXPECT_EQ(low.initialSemitones, 0.0f) << "zero-filled";
        EXPECT_EQ(low.finalSemitones, 0.0f);
        EXPECT_EQ(low.initialRatio, 0.75f);
        EXPECT_EQ(low.finalRatio, 1.25f);
        EXPECT_EQ(low.initialUnit, CPitchShiftDialog::RATIO);
        const PitchShiftPresetLayout down = dialog.m_pPresets[0]->Get<PitchShiftPresetLayout>();
        EXPECT_EQ(down.initialRatio, 0.0f) << "zero-filled";
        EXPECT_EQ(down.initialSemitones, -1.0f);
        EXPECT_EQ(down.lockInitialFinal, 1);
        // "Decrease by One Tone" has 20 characters and its terminating zero is byte 20, so bytes
        // 21 to 127, 107 of them, fill the rest of the 128-byte name and must be zero.
        const std::vector<uint8_t> bytes(dialog.m_pPresets[0]->Bytes() + 21, dialog.m_pPresets[0]->Bytes() + 128);
        EXPECT_EQ(bytes, std::vector<uint8_t>(107, 0)) << "after the name";

        ASSERT_TRUE(user.DoubleClick(IDC_FX_PRESET_LIST, 2));
        EXPECT_EQ(user.Text(IDC_PITCH_UNITS), "Ratio");
        EXPECT_EQ(user.Text(IDC_PITCH_INITIAL), "0.75");
        EXPECT_EQ(user.Text(IDC_PITCH_FINAL), "1.25");
        EXPECT_FALSE(user.IsChecked(IDC_FX_LOCK_INITIAL_FINAL));
        // A ratio of 0.75 is 12 * log2(0.75) = -4.98 semitones, and (-4.98 + 12) * 20 is about
        // 140.
        EXPECT_EQ(BarPosition(user, IDC_PITCH_INITIAL_BAR), 140);

        // Switching the units before typing leaves the initial side as the ratio 0.75 and makes
        // the final side 5 semitones, so the saved preset holds a different unit on each side.
        ASSERT_TRUE(user.Select(IDC_PITCH_UNITS, 0));
        Type(user, IDC_PITCH_FINAL, "5");
        ASSERT_TRUE(user.SetText(IDC_FX_PRESET_NAME, "Mine"));
        ASSERT_TRUE(user.Press(IDC_FX_PRESET_ADD));
        // Another preset is applied in between to change the values, the units and the lock; only
        // then does applying "Mine" show that they come back from the record.
        ASSERT_TRUE(user.DoubleClick(IDC_FX_PRESET_LIST, 1));
        EXPECT_EQ(user.Text(IDC_PITCH_INITIAL), "1.00");
        EXPECT_TRUE(user.IsChecked(IDC_FX_LOCK_INITIAL_FINAL));
        ASSERT_TRUE(user.DoubleClick(IDC_FX_PRESET_LIST, 4));
        EXPECT_EQ(user.Text(IDC_PITCH_UNITS), "Ratio") << "the initial unit of the preset";
        EXPECT_EQ(user.Text(IDC_PITCH_INITIAL), "0.75");
        // The final side is stored as 5 semitones but shown in the preset's initial unit: 2^(5/12)
        // = 1.3348, hence 1.33.
        EXPECT_EQ(user.Text(IDC_PITCH_FINAL), "1.33");
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    const std::vector<uint8_t> file = ReadBytes(dialog.PresetPath());
    // One record of 156 bytes, 128 for the name and 28 for the fields: the added preset is in the
    // file and the four built-in ones are not.
    ASSERT_EQ(file.size(), 156u);
    FXPresetRecord stored = FXPresetRecord::FromBytes(file.data(), file.size(), 156);
    const PitchShiftPresetLayout mine = stored.Get<PitchShiftPresetLayout>();
    EXPECT_EQ(stored.Name(), "Mine");
    EXPECT_EQ(mine.lockInitialFinal, 0);
    EXPECT_EQ(mine.initialUnit, CPitchShiftDialog::RATIO);
    EXPECT_EQ(mine.initialRatio, 0.75f);
    EXPECT_EQ(mine.initialSemitones, 0.0f) << "the unit not in use is not written";
    EXPECT_EQ(mine.finalUnit, CPitchShiftDialog::SEMITONES);
    EXPECT_EQ(mine.finalSemitones, 5.0f);
    EXPECT_EQ(mine.finalRatio, 0.0f);
}

// With markers set and nothing highlighted, the pitch shift dialog picks the markers, but this one
// has to pick the whole file. The second run uses the same dialog object with a highlighted
// section.
TEST_F(TempoToolDialogsTest, StretchOpensAtOneAndFallsBackToAllAudioNeverToTheMarkers)
{
    MarkersOnly();
    CStretchCompressDialog dialog;
    dialog.SetDocument(fixture.doc.get());
    dialog.m_nChannels = 1;
    script.Then([](DialogDriver& user) {
        EXPECT_EQ(user.Dialog().GetWindowText(), "Stretch / Compress Audio");
        EXPECT_EQ(user.Text(IDC_FX_RATIO_LEFT), "1.0000");
        EXPECT_EQ(user.Text(IDC_FX_RATIO_RIGHT), "1.0000");
        // 1.0 lies a third of the way from 0.5 to 2.0, (1.0 - 0.5) / 1.5 = 0.333, and the bar
        // stands at 333.
        EXPECT_EQ(BarPosition(user, IDC_FX_RATIO_BAR_LEFT), 333);
        EXPECT_TRUE(user.IsChecked(IDC_FX_LOCK_INITIAL_FINAL));
        EXPECT_TRUE(user.IsChecked(IDC_FX_APPLY_ALL));
        EXPECT_FALSE(user.IsChecked(IDC_FX_APPLY_MARKERS));
        EXPECT_EQ(Listed(user),
                  (std::vector<std::string>{"Speed Up 25%", "Slow Down 25%", "Fast to Slow", "Slow to Fast"}));
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.GetApplyToScope(), ENTIRE_FILE);
    EXPECT_EQ(dialog.m_bPerform, 1);

    fixture.doc->selectionStart = 0;
    fixture.doc->selectionEnd = 400;
    // The first run ended on the entire file, so the highlighted section is asked for explicitly,
    // by the id of its button, before the dialog opens again.
    dialog.m_nApplyTo = IDC_FX_APPLY_HIGHLIGHTED;
    script.Then([](DialogDriver& user) {
        EXPECT_TRUE(user.IsChecked(IDC_FX_APPLY_HIGHLIGHTED));
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.GetApplyToScope(), SELECTED_AREA);
}

TEST_F(TempoToolDialogsTest, StretchRatiosStayWithinHalfAndDoubleAndPresetsApply)
{
    struct Case {
        const char* typed;
        const char* shown;
        float stored;
    };
    CStretchCompressDialog dialog;
    dialog.SetDocument(fixture.doc.get());
    dialog.m_nChannels = 2;
    script.Then([&](DialogDriver& user) {
        // The cases share one open dialog, so each typed value replaces the one before. The text
        // goes into the left edit and value[1] is the right side, which gets it through the lock;
        // 0.5, 2.0 and 1.25 are exact as floats, so plain equality holds.
        for (const Case& c : {Case{"0", "0.5000", 0.5f}, Case{"-3", "0.5000", 0.5f}, Case{"5", "2.0000", 2.0f},
                              Case{"1.25", "1.2500", 1.25f}}) {
            SCOPED_TRACE(c.typed);
            Type(user, IDC_FX_RATIO_LEFT, c.typed);
            EXPECT_EQ(user.Text(IDC_FX_RATIO_LEFT), c.shown);
            EXPECT_EQ(user.Text(IDC_FX_RATIO_RIGHT), c.shown) << "locked";
            EXPECT_EQ(dialog.m_ratio.value[1], c.stored);
        }
        // "Fast to Slow" runs from 0.65 to 1.35 and takes the lock off, which the scroll below
        // relies on: with the lock on, moving the right bar would move the left side too.
        ASSERT_TRUE(user.DoubleClick(IDC_FX_PRESET_LIST, 2));
        EXPECT_FALSE(user.IsChecked(IDC_FX_LOCK_INITIAL_FINAL));
        EXPECT_EQ(user.Text(IDC_FX_RATIO_LEFT), "0.6500");
        EXPECT_EQ(user.Text(IDC_FX_RATIO_RIGHT), "1.3500");
        ASSERT_TRUE(user.Scroll(IDC_FX_RATIO_BAR_RIGHT, platform::SB_PAGEDOWN));
        EXPECT_EQ(user.Text(IDC_FX_RATIO_LEFT), "0.6500") << "unlocked";
        // The preset just applied is a built-in one, so Remove must refuse with exactly one
        // message box, whose text is checked after the dialog has closed.
        ASSERT_TRUE(user.Press(IDC_FX_PRESET_REMOVE));
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Sorry, this is a default preset.  Cannot delete."}));
    // "Slow Down 25%" holds 1.25 on both sides: the ratio is one of length, so values above 1 slow
    // the audio down.
    const StretchCompressPresetLayout slow = dialog.m_pPresets[1]->Get<StretchCompressPresetLayout>();
    EXPECT_EQ(slow.lockInitialFinal, 1);
    EXPECT_EQ(slow.ratio[0], 1.25f);
    EXPECT_EQ(slow.ratio[1], 1.25f);
}

// No dialog is opened; FillParameters works straight from the fields. The initial side is 12
// semitones, a ratio of 2.0, and is passed on as 1 / 2.0 = 0.5; the final ratio of 0.5 becomes
// 2.0. The two sides use different units so that both conversions are covered.
TEST_F(TempoToolDialogsTest, PitchShiftHandsTheLibraryTheInverseRatios)
{
    CPitchShiftDialog dialog;
    dialog.SetDocument(fixture.doc.get());
    dialog.m_fInitialSemitones = 12.0f;
    dialog.m_nFinalUnit = CPitchShiftDialog::RATIO;
    dialog.m_fFinalRatio = 0.5f;
    FXParameters parameters;
    EXPECT_EQ(dialog.FillParameters(&parameters), 0);
    EXPECT_EQ(parameters.ratio[0], 0.5f);
    EXPECT_EQ(parameters.ratio[1], 2.0f);
}

} // namespace
