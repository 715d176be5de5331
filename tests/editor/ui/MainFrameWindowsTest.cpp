#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "ChildFrm.h"
#include "MainFrm.h"
#include "MainWndPlacement.h"
#include "MyButtonZoomIn.h"
#include "Resource.h"
#include "SkinPictures.h"
#include "ToolBarResources.h"
#include "tests/editor/ui/MainFrameFixture.h"
#include "platform/MainWindow.h"
#include "platform/Profile.h"
#include "platform/VirtualKeyCodes.h"
#include "platform/WindowPlacement.h"
#include "platform/testing/UserInput.h"
#include "platform/testing/WindowCapture.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;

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
    const char* titles[] = {"&File", "&Edit", "&Tools", "Effects", "&Markers", "&View", "&Settings", "&Window", "&Help"};
    ASSERT_EQ(menu->GetMenuItemCount(), 9);
    for (int i = 0; i < 9; ++i)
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

} // namespace
