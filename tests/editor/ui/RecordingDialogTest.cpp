/*
 * Tests recording from Ctrl+R in the main window through the modal dialog to the insert into the
 * front document. PressRecord does not return until the dialog has ended, so a ModalScript step
 * queued beforehand plays the user, and the checks on recorder and document follow. One test
 * records from the null device in real time; those that call UseFakeDevice move `now`, let the
 * fake device catch up, and send the timer message themselves. That order matters, because the
 * device delivers by the clock and the dialog reacts on the tick.
 */
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLabel>
#include <QRect>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AudioRecorderNonThreaded.h"
#include "RecordingDialog.h"
#include "Resource.h"
#include "tests/editor/ui/DocumentWindowFixture.h"
#include "platform/Clock.h"
#include "platform/FileFaults.h"
#include "platform/HookSlot.h"
#include "platform/MessagePump.h"
#include "platform/WaveDevices.h"
#include "platform/testing/FakeWaveBackend.h"
#include "platform/testing/FakeWaveIn.h"
#include "platform/testing/KeyboardDriver.h"
#include "platform/testing/ModalScript.h"
#include "platform/testing/WindowCapture.h"

using namespace platform;
using platform::testing::DialogDriver;
using platform::testing::FakeWaveBackend;
using platform::testing::ModalScript;

namespace {

// Lets the event loop run for `ms`, timers included.
void RunEvents(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        // Pumping is what lets timers fire; sleeping alone would leave the dialog's time standing
        // still.
        PumpWaitingMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Sends the timer message directly, so the dialog has handled it by the time this returns and no
// real timer has to be waited for.
void Tick(DialogDriver& driver)
{
    driver.Dialog().SendMessage(WM_TIMER, 1);
}

} // namespace

// Record new audio as the user meets it: Ctrl+R in the main window, a
// document in front.
class RecordingDialogTest : public DocumentWindowFixture {
public:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        // 16-bit stereo with a recognisable fill, so recorded bytes can be told from the
        // document's own.
        OpenWindow(16, 2, Bytes(32000, 0x11));
    }

    void TearDown() override
    {
        // Faults and the wave backend are set for the whole process, so they are taken back here
        // lest they leak into the next test.
        platform::ClearFileFaults();
        platform::SetWaveBackend(nullptr);
        DocumentWindowFixture::TearDown();
    }

    // The fake device and clock in place of the system's.
    void UseFakeDevice()
    {
        // Only this format on device 0 is accepted, which the test of recordings that cannot start
        // relies on.
        backend->Accept(WaveDirection::Input, 0, 8000, 16, 2);
        platform::SetWaveBackend(backend);
        // The hook is made here and not as a plain member, so tests that skip this call keep the
        // system's clock.
        clock = std::make_unique<ScopedHook<TickCountSource>>(SetTickCountSource, [this] { return now; });
    }

    void PressRecord() { platform::testing::PressKey(*frame, 'R', FCONTROL); }

    // Shared, so the test can go on driving the device that the recorder opened through the
    // installed backend.
    std::shared_ptr<FakeWaveBackend> backend = std::make_shared<FakeWaveBackend>(1, 1);
    // Stands before `clock`, so it outlives the hook that reads it.
    uint32_t now = 100000;
    std::unique_ptr<ScopedHook<TickCountSource>> clock;
};

// 65500 ms is 1 minute 5.5 seconds, whichever second argument is given, and 999 ms stays below the
// full second instead of being rounded up.
TEST(RecordingDialogTimeText, CountsMillisecondsInFloatingPoint)
{
    EXPECT_EQ(CRecordingDialog::TimeText(0, 176400), "00:00.000");
    EXPECT_EQ(CRecordingDialog::TimeText(65500, 176400), "01:05.500");
    EXPECT_EQ(CRecordingDialog::TimeText(65500, 32000), "01:05.500");
    EXPECT_EQ(CRecordingDialog::TimeText(999, 32000), "00:00.999");
}

