#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ColorSettings.h"
#include "EditorConfigFile.h"
#include "MenuResources.h"
#include "ScratchFolder.h"
#include "tests/editor/ui/DocumentWindowFixture.h"
#include "platform/ComboBox.h"
#include "platform/MessagePump.h"
#include "platform/testing/MenuDriver.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;
using platform::testing::ChooseMenuCommand;
using platform::testing::DialogDriver;
using platform::testing::ModalScript;

namespace {

constexpr int kLists[] = {IDC_BODY_COLOR, IDC_OUTLINE_COLOR, IDC_MARKER_COLOR};

struct Indexes {
    int16_t body, outline, marker;
    bool operator==(const Indexes&) const = default;
};

void PrintTo(const Indexes& i, std::ostream* out)
{
    *out << "{" << i.body << ", " << i.outline << ", " << i.marker << "}";
}

// What a list of the open dialog shows: its entries and the one selected.
struct ListState {
    std::vector<std::string> names;
    int selected = -1;
};

ListState StateOf(const DialogDriver& driver, int id)
{
    ListState state;
    auto* list = dynamic_cast<CComboBox*>(driver.Dialog().GetDlgItem(id));
    if (!list)
        return state;
    for (int i = 0; i < list->GetCount(); ++i) {
        std::string name;
        list->GetLBText(i, name);
        state.names.push_back(name);
    }
    state.selected = list->GetCurSel();
    return state;
}

// A loud stereo square wave, so the body fills much of each channel; short
// enough to be drawn from its samples rather than its peaks.
Bytes LoudWave()
{
    constexpr size_t kFrames = 2000;
    Bytes pcm(kFrames * 4);
    for (size_t frame = 0; frame < kFrames; ++frame) {
        const int16_t value = (frame / 50) % 2 ? 20000 : -20000;
        for (size_t byte = 0; byte < 4; byte += 2) {
            pcm[frame * 4 + byte] = uint8_t(value & 0xFF);
            pcm[frame * 4 + byte + 1] = uint8_t((value >> 8) & 0xFF);
        }
    }
    return pcm;
}

class ColorSettingsTest : public DocumentWindowFixture {
public:
    // The main frame writes the settings as it goes, so a test's program
    // folder stays named until then.
    void TearDown() override
    {
        DocumentWindowFixture::TearDown();
        unsetenv("WENDMOOR_PROGRAM_DIR");
    }

    Indexes Stored() const { return {app->config.bodyColor, app->config.outlineColor, app->config.markerColor}; }
    void Store(Indexes i)
    {
        app->config.bodyColor = i.body;
        app->config.outlineColor = i.outline;
        app->config.markerColor = i.marker;
    }

    // Settings > Color Settings from the main frame's menu, with the user's
    // part played by `step`.
    void Choose(ModalScript::Step step)
    {
        ModalScript script;
        script.Then(std::move(step));
        ASSERT_TRUE(ChooseMenuCommand(*frame, ID_SETTINGS_COLOR));
        ASSERT_EQ(script.Shown(), std::vector<int>{IDD_COLOR_SETTINGS});
        EXPECT_EQ(script.Pending(), 0u);
        PumpWaitingMessages();
    }

    // How many pixels of the view's window show `colour` as it repaints.
    static int PixelsOf(CEditorView* shown, ColorRef colour)
    {
        PumpWaitingMessages();
        CBitmap picture;
        if (!platform::testing::CaptureWindow(*shown, &picture))
            return -1;
        int count = 0;
        for (int y = 0; y < picture.Height(); ++y) {
            for (int x = 0; x < picture.Width(); ++x)
                count += picture.GetPixel(x, y) == colour ? 1 : 0;
        }
        return count;
    }
    ColorRef Named(int index) const { return app->colorTable[index].color; }
};

} // namespace

TEST_F(ColorSettingsTest, ListsShowTheTableInOrderWithTheStoredIndexesAndOkKeepsThem)
{
    Store({4, 1, 8});
    std::vector<std::string> table;
    for (const ColorEntry& entry : app->colorTable)
        table.push_back(entry.name);
    ASSERT_EQ(table.front(), "Blue");
    ASSERT_EQ(table.back(), "Dull Yellow");

    std::vector<ListState> shown;
    Choose([&](DialogDriver& d) {
        EXPECT_EQ(d.Dialog().GetWindowText(), "Color Settings");
        for (int id : kLists)
            shown.push_back(StateOf(d, id));
        d.Press(IDOK);
    });
    ASSERT_EQ(shown.size(), 3u);
    const int stored[] = {4, 1, 8};
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].names, table) << kLists[i];
        EXPECT_EQ(shown[i].selected, stored[i]) << kLists[i];
    }
    EXPECT_EQ(Stored(), (Indexes{4, 1, 8}));
}

// Each list answers keys and the mouse; OK stores what the lists show, in
// memory only, and the next write of the settings puts it in editor.cfg.
TEST_F(ColorSettingsTest, OkStoresTheChosenIndexesWhichTheNextWriteCarriesToTheFile)
{
    setenv("WENDMOOR_PROGRAM_DIR", folder.c_str(), 1);
    EditorConfig record = app->config;
    SetFirstRunDefaults(&record);
    std::snprintf(record.tempBaseFolder, sizeof record.tempBaseFolder, "%s/", folder.c_str());
    app->SetConfig(record);
    ASSERT_EQ(app->WriteConfig(), 1);
    const std::string path = folder + "/editor.cfg";
    const Bytes before = ReadBytes(path);

    struct Case {
        const char* how;
        bool mouse;
        Indexes chosen;
    };
    const Case cases[] = {
        {"keys", false, {5, 0, 8}},
        {"mouse", true, {3, 6, 1}},
    };
    for (const Case& c : cases) {
        Choose([&](DialogDriver& d) {
            const int16_t picks[] = {c.chosen.body, c.chosen.outline, c.chosen.marker};
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(c.mouse ? d.PickWithMouse(kLists[i], picks[i]) : d.Select(kLists[i], picks[i])) << c.how;
            d.Press(IDOK);
        });
        EXPECT_EQ(Stored(), c.chosen) << c.how;
    }
    EXPECT_EQ(ReadBytes(path), before);

    ASSERT_EQ(app->WriteConfig(), 1);
    const Bytes after = ReadBytes(path);
    ASSERT_EQ(after.size(), EDITOR_CONFIG_BYTES);
    auto at = [&](size_t offset) { return int16_t(after[offset] | after[offset + 1] << 8); };
    EXPECT_EQ((Indexes{at(532), at(534), at(536)}), (Indexes{3, 6, 1}));
}

