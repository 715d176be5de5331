// The chorus, flange and equalizer dialogs as the user meets them:
// defaults, ranges, locks, presets and Apply To, through real input.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "ChorusDialog.h"
#include "EqualizerDialog.h"
#include "EveryGroupDialog.h"
#include "FXResource.h"
#include "FlangeDialog.h"
#include "platform/ListBox.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/ModalScript.h"

using platform::testing::DialogDriver;
using platform::testing::ModalScript;

namespace {

// Every byte a built-in record does not set is zero: the name's tail and
// any field the preset leaves out.
void ExpectNameTailsZero(const CFXDialog& dialog)
{
    // Only the built-in presets at the front of the array are checked. Presets read from a user's
    // file come after them and may carry other bytes. Each slot below the count must hold a
    // record, as it is dereferenced without a test.
    for (int i = 0; i < dialog.m_nBuiltInPresets; ++i) {
        const FXPresetRecord& record = *dialog.m_pPresets[size_t(i)];
        // Starting at the name's length includes the terminator itself in the check.
        for (size_t at = record.Name().size(); at < PRESET_NAME_BYTES; ++at)
            ASSERT_EQ(record.Bytes()[at], 0) << record.Name() << " byte " << at;
    }
}

// Finds the right edit that belongs to a left one. An id that is not the left half of a pair gives
// 0, which is no edit, so callers should pass left ids only.
int RightOf(int leftEdit)
{
    for (const auto& edits : FX_PAIR_EDITS)
        if (edits[0] == leftEdit)
            return edits[1];
    return 0;
}

// Holds no dialog, because the tests need different kinds. Each test makes its own after these
// members exist, so the dialog is gone before the document it points to.
class SorvexEffectDialogsTest : public ::testing::Test {
public:
    ToolsFixture fixture;
    ModalScript script;
    platform::testing::MessageBoxRecorder boxes;
};

// What one kind of dialog should show when it opens. The make function returns a new dialog on
// each call, so changes made in one test do not reach another. Returning the base type lets the
// same test body run on chorus and flange.
struct PhaserDefaults {
    const char* what;
    std::function<std::unique_ptr<CFlangeDialog>()> make;
    int templateId;
    const char* caption;
    const char* delay;
    std::vector<std::string> presets;
};

// The preset names are compared as a whole list, so both their spelling and their order count.
const PhaserDefaults PHASERS[] = {
    {"chorus", [] { return std::make_unique<CChorusDialog>(); }, 185, "Chorus", "25.00",
     {"Typical Chorus", "Doubler Effect", "Expansive Chours", "Up and Down", "Distant Chorus"}},
    {"flange", [] { return std::make_unique<CFlangeDialog>(); }, 342, "Flange", "4.00",
     {"Typical Flange", "Drum Beat Flange", "Warped Effect", "Expansive Effect", "Fake Tremolo"}},
};

TEST_F(SorvexEffectDialogsTest, PhaserDialogsOpenWithTheirDefaultsAndPresets)
{
    for (const PhaserDefaults& p : PHASERS) {
        SCOPED_TRACE(p.what);
        std::unique_ptr<CFlangeDialog> dialog = p.make();
        dialog->SetDocument(fixture.doc.get());
        dialog->m_nChannels = 2;
        // Capturing by reference is sound because DoModal runs the lambda within the same pass of
        // the loop, while p still refers to this row.
        script.Then([&](DialogDriver& user) {
            EXPECT_EQ(user.Dialog().GetWindowText(), p.caption);
            EXPECT_TRUE(user.IsChecked(IDC_FX_APPLY_ALL));
            // Nothing is selected in the document, so the highlighted part cannot be chosen and
            // the effect applies to everything.
            EXPECT_FALSE(user.IsEnabled(IDC_FX_APPLY_HIGHLIGHTED));
            EXPECT_TRUE(user.IsChecked(IDC_FX_LOCK));
            EXPECT_TRUE(user.IsEnabled(IDC_FX_LOCK));
            const std::pair<int, const char*> shown[] = {
                {IDC_FX_VOLUME1_LEFT, "-8.00"}, {IDC_FX_VOLUME1_RIGHT, "-8.00"}, {IDC_FX_VOLUME2_LEFT, "-6.00"},
                {IDC_FX_VALUE3_RIGHT, p.delay}, {IDC_FX_VALUE4_LEFT, "3.00"},    {IDC_FX_VALUE6_LEFT, "0.50"},
                {IDC_FX_VALUE7_RIGHT, "0.00"},  {IDC_FX_VOLUME1_UNIT_LEFT, "dB"}};
            for (const auto& [id, text] : shown)
                EXPECT_EQ(user.Text(id), text) << id;
            EXPECT_EQ(Listed(user), p.presets);
            user.Press(platform::IDOK);
        });
        dialog->DoModal();
        // The script goes on recording across both passes, so the last entry is the dialog that
        // has just closed.
        EXPECT_EQ(script.Shown().back(), p.templateId);
        EXPECT_EQ(dialog->m_bPerform, 1);
        EXPECT_EQ(dialog->m_nBuiltInPresets, 5);
        ExpectNameTailsZero(*dialog);
    }
}

// Typed values are held within the pair's range, mirrored while locked,
// and the LFO delay never exceeds its channel's delay.
TEST_F(SorvexEffectDialogsTest, PhaserRangesLocksAndTheDelayRule)
{
    struct Typed {
        const char* what;
        int id;
        const char* text;
        const char* chorusShows;
        const char* flangeShows;
    };
    // The rows run in order on one open dialog, and each builds on the values before it. The delay
    // has to be raised to 60 before the LFO delay is typed: if the chorus delay were still 10,
    // typing 80 would show 10 and not the 50 that is the pair's own limit.
    const Typed typed[] = {
        {"delay below", IDC_FX_VALUE3_LEFT, "2", "10.00", "2.00"},
        {"delay above", IDC_FX_VALUE3_LEFT, "75", "60.00", "10.00"},
        {"LFO delay above", IDC_FX_VALUE4_LEFT, "80", "50.00", "10.00"},
        {"LFO frequency above", IDC_FX_VALUE6_LEFT, "25", "3.00", "20.00"},
        {"LFO frequency below", IDC_FX_VALUE6_LEFT, "0", "0.10", "0.10"},
        {"LFO phase above", IDC_FX_VALUE7_LEFT, "400", "360.00", "360.00"},
        {"dry volume above", IDC_FX_VOLUME1_LEFT, "12", "10.00", "10.00"},
        {"wet volume below", IDC_FX_VOLUME2_LEFT, "-100", "-90.00", "-90.00"},
    };
    for (const PhaserDefaults& p : PHASERS) {
        std::unique_ptr<CFlangeDialog> dialog = p.make();
        dialog->SetDocument(fixture.doc.get());
        dialog->m_nChannels = 2;
        const bool chorus = std::string(p.what) == "chorus";
        script.Then([&](DialogDriver& user) {
            for (const Typed& t : typed) {
                SCOPED_TRACE(std::string(p.what) + ", " + t.what);
                Type(user, t.id, t.text);
                const char* expected = chorus ? t.chorusShows : t.flangeShows;
                EXPECT_EQ(user.Text(t.id), expected);
                // The lock is on from the start, so the right edit must show the limited value,
                // not the text as typed.
                EXPECT_EQ(user.Text(RightOf(t.id)), expected) << "locked";
            }
            user.Check(IDC_FX_LOCK, false);
            // With the lock off, only the right delay drops, from 60 to 20 in the chorus. The
            // right LFO delay stood at 50 and has to follow it down to 20, while the left pair
            // keeps 60 and 50. In the flange the right side goes from 10 to 5.
            Type(user, IDC_FX_VALUE3_RIGHT, chorus ? "20" : "5");
            EXPECT_EQ(user.Text(IDC_FX_VALUE3_LEFT), chorus ? "60.00" : "10.00") << "unlocked";
            EXPECT_EQ(user.Text(IDC_FX_VALUE4_RIGHT), chorus ? "20.00" : "5.00") << "lowered to its delay";
            EXPECT_EQ(user.Text(IDC_FX_VALUE4_LEFT), chorus ? "50.00" : "10.00");
            user.Press(platform::IDCANCEL);
        });
        dialog->DoModal();
        // Cancelling clears only the wish to perform. The edited lock and values stay in the
        // dialog's fields, so a caller must look at m_bPerform before using them.
        EXPECT_EQ(dialog->m_bPerform, 0);
        EXPECT_EQ(dialog->m_bLock, 0);
        EXPECT_EQ(dialog->m_value4.value[1], chorus ? 20.0f : 5.0f);
    }
}

TEST_F(SorvexEffectDialogsTest, PhaserPresetsApplyAsTheyStand)
{
    CChorusDialog chorus;
    chorus.SetDocument(fixture.doc.get());
    chorus.m_nChannels = 2;
    // The selection has to be set before the dialog opens, since the Apply To choice is expected
    // to be on the highlighted part as soon as it shows.
    fixture.doc->selectionStart = 400;
    fixture.doc->selectionEnd = 800;
    script.Then([](DialogDriver& user) {
        EXPECT_TRUE(user.IsChecked(IDC_FX_APPLY_HIGHLIGHTED));
        ASSERT_TRUE(user.DoubleClick(IDC_FX_PRESET_LIST, 4));
        // The preset brings its own lock state. This one turns the lock off, which fits its
        // unequal sides, such as delays of 60 and 10.
        EXPECT_FALSE(user.IsChecked(IDC_FX_LOCK));
        EXPECT_EQ(user.Text(IDC_FX_VOLUME1_LEFT), "-9.00");
        EXPECT_EQ(user.Text(IDC_FX_VOLUME2_RIGHT), "-2.00");
        EXPECT_EQ(user.Text(IDC_FX_VALUE3_LEFT), "60.00");
        EXPECT_EQ(user.Text(IDC_FX_VALUE3_RIGHT), "10.00");
        EXPECT_EQ(user.Text(IDC_FX_VALUE4_LEFT), "10.00");
        EXPECT_EQ(user.Text(IDC_FX_VALUE4_RIGHT), "0.00");
        EXPECT_EQ(user.Text(IDC_FX_VALUE6_RIGHT), "0.20");
        EXPECT_EQ(user.Text(IDC_FX_VALUE7_LEFT), "180.00");
        EXPECT_EQ(user.Text(IDC_FX_VALUE7_RIGHT), "0.00");
        ASSERT_TRUE(user.Select(IDC_FX_PRESET_LIST, 0));
        ASSERT_TRUE(user.Press(IDC_FX_PRESET_REMOVE));
        user.Press(platform::IDOK);
    });
    chorus.DoModal();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Sorry, this is a default preset.  Cannot delete."});
    EXPECT_EQ(chorus.GetApplyToScope(), SELECTED_AREA);

    // Below the range, and kept so: the dry part is all but silent.
    CFlangeDialog flange;
    flange.SetDocument(fixture.doc.get());
    flange.m_nChannels = 2;
    script.Then([](DialogDriver& user) {
        // A typed -100 is raised to -90, but a built-in preset is taken without that limit.
        ASSERT_TRUE(user.DoubleClick(IDC_FX_PRESET_LIST, 4));
        EXPECT_EQ(user.Text(IDC_FX_VOLUME1_LEFT), "-140.00");
        EXPECT_EQ(user.Text(IDC_FX_VALUE6_LEFT), "15.00");
        // A second preset replaces the values of the first, so the fields checked after closing
        // come from row 3, and nothing of the -140 remains.
        ASSERT_TRUE(user.DoubleClick(IDC_FX_PRESET_LIST, 3));
        EXPECT_EQ(user.Text(IDC_FX_VOLUME1_RIGHT), "-4.40");
        EXPECT_EQ(user.Text(IDC_FX_VOLUME2_LEFT), "-4.40");
        user.Press(platform::IDOK);
    });
    flange.DoModal();
    EXPECT_EQ(flange.m_volume1.dB[0], -1.4f);
    EXPECT_EQ(flange.m_value4.value[0], 1.6f);
}

TEST_F(SorvexEffectDialogsTest, EqualizerOpensFlatWithItsPresets)
{
    CEqualizerDialog dialog;
    dialog.SetDocument(fixture.doc.get());
    dialog.m_nChannels = 2;
    script.Then([](DialogDriver& user) {
        EXPECT_EQ(user.Dialog().GetWindowText(), "Equalizer");
        EXPECT_TRUE(user.IsChecked(IDC_FX_SHOW_LEFT));
        EXPECT_FALSE(user.IsChecked(IDC_FX_SHOW_RIGHT));
        EXPECT_TRUE(user.IsChecked(IDC_FX_LOCK));
        for (int band = 0; band < 10; ++band) {
            EXPECT_EQ(user.Text(FX_BAND_EDITS[band][0]), "0.00");
            EXPECT_EQ(user.Text(FX_BAND_EDITS[band][1]), "0.00");
            // A bar counts tenths of a decibel downwards from +10 dB, so its position is (10 - dB)
            // * 10. That puts 0 dB at 100, +10 dB at 0 and -90 dB at 1000.
            EXPECT_EQ(BarPosition(user, FX_BAND_BARS[band]), 100);
        }
        EXPECT_EQ(Listed(user), (std::vector<std::string>{"Flat - No Change", "Bass Boost", "Bass Cut",
                                                          "Low Pass Filter", "High Pass Filter",
                                                          "Telephone Effect"}));
        // The slope is moved away from 0 first. Otherwise the 0 found after closing could be the
        // default and would not show that the preset had set it.
        ASSERT_TRUE(user.Select(IDC_FX_SLOPE, 1));
        ASSERT_TRUE(user.DoubleClick(IDC_FX_PRESET_LIST, 2));
        EXPECT_EQ(user.Text(FX_BAND_EDITS[1][0]), "-14.00");
        EXPECT_EQ(user.Text(FX_BAND_EDITS[2][1]), "-10.50");
        // Position 150 stands for a gain of -5 dB in this band.
        EXPECT_EQ(BarPosition(user, FX_BAND_BARS[3]), 150);
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.m_bPerform, 1);
    EXPECT_EQ(dialog.m_nSlope, 0) << "the built-in presets carry the linear slope";
    EXPECT_EQ(dialog.m_nBuiltInPresets, 6);
    ExpectNameTailsZero(dialog);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(dialog.m_pPresets[size_t(i)]->Get<EqualizerPresetLayout>().slope, 0);
}

// Typed gains are held within -90..+10 dB and follow the lock; the bars
// show the chosen channel and step within their ends.
TEST_F(SorvexEffectDialogsTest, EqualizerGainsBarsAndChannels)
{
    CEqualizerDialog dialog;
    dialog.SetDocument(fixture.doc.get());
    dialog.m_nChannels = 2;
    script.Then([](DialogDriver& user) {
        Type(user, FX_BAND_EDITS[0][0], "20");
        EXPECT_EQ(user.Text(FX_BAND_EDITS[0][0]), "10.00");
        EXPECT_EQ(user.Text(FX_BAND_EDITS[0][1]), "10.00") << "locked";
        EXPECT_EQ(BarPosition(user, FX_BAND_BARS[0]), 0);
        // The bar is already at its upper end, so a further step must change neither the bar nor
        // the gain. The page down on the last band checks the same at the lower end.
        ASSERT_TRUE(user.Scroll(FX_BAND_BARS[0], platform::SB_LINEUP));
        EXPECT_EQ(BarPosition(user, FX_BAND_BARS[0]), 0);
        EXPECT_EQ(user.Text(FX_BAND_EDITS[0][0]), "10.00");
        Type(user, FX_BAND_EDITS[9][1], "-100");
        EXPECT_EQ(user.Text(FX_BAND_EDITS[9][0]), "-90.00");
        ASSERT_TRUE(user.Scroll(FX_BAND_BARS[9], platform::SB_PAGEDOWN));
        EXPECT_EQ(BarPosition(user, FX_BAND_BARS[9]), 1000);
        EXPECT_EQ(user.Text(FX_BAND_EDITS[9][1]), "-90.00");

        user.Check(IDC_FX_LOCK, false);
        // The right channel is typed while the bars show the left, so the bar stays at 100. It
        // moves to (10 + 6) * 10 = 160 once the right channel is shown.
        Type(user, FX_BAND_EDITS[4][1], "-6");
        EXPECT_EQ(user.Text(FX_BAND_EDITS[4][0]), "0.00") << "unlocked";
        EXPECT_EQ(BarPosition(user, FX_BAND_BARS[4]), 100) << "the bars show the left channel";
        user.Check(IDC_FX_SHOW_RIGHT, true);
        EXPECT_EQ(BarPosition(user, FX_BAND_BARS[4]), 160);
        // A page is 10 positions, or 1 dB, and takes -6 to -5. It acts on the channel shown, so
        // the left gain stays at 0.
        ASSERT_TRUE(user.Scroll(FX_BAND_BARS[4], platform::SB_PAGEUP));
        EXPECT_EQ(user.Text(FX_BAND_EDITS[4][1]), "-5.00");
        EXPECT_EQ(user.Text(FX_BAND_EDITS[4][0]), "0.00");
        user.Check(IDC_FX_LOCK, true);
        // A line step is one position, or 0.1 dB. The left gain goes from 0.00 straight to -5.10,
        // so the lock copies the new value across and does not move both sides by the same step.
        ASSERT_TRUE(user.Scroll(FX_BAND_BARS[4], platform::SB_LINEDOWN));
        EXPECT_EQ(user.Text(FX_BAND_EDITS[4][0]), "-5.10") << "locked again";

        // Percent shows 0 dB as 100 and stores nothing new.
        ASSERT_TRUE(user.Select(IDC_FX_UNITS, 1));
        EXPECT_EQ(user.Text(FX_BAND_EDITS[2][0]), "100.00");
        ASSERT_TRUE(user.Select(IDC_FX_UNITS, 0));
        EXPECT_EQ(user.Text(FX_BAND_EDITS[2][0]), "0.00");
        ASSERT_TRUE(user.Select(IDC_FX_UNITS, 1));
        // Typing in percent does store a percentage, and the lock gives it to the right side too.
        // Band 2 was only looked at in percent, so its form flag must still be 0 after closing.
        Type(user, FX_BAND_EDITS[3][0], "50");
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    // The shown channel is kept as the id of its button, not as a channel number.
    EXPECT_EQ(dialog.m_nShownChannel, IDC_FX_SHOW_RIGHT);
    EXPECT_EQ(dialog.m_bands[0].dB[1], 10.0f);
    EXPECT_EQ(dialog.m_bands[2].bPercentSet[0], 0);
    EXPECT_EQ(dialog.m_bands[3].bPercentSet[1], 1);
    EXPECT_FLOAT_EQ(dialog.m_bands[3].percent[1], 50.0f);
    EXPECT_FLOAT_EQ(dialog.m_bands[4].dB[0], -5.1f);
}

// A user preset keeps each gain in its own form and comes back the same.
TEST_F(SorvexEffectDialogsTest, EqualizerUserPresetKeepsEachGainsForm)
{
    CEqualizerDialog dialog;
    dialog.SetDocument(fixture.doc.get());
    dialog.m_nChannels = 2;
    // With the lock off, each change below belongs to one side only: 50 percent on the left of
    // band 1 and -7.5 dB on the right of band 8.
    dialog.m_bLock = 0;
    dialog.m_bands[1].percent[0] = 50.0f;
    dialog.m_bands[1].bPercentSet[0] = 1;
    dialog.m_bands[8].dB[1] = -7.5f;
    script.Then([](DialogDriver& user) {
        Type(user, IDC_FX_PRESET_NAME, "Mine");
        ASSERT_TRUE(user.Press(IDC_FX_PRESET_ADD));
        // The gain is changed after saving, so the -7.50 expected below can only have come back
        // from the stored preset.
        Type(user, FX_BAND_EDITS[8][1], "3");
        // The built-in presets take rows 0 to 5, which puts the first user preset in row 6.
        ASSERT_TRUE(user.DoubleClick(IDC_FX_PRESET_LIST, 6));
        EXPECT_EQ(user.Text(FX_BAND_EDITS[1][0]), "-6.02");
        EXPECT_EQ(user.Text(FX_BAND_EDITS[8][1]), "-7.50");
        EXPECT_FALSE(user.IsChecked(IDC_FX_LOCK));
        user.Press(platform::IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(std::filesystem::file_size(dialog.PresetPath()), 296u);
    EXPECT_EQ(dialog.m_bands[1].bPercentSet[0], 1);
    // The edit shows -6.02, and converting that text back would give about 50.003. An exact 50
    // shows that the percentage was stored and restored as it was.
    EXPECT_EQ(dialog.m_bands[1].percent[0], 50.0f);
}

TEST_F(SorvexEffectDialogsTest, MonoDocumentShowsTheLockCheckedAndDisabled)
{
    fixture.doc->channels = 1;
    CEqualizerDialog equalizer;
    equalizer.SetDocument(fixture.doc.get());
    equalizer.m_nChannels = 1;
    // The field says unlocked, yet the box must show checked: with one channel the display follows
    // the channel count, not this value.
    equalizer.m_bLock = 0;
    CChorusDialog chorus;
    chorus.SetDocument(fixture.doc.get());
    chorus.m_nChannels = 1;
    // The casts give both pointers one type, without which the braced list would have no element
    // type to deduce.
    for (CFXDialog* dialog : {static_cast<CFXDialog*>(&equalizer), static_cast<CFXDialog*>(&chorus)}) {
        script.Then([](DialogDriver& user) {
            EXPECT_TRUE(user.IsChecked(IDC_FX_LOCK));
            EXPECT_FALSE(user.IsEnabled(IDC_FX_LOCK));
            // Escape has to count as cancelling, so m_bPerform is 0 afterwards.
            user.PressEscape();
        });
        dialog->DoModal();
        EXPECT_EQ(dialog->m_bPerform, 0);
    }
}

} // namespace
