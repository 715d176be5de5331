#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConvertTimeStringToBytes.h"
#include "DocumentPositions.h"
#include "tests/editor/ui/DocumentWindowFixture.h"
#include "platform/VirtualKeyCodes.h"
#include "platform/testing/KeyboardDriver.h"
#include "platform/testing/MenuDriver.h"
#include "platform/testing/ModalScript.h"

using namespace platform;
using platform::testing::ChooseMenuCommand;
using platform::testing::DialogDriver;
using platform::testing::ModalScript;
using platform::testing::PressKey;

namespace {

// 44100 Hz 16-bit stereo: 176400 bytes a second, frames of 4 bytes, and
// 20,000,000 bytes of audio (a little over 1:53).
constexpr uint32_t kLength = 20'000'000;

class MarkerTimesDialog : public DocumentWindowFixture {
public:
    void OpenLongDocument()
    {
        OpenWindow(16, 2, Bytes(kLength, 0), 44100);
    }

    // Chooses Markers > Input Marker Times and plays `step` in the dialog.
    void InputTimes(const ModalScript::Step& step)
    {
        ModalScript script;
        script.Then(step);
        ASSERT_TRUE(ChooseMenuCommand(*frame, ID_MARKERS_INPUT_TIMES));
        EXPECT_EQ(script.Shown(), std::vector<int>{IDD_MARKER_TIMES});
    }

    uint32_t PeakOf(uint32_t marker) const
    {
        return uint32_t(double(marker) / double(edoc->dataLength) * double(edoc->peakTotal));
    }
};

} // namespace

// Each text typed into the begin field and tabbed out of is shown as the
// time it became; OK places the marker there, with its peak position.
TEST_F(MarkerTimesDialog, TypedTimesBecomeMarkersAtTheirBytes)
{
    struct Case {
        const char* typed;
        uint32_t marker;
        const char* shown;
        bool pastEnd;
    };
    const Case cases[] = {
        {"1:05.5", 11'554'200, "01:05.500", false},
        {"75", 13'230'000, "01:15.000", false},
        {"1:2:3", 176'400, "00:01.000", false},
        {"0:00.5", 88'200, "00:00.500", false},
        {"0:00.25", 44'100, "00:00.250", false},
        {"0:00.05", 8'820, "00:00.050", false},
        {"1:05.5x", MARKER_NOT_SET, "Marker Not Set", false},
        {"", MARKER_NOT_SET, "Marker Not Set", false},
        {"2:00", kLength, "01:53.379", true},
        // Wraps round to 12 seconds in 32 bits.
        {"406:00", kLength, "01:53.379", true},
        {"999999999999999999999999999999999999999999999999999999999999999", kLength, "01:53.379", true},
    };
    OpenLongDocument();
    ASSERT_FALSE(HasFatalFailure());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        edoc->ClearMarkers();
        boxes.Clear();
        std::string shown;
        InputTimes([&](DialogDriver& user) {
            EXPECT_EQ(user.Text(IDC_BEGIN_MARKER_TIME), "Marker Not Set");
            EXPECT_FALSE(user.IsVisible(IDC_MARKER_TIME_FORMAT));
            user.SetText(IDC_BEGIN_MARKER_TIME, c.typed);
            PressKey(user.Dialog(), VK_TAB);
            shown = user.Text(IDC_BEGIN_MARKER_TIME);
            user.Press(IDOK);
        });
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(edoc->beginMarker, c.marker);
        EXPECT_EQ(edoc->endMarker, MARKER_NOT_SET);
        if (c.marker != MARKER_NOT_SET)
            EXPECT_EQ(edoc->peakBeginMarker, PeakOf(c.marker));
        const std::vector<std::string> expected =
            c.pastEnd ? std::vector<std::string>{MARKER_PAST_END_MESSAGE} : std::vector<std::string>{};
        EXPECT_EQ(boxes.Texts(), expected);
    }
}

// Enter presses OK while the focus is still in a field: OK takes what the
// field shows, not what it held when the focus last left it.
TEST_F(MarkerTimesDialog, EnterInAFieldTakesItsTextAsShown)
{
    OpenLongDocument();
    ASSERT_FALSE(HasFatalFailure());
    InputTimes([](DialogDriver& user) {
        user.SetText(IDC_BEGIN_MARKER_TIME, "75");
        user.SetText(IDC_END_MARKER_TIME, "0:00.5");
        user.SetText(IDC_BEGIN_MARKER_TIME, "1:05.5");
        PressKey(user.Dialog(), VK_TAB);
        user.SetText(IDC_END_MARKER_TIME, "1:2:3");
        user.PressReturn();
    });
    EXPECT_EQ(edoc->beginMarker, 176'400u);
    EXPECT_EQ(edoc->endMarker, 11'554'200u);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

// Markers the user does not touch stay where they were, to the byte, even
// between two milliseconds; an emptied begin field hands its place to the
// end marker; Cancel changes nothing.
TEST_F(MarkerTimesDialog, UntouchedFieldsKeepTheirMarkersAndCancelKeepsBoth)
{
    OpenLongDocument();
    ASSERT_FALSE(HasFatalFailure());
    edoc->beginMarker = 4;
    edoc->endMarker = 176'404;
    edoc->peakBeginMarker = 0;
    edoc->peakEndMarker = 4;
    InputTimes([](DialogDriver& user) {
        EXPECT_EQ(user.Text(IDC_BEGIN_MARKER_TIME), "00:00.000");
        EXPECT_EQ(user.Text(IDC_END_MARKER_TIME), "00:01.000");
        user.SetText(IDC_BEGIN_MARKER_TIME, "0:30");
        user.Press(IDCANCEL);
    });
    EXPECT_EQ(edoc->beginMarker, 4u);
    EXPECT_EQ(edoc->endMarker, 176'404u);

    InputTimes([](DialogDriver& user) {
        user.Focus(IDC_BEGIN_MARKER_TIME);
        PressKey(user.Dialog(), VK_TAB);
        user.Press(IDOK);
    });
    EXPECT_EQ(edoc->beginMarker, 4u);
    EXPECT_EQ(edoc->endMarker, 176'404u);

    InputTimes([](DialogDriver& user) {
        user.SetText(IDC_BEGIN_MARKER_TIME, "");
        user.Press(IDOK);
    });
    EXPECT_EQ(edoc->beginMarker, 176'404u);
    EXPECT_EQ(edoc->peakBeginMarker, PeakOf(176'404));
    EXPECT_EQ(edoc->endMarker, MARKER_NOT_SET);
}

// A document without audio has no moment to mark, as Set Begin Marker
// says: whatever is typed is refused with its words, and both markers stay
// unset.
TEST_F(MarkerTimesDialog, AnEmptyDocumentKeepsBothMarkersUnset)
{
    edoc = OpenNew(16, 2, 44100);
    ASSERT_NE(edoc, nullptr);
    platform::PumpWaitingMessages();
    InputTimes([](DialogDriver& user) {
        user.SetText(IDC_BEGIN_MARKER_TIME, "0:00");
        PressKey(user.Dialog(), VK_TAB);
        user.SetText(IDC_END_MARKER_TIME, "0:01");
        user.Press(IDOK);
    });
    EXPECT_EQ(edoc->beginMarker, MARKER_NOT_SET);
    EXPECT_EQ(edoc->endMarker, MARKER_NOT_SET);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>(2, "No audio data exists."));
}