TEST_F(ColorSettingsTest, CancelAndEscapeChangeNothingWhateverWasPicked)
{
    Store({0, 7, 2});
    for (bool escape : {false, true}) {
        Choose([&](DialogDriver& d) {
            d.Select(IDC_BODY_COLOR, 5);
            d.PickWithMouse(IDC_MARKER_COLOR, 4);
            if (escape)
                d.PressEscape();
            else
                d.Press(IDCANCEL);
        });
        EXPECT_EQ(Stored(), (Indexes{0, 7, 2})) << escape;
    }
}

// The new colours show at once in every open window, not only the current
// one; a cancelled choice leaves the pictures as they were.
TEST_F(ColorSettingsTest, OkRepaintsEveryOpenViewInTheNewColours)
{
    Store({0, 7, 2});
    OpenWindow(16, 2, LoudWave());
    CEditorView* first = view;
    OpenWindow(16, 2, LoudWave());
    CEditorView* second = view;
    ASSERT_NE(first, second);
    const ColorRef blue = Named(0);
    const ColorRef green = Named(5);
    for (CEditorView* shown : {first, second}) {
        ASSERT_GT(PixelsOf(shown, blue), 0);
        ASSERT_EQ(PixelsOf(shown, green), 0);
    }

    Choose([](DialogDriver& d) {
        d.Select(IDC_BODY_COLOR, 5);
        d.Press(IDCANCEL);
    });
    EXPECT_EQ(PixelsOf(second, green), 0);

    Choose([](DialogDriver& d) {
        d.PickWithMouse(IDC_BODY_COLOR, 5);
        d.Press(IDOK);
    });
    for (CEditorView* shown : {first, second}) {
        EXPECT_GT(PixelsOf(shown, green), 0);
        EXPECT_EQ(PixelsOf(shown, blue), 0);
    }
}

// A damaged editor.cfg, or a record changed in memory, can hold any index:
// the lists show the colour the settings fall back to, OK stores that, and
// every other setting stays as it was.
TEST_F(ColorSettingsTest, StoredIndexesOutOfRangeShowTheFallbackAndLoseNoOtherSetting)
{
    const Indexes fallback{DEFAULT_BODY_COLOR, DEFAULT_OUTLINE_COLOR, DEFAULT_MARKER_COLOR};
    setenv("WENDMOOR_PROGRAM_DIR", folder.c_str(), 1);
    for (bool fromFile : {true, false}) {
        EditorConfig damaged = app->config;
        SetFirstRunDefaults(&damaged);
        std::snprintf(damaged.tempBaseFolder, sizeof damaged.tempBaseFolder, "%s/", folder.c_str());
        damaged.bodyColor = 99;
        damaged.outlineColor = -3;
        damaged.markerColor = 9;
        damaged.splitMinutes = 30;
        damaged.splitOnLoad = 0;
        damaged.showAudioLevels = 0;
        if (fromFile) {
            ASSERT_EQ(WriteEditorConfigFile(folder + "/editor.cfg", damaged), ConfigWriteResult::Written);
            ASSERT_EQ(app->ReadConfig(0), RESULT_OK);
        } else {
            app->config = damaged;
        }

        std::vector<int> selected;
        Choose([&](DialogDriver& d) {
            for (int id : kLists)
                selected.push_back(StateOf(d, id).selected);
            d.Press(IDOK);
        });
        EXPECT_EQ(selected, (std::vector<int>{fallback.body, fallback.outline, fallback.marker})) << fromFile;
        EXPECT_EQ(Stored(), fallback) << fromFile;
        EditorConfig expected = damaged;
        RepairEditorConfig(&expected);
        EXPECT_EQ(EncodeEditorConfig(app->config), EncodeEditorConfig(expected)) << fromFile;
    }
}

// With no application object there is nothing to show or store: the dialog
// says so, stays empty, and OK does nothing until the user cancels.
TEST(ColorSettingsWithoutApp, SaysSoAndOnlyCancelCloses)
{
    platform::testing::EnsureWindowSystem();
    ASSERT_EQ(AfxGetApp(), nullptr);
    platform::testing::MessageBoxRecorder boxes;
    ModalScript script;
    bool openAfterOk = false;
    int entries = -1;
    script.Then([&](DialogDriver& d) {
        entries = int(StateOf(d, IDC_BODY_COLOR).names.size());
        d.Press(IDOK);
        openAfterOk = d.Dialog().IsWindowVisible();
        d.Press(IDCANCEL);
    });
    CColorSettings dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(entries, 0);
    EXPECT_TRUE(openAfterOk);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last(), "Pointer to app is NULL CColorSettings::OnInitDialog.\nPlease report this error to "
                            WENDMOOR_SUPPORT_ADDRESS ".");
    EXPECT_EQ(boxes.Boxes()[0].style, unsigned(BoxOk | BoxStop));
}
