#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "ChildFrm.h"
#include "MainFrm.h"
#include "MainWndPlacement.h"
#include "MenuResources.h"
#include "MyButtonZoomIn.h"
#include "Resource.h"
#include "SkinPictures.h"
#include "ToolBarResources.h"
#include "tests/editor/ui/MainFrameFixture.h"
#include "platform/CmdUI.h"
#include "platform/MainWindow.h"
#include "platform/Profile.h"
#include "platform/VirtualKeyCodes.h"
#include "platform/WindowPlacement.h"
#include "platform/WorkArea.h"
#include "platform/HookSlot.h"
#include "platform/testing/KeyboardDriver.h"
#include "platform/testing/UserInput.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;
using platform::testing::PressKey;

namespace {

class MainFrameWindows : public MainFrameFixture {
public:
    // The colour at the middle of a toolbar button as the screen shows it,
    // and the colour there in each strip.
    static ColorRef Middle(const CBitmap& picture, const Rect& item)
    {
        return picture.GetPixel((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    }
};

TEST_F(MainFrameWindows, MenuBarHasTheTitlesOfTheMenu)
{
    CMenu* menu = frame->GetMenu();
    ASSERT_NE(menu, nullptr);
    // The filler last, painting the rest of the bar.
    const char* titles[] = {"&File",     "&Edit", "&Tools",   "Effects", "&Markers",
                            "&View",     "&Settings", "&Window", "&Help", "NADA"};
    ASSERT_EQ(menu->GetMenuItemCount(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(menu->GetMenuString(i), titles[i]);
}

TEST_F(MainFrameWindows, ButtonsTakeThePictureOfTheirState)
{
    CMyToolBarUpper& bar = frame->UpperToolBar();
    CBitmap strips[4];
    const int ids[4] = {IDB_UPPER_NORMAL, IDB_UPPER_HOT, IDB_UPPER_PRESSED, IDB_UPPER_DISABLED};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(LoadSkinBitmap(ids[i], &strips[i]));
    // A disabled button is disabled even while pressed; a pressed one is pressed.
    EXPECT_EQ(bar.PictureFor(TBSTATE_PRESSED, true)->GetPixel(35, 18), strips[3].GetPixel(35, 18));
    EXPECT_EQ(bar.PictureFor(TBSTATE_ENABLED | TBSTATE_PRESSED, true)->GetPixel(35, 18), strips[2].GetPixel(35, 18));
    EXPECT_EQ(bar.PictureFor(TBSTATE_ENABLED, true)->GetPixel(35, 18), strips[1].GetPixel(35, 18));
    EXPECT_EQ(bar.PictureFor(TBSTATE_ENABLED, false)->GetPixel(35, 18), strips[0].GetPixel(35, 18));

    // Around the recording dialog every listed button shows disabled, and
    // comes back afterwards.
    frame->DisableToolbars();
    EXPECT_EQ(bar.GetState(ID_FILE_OPEN), TBSTATE_INDETERMINATE);
    EXPECT_EQ(frame->LowerToolBar().GetState(ID_RECORD), TBSTATE_INDETERMINATE);
    CBitmap shown;
    ASSERT_TRUE(platform::testing::CaptureWindow(bar, &shown));
    Rect item;
    bar.GetItemRect(bar.CommandToIndex(ID_FILE_OPEN), &item);
    // Open is the second column of the strips.
    const Rect inStrip{70, 0, 140, 36};
    EXPECT_EQ(Middle(shown, item), Middle(strips[3], inStrip));
    frame->EnableToolbars();
    EXPECT_EQ(bar.GetState(ID_FILE_OPEN) & TBSTATE_INDETERMINATE, 0u);
}

TEST_F(MainFrameWindows, TimeFieldsStandUnderTheirCaptionsAndShowTheirTexts)
{
    CMyToolBarLower& bar = frame->LowerToolBar();
    CMyEdit* fields[3] = {&bar.StartField(), &bar.EndField(), &bar.LengthField()};
    const int lefts[3] = {5, 90, 175};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fields[i]->GetWindowText(), "00:00.000");
        EXPECT_EQ(fields[i]->GetWindowRectInParent().left, lefts[i]);
        EXPECT_EQ(fields[i]->GetWindowRectInParent().top, 18);
        EXPECT_LE(fields[i]->GetWindowRectInParent().bottom, bar.GetClientRect().bottom);
        EXPECT_EQ(fields[i]->GetTextColor(), RGB(50, 50, 50));
    }
    bar.SetStartTime("00:01.500");
    bar.SetEndTime("00:02.000");
    bar.SetLengthTime("00:00.500");
    EXPECT_EQ(bar.StartField().GetWindowText(), "00:01.500");
    EXPECT_EQ(bar.EndField().GetWindowText(), "00:02.000");
    EXPECT_EQ(bar.LengthField().GetWindowText(), "00:00.500");
    // 10 points at 96 dots per inch; fewer points on a finer screen keep the pixels.
    EXPECT_EQ(bar.TimeFont().face, "Arial Bold");
    EXPECT_EQ(bar.TimeFont().height, -13);
    const int sizes[][2] = {{96, 100}, {120, 80}, {144, 67}, {192, 50}};
    for (const auto& size : sizes)
        EXPECT_EQ(CMyToolBarLower::TimeFieldPointSize(size[0]), size[1]) << size[0];
    // The transport buttons start after the three fields and their gaps.
    Rect play;
    bar.GetItemRect(bar.CommandToIndex(ID_PLAY), &play);
    EXPECT_EQ(play.left, 5 + 3 * (80 + 5));
}

TEST_F(MainFrameWindows, SliderMovesTheCursorToWholeFrames)
{
    NewDocument(16, 2, Bytes(1000004, 0), {});
    app->SetCurrentDoc(doc.get());
    doc->selectionStart = 100;
    doc->selectionEnd = 400;
    CSliderCtrl& slider = frame->LowerToolBar().Slider();
    ASSERT_TRUE(slider.HasWindow());
    slider.SetPos(49);
    slider.SetFocus();
    platform::testing::UserInput::KeyDown(slider, VK_RIGHT);
    ASSERT_NE(slider.GetPos(), 49); // the user moved it
    // The cursor lands on the slider's share of the data, down to a whole frame.
    const auto expected = uint32_t(slider.GetPos() / 100.0 * 1000004) / 4 * 4;
    EXPECT_EQ(doc->selectionStart, expected);
    EXPECT_EQ(doc->selectionEnd, expected);
    app->SetCurrentDoc(nullptr);
}

TEST_F(MainFrameWindows, DragsStopAt800By400)
{
    struct Case {
        Rect proposed;
        Rect kept;
    };
    const Case cases[] = {
        {{10, 20, 610, 320}, {10, 20, 810, 420}},   // both too small: the right and bottom edges move
        {{10, 20, 1010, 320}, {10, 20, 1010, 420}}, // only too low
        {{10, 20, 810, 420}, {10, 20, 810, 420}},   // exactly the least size
    };
    for (const Case& c : cases) {
        Rect rect = c.proposed;
        frame->SendMessage(WM_SIZING, WMSZ_LEFT, reinterpret_cast<LPARAM>(&rect));
        EXPECT_EQ(rect, c.kept) << c.proposed.Width() << " x " << c.proposed.Height();
    }
    // The window manager is told the least size, so the window keeps it.
    frame->MoveWindow({0, 0, 500, 200});
    EXPECT_GE(frame->GetClientRect().Width(), 800);
    EXPECT_GE(frame->GetClientRect().Height(), 400);
}

TEST_F(MainFrameWindows, ZoomButtonShowsHotWhileThePointerIsOverIt)
{
    CMyButtonZoomIn button;
    ASSERT_TRUE(button.Create(frame.get(), CMyButtonZoomIn::kId));
    CBitmap normal;
    CBitmap hot;
    ASSERT_TRUE(LoadSkinBitmap(IDB_ZOOM_IN_NORMAL, &normal));
    ASSERT_TRUE(LoadSkinBitmap(IDB_ZOOM_IN_HOT, &hot));
    // A pixel where the two pictures differ tells which one shows.
    Point probe{-1, -1};
    for (int y = 0; y < 24 && probe.x < 0; ++y)
        for (int x = 0; x < 24 && probe.x < 0; ++x)
            if (normal.GetPixel(x, y) != hot.GetPixel(x, y))
                probe = {x, y};
    ASSERT_GE(probe.x, 0);
    auto shown = [&] {
        CBitmap picture;
        EXPECT_TRUE(platform::testing::CaptureWindow(button, &picture));
        return picture.GetPixel(probe.x, probe.y);
    };
    EXPECT_EQ(shown(), normal.GetPixel(probe.x, probe.y));
    platform::testing::UserInput::Enter(button, {12, 12});
    EXPECT_EQ(button.IsHot(), 1);
    EXPECT_EQ(shown(), hot.GetPixel(probe.x, probe.y));
    platform::testing::UserInput::Leave(button);
    EXPECT_EQ(button.IsHot(), 0);
    EXPECT_EQ(shown(), normal.GetPixel(probe.x, probe.y));
}

TEST_F(MainFrameWindows, DocumentWindowsShowAt640By300)
{
    CChildFrame child;
    ASSERT_TRUE(child.Create(frame.get(), "Untitled"));
    child.ShowWindow(true);
    EXPECT_EQ(child.GetWindowRect().Width(), 640);
    EXPECT_EQ(child.GetWindowRect().Height(), 300);
    child.ShowWindow(false);
    EXPECT_FALSE(child.IsWindowVisible()); // a hide is never turned into a show
    child.DestroyWindow();
}

TEST_F(MainFrameWindows, PlacementRoundTripsThroughTheProfile)
{
    platform::SetMainWindow(frame.get());
    // Room for every rectangle below: fitting to the screen is a test of its own.
    platform::ScopedHook<WorkAreaSource> workArea(SetWorkAreaSource, [] { return Rect{0, 0, 4000, 3000}; });
    frame->MoveWindow({120, 80, 120 + 1050, 80 + 700});
    const Rect saved = frame->GetWindowRect();
    SaveMainWindowPlacement(*frame);
    EXPECT_FALSE(GetProfileString("Settings", "MainWndPos").empty());
    frame->MoveWindow({0, 0, 1200, 800});
    RestoreMainWindowPlacement(SW_SHOWNORMAL);
    EXPECT_EQ(frame->GetWindowRect(), saved);

    // Nine numbers are not a placement: the window stays as it is.
    WriteProfileString("Settings", "MainWndPos", "0,1,0,0,0,10,10,1000,700");
    frame->MoveWindow({0, 0, 1200, 800});
    const Rect before = frame->GetWindowRect();
    RestoreMainWindowPlacement(SW_SHOWNORMAL);
    EXPECT_EQ(frame->GetWindowRect(), before);
}

// However large the stored placement, or the first window without one, the
// window comes up inside the work area, its frame included; one that fits
// keeps its size and only moves in.
TEST_F(MainFrameWindows, RestoredOrFirstWindowLiesInsideTheWorkArea)
{
    platform::SetMainWindow(frame.get());
    const Rect area{40, 30, 1040, 730};
    platform::ScopedHook<WorkAreaSource> workArea(SetWorkAreaSource, [area] { return area; });
    const struct {
        const char* stored;
        Size keeps; // zero when the window must shrink
    } cases[] = {
        {"0,1,-1,-1,-1,-1,10,10,1900,1300", {0, 0}},
        {"0,1,-1,-1,-1,-1,-200,-100,1900,900", {0, 0}},
        {"0,1,-1,-1,-1,-1,700,500,1520,950", {820, 450}},
        {"", {0, 0}}, // the first run: the size the frame was made with
    };
    for (const auto& c : cases) {
        WriteProfileString("Settings", "MainWndPos", c.stored);
        frame->MoveWindow({100, 100, 100 + 892, 100 + 756});
        RestoreMainWindowPlacement(SW_SHOWNORMAL);
        const Rect shown = frame->GetWindowRect();
        EXPECT_GE(shown.left, area.left) << c.stored;
        EXPECT_GE(shown.top, area.top) << c.stored;
        EXPECT_LE(shown.right, area.right) << c.stored;
        EXPECT_LE(shown.bottom, area.bottom) << c.stored;
        WindowPlacement placement;
        ASSERT_TRUE(GetWindowPlacement(*frame, &placement));
        const Rect& normal = placement.normalPosition;
        if (c.keeps.cx)
            EXPECT_EQ(Size(normal.Width(), normal.Height()), c.keeps) << c.stored;
    }
}

} // namespace

// The application has no document: every key reaches its command, which
// says what it needs.
TEST_F(MainFrameWindows, KeysReachTheApplicationsCommands)
{
    const struct {
        unsigned key;
        unsigned char modifiers;
        const char* box;
    } keys[] = {
        {'C', FCONTROL, "Please select an audio file to copy from."},
        {'C', FCONTROL | FSHIFT, "Please select an audio file to copy from."},
        {VK_INSERT, FCONTROL, "Please select an audio file to copy from."},
        {'X', FCONTROL, "Please select an audio file to cut section from."},
        {'X', FCONTROL | FSHIFT, "Please select an audio file to cut section from."},
        {VK_DELETE, FSHIFT, "Please select an audio file to cut section from."},
        {VK_DELETE, 0, "Please select an audio file to delete section from."},
        {'V', FCONTROL, "Please select an audio file to paste audio to."},
        {'V', FCONTROL | FSHIFT, "Please select an audio file to paste audio to."},
        {VK_INSERT, FSHIFT, ""}, // the class library's paste: nothing handles it
        {'Z', FCONTROL, "Please select an audio file to undo last operation on."},
        {VK_BACK, FALT, "Please select an audio file to undo last operation on."},
        {'Y', FCONTROL | FSHIFT, "Please select an audio file to redo last operation on."},
        {VK_SPACE, 0, "Please select an audio file to play."},
        {'L', FCONTROL, "Please select an audio file to play."},
        {VK_ESCAPE, 0, ""},
        {VK_LEFT, FCONTROL, "Please select an audio file to rewind."},
        {VK_RIGHT, FCONTROL, "Please select an audio file fast foward."},
        {'S', FCONTROL, "Sorry, nothing to save."},
        {'S', FCONTROL | FSHIFT, "Sorry, nothing to save."},
        {VK_ADD, FCONTROL, ""},
        {VK_SUBTRACT, FCONTROL, ""},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(std::to_string(k.key) + " with " + std::to_string(k.modifiers));
        boxes.Clear();
        PressKey(*frame, k.key, k.modifiers);
        EXPECT_EQ(boxes.Last(), k.box);
        EXPECT_LE(boxes.Count(), 1u);
    }
}

namespace {

void CollectCommands(const std::vector<MenuItemTemplate>& items, std::vector<unsigned>* ids)
{
    for (const MenuItemTemplate& item : items) {
        if (item.id)
            ids->push_back(item.id);
        CollectCommands(item.popup, ids);
    }
}

} // namespace

// A command without a handler shows disabled: every menu entry and button
// must reach one, in the frame or the application.
TEST_F(MainFrameWindows, EveryMenuEntryAndButtonReachesAHandler)
{
    std::vector<unsigned> ids;
    CollectCommands(LoadMenuResource(IDR_MAINFRAME).items, &ids);
    CollectCommands(LoadMenuResource(IDR_VIEW_CONTEXT).items, &ids);
    for (int bar : {IDR_MAINFRAME, IDR_LOWER_TOOLBAR}) {
        for (const ToolBarButtonTemplate& button : LoadToolBarResource(bar).buttons) {
            if (!button.tooltip.empty())
                ids.push_back(button.id);
        }
    }
    EXPECT_GT(ids.size(), 80u);
    for (unsigned id : ids) {
        if (id == unsigned(ID_MENU_FILLER))
            continue; // the bar's filler: nothing handles it, by design
        CCmdUI ui(id);
        EXPECT_TRUE(frame->OnCmdMsg(id, CN_COMMAND, &ui)) << id;
    }
}
