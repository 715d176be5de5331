/*
 * Runs effect dialogs modally under a script and checks both what the controls show and what the
 * members hold afterwards. Each script.Then queues a callback for one opening, so it must come
 * before the matching DoModal, and the callback has to end the dialog itself. Members set before
 * DoModal decide how the dialog opens; those left after it carry the outcome and feed the next
 * opening of the same object. Most cases use EveryGroupDialog, the last two the volume and copy
 * channel dialogs.
 */
#include <gtest/gtest.h>

#include "CopyChannelDialog.h"
#include "EveryGroupDialog.h"
#include "FXResource.h"
#include "Resource.h"
#include "VolumeDialog.h"
#include "platform/ScrollBar.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/ModalScript.h"

using platform::testing::DialogDriver;
using platform::testing::ModalScript;

namespace {

class FXDialogTest : public ::testing::Test {
public:
    // Declared first, so the window system and the application exist before the script and the
    // message box recorder are constructed, and outlast them on the way down.
    ToolsFixture fixture;
    ModalScript script;
    platform::testing::MessageBoxRecorder boxes;
};

} // namespace

// Opens one dialog object repeatedly while the document's ranges change, so the scope chosen last
// time is present at each new opening and must not override what the ranges allow.
TEST_F(FXDialogTest, ApplyToPrefersTheSelectionAndFallsBackToAllAudio)
{
    EveryGroupDialog dialog;
    dialog.SetDocument(fixture.doc.get());
    dialog.m_nChannels = 2;
    // Selection 40..400 and markers 100..800 are both usable here, so the checked button shows
    // which one wins.
    fixture.doc->selectionStart = 40;
    fixture.doc->selectionEnd = 400;
    fixture.doc->beginMarker = 100;
    fixture.doc->endMarker = 800;
    script.Then([](DialogDriver& user) {
        EXPECT_TRUE(user.IsChecked(IDC_FX_APPLY_HIGHLIGHTED));
        EXPECT_TRUE(user.IsEnabled(IDC_FX_APPLY_MARKERS));
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.GetApplyToScope(), SELECTED_AREA);
    EXPECT_EQ(dialog.m_bPerform, 1);

    // Start and end are now both 40, which counts as no selection. The markers are still usable,
    // yet the dialog opens on All Audio and takes the marker range only when the user picks it.
    fixture.doc->selectionEnd = 40;
    script.Then([](DialogDriver& user) {
        EXPECT_TRUE(user.IsChecked(IDC_FX_APPLY_ALL)) << "never the other range";
        EXPECT_FALSE(user.IsEnabled(IDC_FX_APPLY_HIGHLIGHTED));
        EXPECT_TRUE(user.IsEnabled(IDC_FX_APPLY_MARKERS));
        user.Check(IDC_FX_APPLY_MARKERS, true);
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.GetApplyToScope(), MARKER_AREA);

    struct Markers {
        uint32_t begin, end;
    };
    // An empty range and a marker missing at either end each disable the marker choice. The
    // previous opening ended on MARKER_AREA, so the first turn also shows that this choice is
    // dropped once it is unusable.
    for (const Markers& m : {Markers{300, 300}, Markers{MARKER_NOT_SET, 300}, Markers{300, MARKER_NOT_SET}}) {
        fixture.doc->beginMarker = m.begin;
        fixture.doc->endMarker = m.end;
        script.Then([](DialogDriver& user) {
            EXPECT_FALSE(user.IsEnabled(IDC_FX_APPLY_MARKERS));
            EXPECT_TRUE(user.IsChecked(IDC_FX_APPLY_ALL));
            user.Press(platform::IDOK);
        });
        dialog.DoModal();
        EXPECT_EQ(dialog.GetApplyToScope(), ENTIRE_FILE);
    }
}

// For one channel the boxes show a fixed state that differs from the members: lock appears checked
// although m_bLock is 0. The check after OK proves that this display is not written back.
TEST_F(FXDialogTest, MonoDocumentShowsLockAndSetChannelsCheckedAndDisabled)
{
    fixture.doc->channels = 1;
    EveryGroupDialog dialog;
    dialog.SetDocument(fixture.doc.get());
    dialog.m_nChannels = 1;
    dialog.m_bLock = 0;
    dialog.m_bLeft = 1;
    dialog.m_bRight = 0;
    script.Then([](DialogDriver& user) {
        EXPECT_TRUE(user.IsChecked(IDC_FX_LOCK));
        EXPECT_FALSE(user.IsEnabled(IDC_FX_LOCK));
        EXPECT_TRUE(user.IsChecked(IDC_FX_LEFT_CHANNEL));
        EXPECT_FALSE(user.IsEnabled(IDC_FX_LEFT_CHANNEL));
        EXPECT_FALSE(user.IsChecked(IDC_FX_RIGHT_CHANNEL));
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.m_bLock, 0);
    EXPECT_EQ(dialog.m_bStereo, 0);
    // Left without right is mode 2, the same value the cancel test gets after unchecking the right
    // channel.
    EXPECT_EQ(dialog.GetChannelMode(), 2);
}

// A typed percentage is converted to decibels, limited to -90..+10 dB and stored as a percentage
// again. With percent = 100 * 10^(dB / 20), the upper limit is about 316.23 % and the lower about
// 0.00316 %, which two decimals show as 0.00.
TEST_F(FXDialogTest, TypedPercentagesAreLimitedInDecibelsAndStoredAsPercent)
{
    EveryGroupDialog dialog;
    dialog.SetDocument(fixture.doc.get());
    dialog.m_nChannels = 2;
    // The expected limits come from the same conversion function, which allows the exact float
    // comparisons at the end of the test.
    float limitPercent = 0.0f;
    DecibelsToPercent(10.0f, &limitPercent);
    float floorPercent = 0.0f;
    DecibelsToPercent(-90.0f, &floorPercent);
    script.Then([&](DialogDriver& user) {
        EXPECT_EQ(user.Text(IDC_FX_VOLUME1_LEFT), "0.00");
        EXPECT_EQ(user.Text(IDC_FX_VOLUME1_UNIT_LEFT), "dB");
        ASSERT_TRUE(user.Select(IDC_FX_UNITS, 1));
        EXPECT_EQ(user.Text(IDC_FX_VOLUME1_LEFT), "100.00");
        EXPECT_EQ(user.Text(IDC_FX_VOLUME2_UNIT_RIGHT), "%");
        // 500 % is about 13.98 dB, so it is cut to 10 dB, the end of the bar.
        Type(user, IDC_FX_VOLUME1_LEFT, "500");
        EXPECT_EQ(user.Text(IDC_FX_VOLUME1_LEFT), "316.23");
        EXPECT_EQ(BarPosition(user, IDC_FX_VOLUME1_BAR_LEFT), 1000);
        EXPECT_EQ(BarPosition(user, IDC_FX_SCROLL_LEFT), 1000) << "the scroll tool drives pair 1";
        // Zero percent has no finite decibel value; it ends at the -90 dB floor, so the stored
        // percentage is small but not 0.
        Type(user, IDC_FX_VOLUME1_RIGHT, "0");
        EXPECT_EQ(user.Text(IDC_FX_VOLUME1_RIGHT), "0.00");
        EXPECT_EQ(BarPosition(user, IDC_FX_VOLUME1_BAR_RIGHT), 0);
        // A negative percentage has no logarithm, and "half" has no leading number. Both must end
        // at the floor too, since a NaN stored here would fail the comparisons below.
        Type(user, IDC_FX_VOLUME2_LEFT, "-20");
        EXPECT_EQ(user.Text(IDC_FX_VOLUME2_LEFT), "0.00");
        Type(user, IDC_FX_VOLUME2_RIGHT, "half");
        EXPECT_EQ(user.Text(IDC_FX_VOLUME2_RIGHT), "0.00");
        EXPECT_EQ(BarPosition(user, IDC_FX_VOLUME2_BAR_RIGHT), 0) << "pair 2's bars follow too";
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.m_volume1.percent[0], limitPercent);
    EXPECT_EQ(dialog.m_volume1.bPercentSet[0], 1);
    EXPECT_EQ(dialog.m_volume1.percent[1], floorPercent);
    for (int channel = 0; channel < 2; ++channel) {
        EXPECT_EQ(dialog.m_volume2.percent[channel], floorPercent) << "never NaN";
        EXPECT_EQ(dialog.m_volume2.bPercentSet[channel], 1);
    }
}

// Switching units only converts the text, while moving a bar replaces the stored form. The pair
// starts as 50 % with bPercentSet at 1 and ends as -6 dB with the flag at 0, on both channels
// because of the lock.
TEST_F(FXDialogTest, UnitsChangeOnlyTheShownFormAndBarsStoreDecibels)
{
    EveryGroupDialog dialog;
    dialog.SetDocument(fixture.doc.get());
    dialog.m_nChannels = 2;
    dialog.m_bLock = 1;
    dialog.m_volume1.percent[0] = dialog.m_volume1.percent[1] = 50.0f;
    dialog.m_volume1.bPercentSet[0] = dialog.m_volume1.bPercentSet[1] = 1;
    script.Then([&](DialogDriver& user) {
        EXPECT_EQ(user.Text(IDC_FX_VOLUME1_LEFT), "-6.02");
        ASSERT_TRUE(user.Select(IDC_FX_UNITS, 1));
        EXPECT_EQ(user.Text(IDC_FX_VOLUME1_LEFT), "50.00");
        ASSERT_TRUE(user.Select(IDC_FX_UNITS, 0));
        EXPECT_EQ(dialog.m_volume1.bPercentSet[0], 1) << "the stored form stays";
        EXPECT_EQ(dialog.m_volume1.percent[0], 50.0f);
        const int before = BarPosition(user, IDC_FX_VOLUME1_BAR_LEFT);
        // 50 % is -6.0206 dB, which is 839.79 of 1000 steps above -90 and is cut to 839. One line
        // down gives 840, exactly -90 + 84 = -6 dB, so the text changes from -6.02 to -6.00.
        EXPECT_EQ(before, 839);
        ASSERT_TRUE(user.Scroll(IDC_FX_VOLUME1_BAR_LEFT, platform::SB_LINEDOWN));
        EXPECT_EQ(BarPosition(user, IDC_FX_VOLUME1_BAR_LEFT), 840);
        EXPECT_EQ(BarPosition(user, IDC_FX_VOLUME1_BAR_RIGHT), 840) << "locked";
        EXPECT_EQ(user.Text(IDC_FX_VOLUME1_RIGHT), "-6.00");
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    for (int channel = 0; channel < 2; ++channel) {
        EXPECT_EQ(dialog.m_volume1.bPercentSet[channel], 0);
        EXPECT_FLOAT_EQ(dialog.m_volume1.dB[channel], -6.0f);
    }
}

// Starts the right wet bar at its maximum and the left ratio bar at its minimum, then steps each
// outwards; neither position nor value may move.
TEST_F(FXDialogTest, BarStepsStopAtTheEndsOfTheRange)
{
    EveryGroupDialog dialog;
    dialog.SetDocument(fixture.doc.get());
    dialog.m_nChannels = 2;
    dialog.m_volume2.dB[1] = 10.0f;
    dialog.m_ratio.value[0] = 0.5f;
    script.Then([](DialogDriver& user) {
        EXPECT_EQ(BarPosition(user, IDC_FX_VOLUME2_BAR_RIGHT), 1000);
        ASSERT_TRUE(user.Scroll(IDC_FX_VOLUME2_BAR_RIGHT, platform::SB_PAGEDOWN));
        EXPECT_EQ(BarPosition(user, IDC_FX_VOLUME2_BAR_RIGHT), 1000);
        EXPECT_EQ(user.Text(IDC_FX_VOLUME2_RIGHT), "10.00");
        ASSERT_TRUE(user.Scroll(IDC_FX_RATIO_BAR_LEFT, platform::SB_LINEUP));
        EXPECT_EQ(user.Text(IDC_FX_RATIO_LEFT), "0.5000");
        // Half of the bar over 0.5..2 is 0.5 + 0.5 * 1.5 = 1.25. Ratios are shown with four
        // decimals, volumes with two.
        ASSERT_TRUE(user.DragThumb(IDC_FX_RATIO_BAR_LEFT, 500));
        EXPECT_EQ(user.Text(IDC_FX_RATIO_LEFT), "1.2500");
        EXPECT_EQ(user.Text(IDC_FX_RATIO_RIGHT), "1.0000") << "initial and final are not locked";
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.m_volume2.dB[1], 10.0f);
    EXPECT_EQ(dialog.m_ratio.value[0], 1.25f);
}

// The scroll tool's bars act on whichever pair the combo names, and the entries depend on the
// effect: index 3 is the decline percentage here but the LFO delay in the chorus test.
TEST_F(FXDialogTest, ScrollToolDrivesThePairItsComboNames)
{
    EveryGroupDialog reverb("reverb", 2);
    reverb.SetDocument(fixture.doc.get());
    reverb.m_nChannels = 2;
    reverb.m_bLock = 1;
    script.Then([](DialogDriver& user) {
        ASSERT_TRUE(user.Select(IDC_FX_SCROLL_TOOL, 3)); // "Decline Percentage"
        EXPECT_EQ(BarPosition(user, IDC_FX_SCROLL_LEFT), 500);
        // 50 on a 0..100 range is position 500. A page is 10 steps, so 510 stands for 51, and the
        // lock carries it to the right channel.
        ASSERT_TRUE(user.Scroll(IDC_FX_SCROLL_LEFT, platform::SB_PAGEDOWN));
        EXPECT_EQ(user.Text(IDC_FX_VALUE5_LEFT), "51.00");
        EXPECT_EQ(user.Text(IDC_FX_VALUE5_RIGHT), "51.00");
        EXPECT_EQ(BarPosition(user, IDC_FX_SCROLL_RIGHT), 510);
        user.Press(platform::IDOK);
    });
    reverb.DoModal();
    EXPECT_EQ(reverb.m_value5.value[0], 51.0f);
    EXPECT_EQ(reverb.m_value5.value[1], 51.0f);
    // The delay keeps its starting value, so the tool moved only the selected pair. The count
    // below shows that UpdateLiveEffect ran at least once.
    EXPECT_EQ(reverb.m_value3.value[0], 20.0f);
    EXPECT_GT(reverb.updates, 0);
}

// The limit works per channel and from both sides: lowering a delay pulls its LFO delay down, and
// a larger LFO delay is cut to the delay of its own channel.
TEST_F(FXDialogTest, ChorusKeepsEachLfoDelayWithinItsDelay)
{
    EveryGroupDialog chorus;
    chorus.SetDocument(fixture.doc.get());
    chorus.m_nChannels = 2;
    chorus.m_value4.value[0] = chorus.m_value4.value[1] = 15.0f;
    script.Then([](DialogDriver& user) {
        // Only the left delay drops from 20 to 10, so the left LFO delay falls from 15 to 10 while
        // the right keeps 15.
        Type(user, IDC_FX_VALUE3_LEFT, "10");
        EXPECT_EQ(user.Text(IDC_FX_VALUE4_LEFT), "10.00");
        EXPECT_EQ(user.Text(IDC_FX_VALUE4_RIGHT), "15.00");
        Type(user, IDC_FX_VALUE4_RIGHT, "30");
        EXPECT_EQ(user.Text(IDC_FX_VALUE4_RIGHT), "20.00");
        user.Check(IDC_FX_LOCK, true);
        ASSERT_TRUE(user.Select(IDC_FX_SCROLL_TOOL, 3)); // "LFO Delay"
        // Position 900 asks for 90 ms on both locked channels. Each is cut to its own delay, 10
        // and 20, so locked values may still differ.
        ASSERT_TRUE(user.DragThumb(IDC_FX_SCROLL_LEFT, 900));
        EXPECT_EQ(user.Text(IDC_FX_VALUE4_LEFT), "10.00");
        EXPECT_EQ(user.Text(IDC_FX_VALUE4_RIGHT), "20.00");
        user.Press(platform::IDOK);
    });
    chorus.DoModal();
    EXPECT_EQ(chorus.m_value4.value[0], 10.0f);
    EXPECT_EQ(chorus.m_value4.value[1], 20.0f);
    EXPECT_EQ(chorus.m_bLock, 1);
}

// Return and Escape end the dialog with the edit still focused: the value
// being typed is taken first, and only the perform flag tells them apart.
TEST_F(FXDialogTest, ReturnAndEscapeTakeTheValueBeingTyped)
{
    struct Case {
        bool escape;
        int perform;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        // A new dialog for each key, so the values checked after Escape cannot be left over from
        // Return.
        EveryGroupDialog dialog;
        dialog.SetDocument(fixture.doc.get());
        dialog.m_nChannels = 2;
        script.Then([&](DialogDriver& user) {
            // Uses SetText rather than Type, so the focus is not moved to another control before
            // the key ends the dialog. The 400 must still be limited to the phase maximum of 360.
            ASSERT_TRUE(user.SetText(IDC_FX_VALUE6_LEFT, "2.5"));
            ASSERT_TRUE(user.SetText(IDC_FX_VALUE7_RIGHT, "400"));
            if (c.escape)
                user.PressEscape();
            else
                user.PressReturn();
        });
        dialog.DoModal();
        EXPECT_EQ(dialog.m_bPerform, c.perform);
        EXPECT_EQ(dialog.m_value6.value[0], 2.5f);
        EXPECT_EQ(dialog.m_value7.value[1], 360.0f);
    }
}

// The members receive the edits even when the dialog is cancelled, so a caller has to test
// m_bPerform before applying anything.
TEST_F(FXDialogTest, CancelKeepsTheEditedValuesButClearsThePerformFlag)
{
    EveryGroupDialog dialog;
    dialog.SetDocument(fixture.doc.get());
    dialog.m_nChannels = 2;
    script.Then([](DialogDriver& user) {
        Type(user, IDC_FX_VALUE3_RIGHT, "42.125");
        user.Check(IDC_FX_LOCK_INITIAL_FINAL, true);
        // With the initial and final lock on, the right ratio follows the left. The text is
        // rounded to 1.2346, but the member keeps 1.23456.
        Type(user, IDC_FX_RATIO_LEFT, "1.23456");
        EXPECT_EQ(user.Text(IDC_FX_RATIO_RIGHT), "1.2346");
        ASSERT_TRUE(user.Select(IDC_FX_SLOPE, 1));
        user.Check(IDC_FX_RIGHT_CHANNEL, false);
        user.Press(platform::IDCANCEL);
    });
    // Queued before the first DoModal, this runs at the second one, where the controls are filled
    // from the members. 42.125 shows as 42.13 because halves round away from zero.
    script.Then([](DialogDriver& user) {
        EXPECT_EQ(user.Text(IDC_FX_VALUE3_RIGHT), "42.13");
        EXPECT_TRUE(user.IsChecked(IDC_FX_LOCK_INITIAL_FINAL));
        EXPECT_FALSE(user.IsChecked(IDC_FX_RIGHT_CHANNEL));
        user.CloseBox();
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.m_bPerform, 0);
    EXPECT_EQ(dialog.m_value3.value[1], 42.125f);
    EXPECT_EQ(dialog.m_ratio.value[1], 1.23456f);
    EXPECT_EQ(dialog.m_nSlope, 1);
    EXPECT_EQ(dialog.GetChannelMode(), 2);
    dialog.DoModal();
    EXPECT_EQ(dialog.m_bPerform, 0);
    EXPECT_EQ(boxes.Count(), 0u);
}

// Unlike EveryGroupDialog, this dialog opens in percent and with the channels locked, so a value
// typed on the left must appear on the right as soon as the edit loses the focus.
TEST_F(FXDialogTest, VolumeShowsItsGroupsAndTakesATypedPercentageOnBothChannels)
{
    CVolumeDialog dialog;
    dialog.SetDocument(fixture.doc.get());
    dialog.m_nChannels = 2;
    script.Then([&](DialogDriver& user) {
        EXPECT_EQ(dialog.GetWindowText(), "Adjust Volume Level");
        for (int id : {IDC_FX_APPLY_HIGHLIGHTED, IDC_FX_APPLY_MARKERS, IDC_FX_APPLY_ALL, IDC_FX_UNITS, IDC_FX_LOCK,
                       IDC_FX_VOLUME1_BAR_LEFT, IDC_FX_VOLUME1_BAR_RIGHT})
            EXPECT_TRUE(user.Exists(id)) << id;
        EXPECT_TRUE(user.IsChecked(IDC_FX_APPLY_ALL));
        EXPECT_TRUE(user.IsChecked(IDC_FX_LOCK));
        EXPECT_EQ(user.Text(IDC_FX_VOLUME1_LEFT), "100.00");
        EXPECT_EQ(user.Text(IDC_FX_VOLUME1_UNIT_LEFT), "%");
        EXPECT_TRUE(user.SetText(IDC_FX_VOLUME1_LEFT, "50"));
        EXPECT_TRUE(user.Focus(IDC_FX_VOLUME1_RIGHT)); // leaving the edit takes the value
        EXPECT_EQ(user.Text(IDC_FX_VOLUME1_RIGHT), "50.00"); // locked
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(script.Shown(), std::vector<int>{IDD_VOLUME});
    EXPECT_EQ(dialog.m_bPerform, 1);
    // The comparison allows a few units of float rounding instead of demanding exactly 50.
    EXPECT_FLOAT_EQ(dialog.m_volume1.Percent(0), 50.0f);
    EXPECT_FLOAT_EQ(dialog.m_volume1.Percent(1), 50.0f);
    EXPECT_EQ(boxes.Count(), 0u);
}

// The two directions exclude each other but form a separate group from Apply To, so changing one
// must leave All Audio checked. The choice lives in two opposite flags that the second opening
// reads back.
TEST_F(FXDialogTest, CopyChannelKeepsTheChosenDirectionForTheNextOpening)
{
    CCopyChannelDialog dialog;
    dialog.SetDocument(fixture.doc.get());
    dialog.m_nChannels = 2;
    script.Then([&](DialogDriver& user) {
        EXPECT_EQ(dialog.GetWindowText(), "Copy Channel");
        EXPECT_TRUE(user.IsChecked(IDC_COPY_LEFT_TO_RIGHT));
        EXPECT_FALSE(user.IsChecked(IDC_COPY_RIGHT_TO_LEFT));
        EXPECT_TRUE(user.IsChecked(IDC_FX_APPLY_ALL)); // a group of its own
        user.Check(IDC_COPY_RIGHT_TO_LEFT, true);
        EXPECT_TRUE(user.IsChecked(IDC_FX_APPLY_ALL));
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.m_bLeftToRight, 0);
    EXPECT_EQ(dialog.m_bRightToLeft, 1);

    script.Then([](DialogDriver& user) {
        EXPECT_TRUE(user.IsChecked(IDC_COPY_RIGHT_TO_LEFT));
        EXPECT_FALSE(user.IsChecked(IDC_COPY_LEFT_TO_RIGHT));
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(script.Shown(), (std::vector<int>{IDD_COPY_CHANNEL, IDD_COPY_CHANNEL}));
    EXPECT_EQ(dialog.m_bRightToLeft, 1);
    EXPECT_EQ(boxes.Count(), 0u);
}