// Every way the user can end the dialog ends the recording the same way:
// the device closed, the file complete, the recording inserted.
TEST_F(RecordingDialogTest, EveryWayOutInsertsWhatWasRecorded)
{
    platform::SetWaveBackend(nullptr); // the null device: silence at real-time pace
    const struct {
        const char* way;
        void (*end)(DialogDriver&);
    } cases[] = {
        {"Stop", [](DialogDriver& d) { EXPECT_TRUE(d.Press(IDC_RECORD_STOP)); }},
        {"Enter", [](DialogDriver& d) { d.PressReturn(); }},
        {"Escape", [](DialogDriver& d) { d.PressEscape(); }},
        {"the close box", [](DialogDriver& d) { d.CloseBox(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        // Read anew for each way out, because the document keeps the recordings of the earlier
        // passes.
        const uint32_t before = edoc->dataLength;
        ModalScript script;
        script.Then([&](DialogDriver& d) {
            EXPECT_EQ(d.Text(IDC_RECORD_TIME), "00:00.000");
            // Real time has to pass here, as the null device and the dialog's timer both run on
            // it.
            RunEvents(1500);
            EXPECT_NE(d.Text(IDC_RECORD_TIME), "00:00.000");
            c.end(d);
        });
        PressRecord();
        EXPECT_EQ(script.Shown(), std::vector<int>{IDD_RECORDING});
        EXPECT_FALSE(app->recorder.HasDevice());
        EXPECT_EQ(app->recorder.GetState(), RECORDER_IDLE);
        const uint32_t recorded = app->recorder.GetBytesRecorded();
        // 1.5 s at 32000 bytes a second, give or take a busy machine.
        EXPECT_GE(recorded, 32000u);
        // Ten seconds' worth, loose enough for a slow machine but still catching a recorder that
        // runs away.
        EXPECT_LT(recorded, 32000u * 10);
        // A stereo frame of 16-bit samples is 4 bytes; a part of one would swap or shift the
        // channels of everything after the insert.
        EXPECT_EQ(recorded % 4, 0u);
        EXPECT_EQ(edoc->dataLength, before + recorded);
        EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
    }
}

// The dialog as Ctrl+R shows it: its caption, the three texts, the time and
// Stop inside one frame, the animation beside it, uncovered.
TEST_F(RecordingDialogTest, ShowsItsTextsTimeAndStopInsideAFrameBesideTheAnimation)
{
    UseFakeDevice();
    ModalScript script;
    script.Then([&](DialogDriver& d) {
        QWidget* window = d.Dialog().GetSafeHwnd();
        EXPECT_EQ(d.Dialog().GetWindowText(), "Recording Audio");
        // Direct children only, so labels nested inside other controls are not counted. The time
        // is not among the three texts, which is why it is added by its id below.
        const QList<QLabel*> labels = window->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        std::vector<std::string> texts;
        for (const QLabel* label : labels)
            texts.push_back(label->text().toStdString());
        EXPECT_EQ(texts, (std::vector<std::string>{"Recording...  ", "Press Stop When Complete.", "Record Time:"}));
        const QList<QGroupBox*> frames = window->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(frames.size(), 1);
        const QRect frame = frames[0]->geometry();
        // The 83 by 53 area the animation occupies, the same one the tick test compares pixel by
        // pixel.
        const QRect picture(CRecordingDialog::PicturePlace().x, CRecordingDialog::PicturePlace().y, 83, 53);
        EXPECT_FALSE(frame.intersects(picture));
        std::vector<QWidget*> inside(labels.begin(), labels.end());
        inside.push_back(d.Dialog().GetDlgItem(IDC_RECORD_TIME)->GetSafeHwnd());
        inside.push_back(d.Dialog().GetDlgItem(IDC_RECORD_STOP)->GetSafeHwnd());
        for (const QWidget* control : inside) {
            SCOPED_TRACE(control->objectName().toStdString() + " " + std::to_string(control->x()));
            EXPECT_TRUE(frame.contains(control->geometry()));
            EXPECT_FALSE(control->geometry().intersects(picture));
        }
        EXPECT_EQ(d.Text(IDC_RECORD_TIME), "00:00.000");
        d.Press(IDC_RECORD_STOP);
    });
    PressRecord();
    // Zero steps pending proves the checks above ran; with no dialog shown they would be skipped
    // silently.
    EXPECT_EQ(script.Pending(), 0u);
}

TEST_F(RecordingDialogTest, ShowsTheTimeAndTheAnimationOnEachTick)
{
    UseFakeDevice();
    ModalScript script;
    script.Then([&](DialogDriver& d) {
        auto& dialog = static_cast<CRecordingDialog&>(d.Dialog());
        EXPECT_EQ(d.Text(IDC_RECORD_TIME), "00:00.000");
        // The device is not told to catch up, so the time shown must come from the clock and not
        // from the bytes recorded.
        now += 65500;
        Tick(d);
        EXPECT_EQ(d.Text(IDC_RECORD_TIME), "01:05.500");
        // Six ticks show each picture twice in turn.
        std::vector<int> shown;
        for (int i = 0; i < 6; ++i) {
            Tick(d);
            shown.push_back(dialog.ShownPicture());
            CBitmap capture;
            ASSERT_TRUE(platform::testing::CaptureWindow(dialog, &capture));
            const CBitmap& picture = dialog.Picture(dialog.ShownPicture());
            ASSERT_TRUE(picture.IsValid());
            // The picture is drawn from its second row on: row 0 of the window area is row 1 of
            // the bitmap, and row 52 is row 53. Comparing without that offset would report
            // differences on a correct drawing.
            int differing = 0;
            for (int y = 0; y < 53; ++y)
                for (int x = 0; x < 83; ++x)
                    differing += capture.GetPixel(dialog.PicturePlace().x + x, dialog.PicturePlace().y + y)
                        != picture.GetPixel(x, y + 1);
            EXPECT_EQ(differing, 0) << "tick " << i;
        }
        // Neighbours are compared in a ring, the last with the first, so the count holds wherever
        // the cycle starts: 0 0 1 1 2 2 and 0 1 1 2 2 0 both change three times.
        int changes = 0;
        for (int i = 0; i < 6; ++i)
            changes += shown[size_t(i)] != shown[size_t((i + 1) % 6)];
        EXPECT_EQ(changes, 3);
        // Ticks two apart must differ, which with three changes leaves three distinct pictures,
        // not two alternating.
        EXPECT_NE(shown[0], shown[2]);
        EXPECT_NE(shown[2], shown[4]);
        EXPECT_NE(shown[0], shown[4]);
        d.Press(IDC_RECORD_STOP);
    });
    PressRecord();
    EXPECT_EQ(script.Pending(), 0u);
}

// A full disk ends the recording by itself: the message names temp_a, and
// what reached the disk is inserted, whole frames.
TEST_F(RecordingDialogTest, AFullDiskEndsTheRecordingWithWhatIsOnDisk)
{
    UseFakeDevice();
    const uint32_t before = edoc->dataLength;
    platform::InjectFileFault(platform::FileOp::Write, "temp_a", ENOSPC, 1, 1);
    ModalScript script;
    script.Then([&](DialogDriver& d) {
        // Up to 100 rounds of 40 ms, four seconds of fake time, and the loop stops as soon as the
        // dialog ends itself. The bound keeps a dialog that fails to end from hanging the test.
        for (int i = 0; i < 100 && !d.Dialog().HasEnded(); ++i) {
            now += 40;
            backend->OpenInputDevice()->CatchUp();
            Tick(d);
        }
        EXPECT_TRUE(d.Dialog().HasEnded());
    });
    PressRecord();
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Last().find(app->tempFileA.pcmPath), std::string::npos) << boxes.Last();
    EXPECT_NE(boxes.Last().find("System Error Msg: "), std::string::npos);
    // 16000 bytes is half a second, 4000 whole frames; the document grows by exactly what the
    // recorder counts.
    EXPECT_EQ(app->recorder.GetBytesRecorded(), 16000u);
    EXPECT_EQ(edoc->dataLength, before + 16000);
    EXPECT_FALSE(app->recorder.HasDevice());
}

// Recording that cannot start says why, shows no dialog and leaves the document as it was.
TEST_F(RecordingDialogTest, ARecordingThatCannotStartLeavesTheDocumentAlone)
{
    UseFakeDevice();
    const struct {
        const char* what;
        // Puts one obstacle in place. It runs inside the loop, so each case meets only its own.
        std::function<void()> arrange;
        std::string message;
    } cases[] = {
        {"an unwritable temp_a",
         [] { platform::InjectFileFault(platform::FileOp::Open, "temp_a", EACCES); },
         std::string("OnRecord() - Failed to 'fopen' file for write: ") + app->tempFileA.pcmPath},
        {"a format the device refuses", [this] { edoc->sampleRate = 22050; },
         "Local Function (AudioRecorderNonThreaded::SetupRecorder) calling Wave Function (waveInOpen) Error: "},
        {"an input device this machine lacks", [this] { app->config.inputDevice = 3; },
         "Local Function (AudioRecorderNonThreaded::SetupRecorder) calling Wave Function (waveInOpen) Error: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        // Saved before arranging, since one case changes the rate, and written back at the end of
        // the pass.
        const int32_t rate = edoc->sampleRate;
        c.arrange();
        const uint32_t length = edoc->dataLength;
        const Bytes pcm = Contents(edoc->workFile.pcmPath, length);
        const int16_t undoCount = edoc->undoCount;
        ModalScript script;
        PressRecord();
        // No step is queued, so the script serves only to record whether a dialog appeared.
        EXPECT_TRUE(script.Shown().empty());
        ASSERT_EQ(boxes.Count(), 1u);
        // Only the beginning is compared, because the text of the system or device error follows
        // it.
        EXPECT_EQ(boxes.Last().rfind(c.message, 0), 0u) << boxes.Last();
        EXPECT_EQ(edoc->dataLength, length);
        EXPECT_EQ(Contents(edoc->workFile.pcmPath, length), pcm);
        EXPECT_EQ(edoc->undoCount, undoCount);
        EXPECT_FALSE(app->recorder.HasDevice());
        // Counts balance whether the device was never opened or was opened and closed again, so no
        // failed start may leave one open.
        EXPECT_EQ(backend->InputsOpened(), backend->InputsClosed());
        edoc->sampleRate = rate;
        app->config.inputDevice = 0;
        platform::ClearFileFaults();
    }
}

TEST_F(RecordingDialogTest, TheInsertIsUndoneAsOneStep)
{
    UseFakeDevice();
    backend->Accept(WaveDirection::Input, 0, 8000, 16, 2);
    const Bytes original = Contents(edoc->workFile.pcmPath, edoc->dataLength);
    const uint32_t before = edoc->dataLength;
    ModalScript script;
    script.Then([&](DialogDriver& d) {
        // Set before the catch-up so the pattern fills the data delivered. Its four bytes are one
        // stereo frame, so the repeats line up with frames.
        backend->OpenInputDevice()->SetSamples({1, 2, 3, 4});
        // One second at 8000 Hz, 16-bit stereo, gives 8000 x 4 = 32000 bytes, the growth expected
        // below.
        now += 1000;
        backend->OpenInputDevice()->CatchUp();
        Tick(d);
        Tick(d);
        d.Press(IDC_RECORD_STOP);
    });
    PressRecord();
    ASSERT_EQ(edoc->dataLength, before + 32000);
    // The recording goes in at the start of the file; the document's own bytes there are all 0x11,
    // so the pattern can only be recorded data.
    EXPECT_EQ(Contents(edoc->workFile.pcmPath, 8), (Bytes{1, 2, 3, 4, 1, 2, 3, 4}));
    // A single undo has to bring back both the length and the content, so the insert may not be
    // split into several undo steps.
    platform::testing::PressKey(*frame, 'Z', FCONTROL);
    EXPECT_EQ(edoc->dataLength, before);
    EXPECT_EQ(Contents(edoc->workFile.pcmPath, before), original);
}
