/*
 * Drives the application's audio player through complete playbacks on a simulated output device
 * and a hand-moved clock, and compares the bytes the device received, the player's state, the
 * messages shown and the calls a listener gets. A case usually loads PCM, starts playback, then
 * alternates between letting the device finish a buffer and polling the player, because the poll
 * is what refills the device and notices the end. Player, device and clock live in the fixture and
 * are shared by its helpers, so a case that needs an empty record of played bytes changes the
 * device while the player is idle. The delay cases move the clock without matching device progress
 * to reach the limits for late playback.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AudioIOFailureDialog.h"
#include "AudioPlayerNonThreaded.h"
#include "DocumentFixture.h"
#include "EditorView.h"
#include "PlayerListener.h"
#include "Resource.h"
#include "platform/Clock.h"
#include "platform/HookSlot.h"
#include "platform/WaveDevices.h"
#include "platform/testing/FakeWaveBackend.h"
#include "platform/testing/FakeWaveOut.h"
#include "platform/testing/ModalScript.h"

using platform::WaveDirection;
using platform::testing::DialogDriver;
using platform::testing::FakeWaveBackend;
using platform::testing::ModalScript;

namespace {

// 8-bit mono at 8000 Hz: half a second is 4000 bytes.
constexpr int kRate = 8000;
constexpr uint32_t kBuffer = 4000;

// Noise rather than silence, so that a lost, repeated or swapped buffer shows in the byte
// comparison. The seed is fixed: equal sizes give equal bytes, and a shorter result is the start
// of a longer one.
Bytes Noise(size_t size)
{
    Bytes bytes(size);
    uint32_t state = 12345;
    for (uint8_t& byte : bytes) {
        state = state * 1103515245u + 12345u;
        // Takes bits 16 to 23, because the low bits of such a generator modulo 2^32 repeat after
        // very few steps; the lowest one merely alternates.
        byte = uint8_t(state >> 16);
    }
    return bytes;
}

// What the player tells, each with the player's state at the time, so the
// order against the state changes shows.
class RecordingListener : public PlayerListener {
public:
    // Registers its own address with the player, so it must be created before the playback it is
    // to record and must not outlive the player. Copying is deleted because a copy's destructor
    // would unhook the original.
    explicit RecordingListener(AudioPlayerNonThreaded& player) : player(player) { player.SetListener(this); }
    // Hands the player back to the application's own listener, so that no pointer to this object
    // remains once a case ends.
    ~RecordingListener() override { player.SetListener(&AfxGetApp()->playbackWindows); }
    RecordingListener(const RecordingListener&) = delete;
    RecordingListener& operator=(const RecordingListener&) = delete;

    void PlaybackRunning(AudioPlayerNonThreaded& running) override
    {
        Note(&running == &player ? "running" : "running another player");
    }
    void TrackingStarted(CEditorView&, uint32_t start, uint32_t end) override
    {
        Note("tracking " + std::to_string(start) + ".." + std::to_string(end));
    }
    void TrackingStopped(CEditorView&) override { Note("tracking stopped"); }
    void PlaybackEnded() override { Note("ended"); }
    void PlaybackFailed() override { Note("failed"); }

    std::vector<std::string> calls;

private:
    // Reads the state at the moment of the call; reading it after the playback would give the same
    // final state for each entry.
    void Note(const std::string& what) { calls.push_back(what + " in state " + std::to_string(player.GetState())); }

    AudioPlayerNonThreaded& player;
};

// `range` repeated until `size` bytes.
Bytes Repeated(const Bytes& range, size_t size)
{
    Bytes bytes;
    // Appends whole copies and cuts the excess afterwards: a range of 10000 bytes for 48000 is
    // copied five times and cut by 2000. The range must not be empty, or the loop would never end.
    while (bytes.size() < size)
        bytes.insert(bytes.end(), range.begin(), range.end());
    bytes.resize(size);
    return bytes;
}

} // namespace

// A document on the fake device, with the fake clock: a buffer the device
// plays takes 500 ms of the clock.
class AudioPlayerTest : public DocumentFixture {
public:
    void SetUp() override
    {
        DocumentFixture::SetUp();
        // Registers sixteen formats for output device 0: two sample sizes, two channel counts and
        // four rates. A case with another rate has to add its own.
        for (int bits : {8, 16})
            for (int channels : {1, 2})
                for (int rate : {kRate, 11025, 22050, 44100})
                    backend->Accept(WaveDirection::Output, 0, rate, bits, channels);
        platform::SetWaveBackend(backend);
    }

    // Some cases end while audio is still playing, and a failed assertion can leave any case
    // there. The player is stopped while its backend is still installed, so the device is closed
    // through the one that opened it; the base fixture goes last.
    void TearDown() override
    {
        if (app->player.GetState() != PLAYER_IDLE)
            app->player.StopPlayback();
        platform::SetWaveBackend(nullptr);
        DocumentFixture::TearDown();
    }

    void Load(const Bytes& pcm, int bits = 8, int channels = 1, int rate = kRate)
    {
        NewDocument(bits, channels, pcm, {}, rate);
        app->SetCurrentDoc(doc.get());
    }

    // Equal start and end mean from that position to the end of the data, not an empty range:
    // 6000, 6000 in a file of 20000 bytes plays 14000. No view is passed, so cases about tracking
    // call the player directly.
    int Play(uint32_t start, uint32_t end, int loop)
    {
        doc->selectionStart = start;
        doc->selectionEnd = end;
        return app->player.Play(0, doc.get(), nullptr, loop);
    }

    // A device of its own, so the bytes it played are this case's alone.
    void FreshDevice()
    {
        // Only 8-bit mono at kRate is registered here, so other formats must be added again after
        // this call. Call it with the player idle, since an open device belongs to the backend
        // being replaced.
        backend = std::make_shared<FakeWaveBackend>(1, 1);
        backend->Accept(WaveDirection::Output, 0, kRate, 8, 1);
        platform::SetWaveBackend(backend);
    }

    // The device plays one buffer, half a second later.
    bool PlayBuffer()
    {
        // The clock moves before the buffer completes, so a following poll reads the time at which
        // the buffer ended. The result is false when the device had nothing to play.
        now += 500;
        return backend->PlayNext();
    }

    // Plays and polls as the device and the view's timer would, until the
    // player stops by itself (or a bound that means it never will).
    void RunToEnd()
    {
        // The result of PlayBuffer is ignored on purpose: the state alone decides when to stop. If
        // the bound runs out the player is still playing, and the idle check that callers make
        // next fails.
        for (int step = 0; step < 1000 && app->player.GetState() == PLAYER_PLAYING; ++step) {
            PlayBuffer();
            app->player.PlaybackPoll();
        }
    }

    // Checks both sides, the player's own view and the device's. Comparing closed with opened
    // outputs covers the whole life of the backend, so a device leaked by an earlier round of the
    // same case shows too; it also holds when none was opened, as 0 equals 0.
    void ExpectClosedAndIdle()
    {
        EXPECT_EQ(app->player.GetState(), PLAYER_IDLE);
        EXPECT_FALSE(app->player.HasDevice());
        EXPECT_EQ(backend->OpenOutputDevice(), nullptr);
        EXPECT_EQ(backend->OutputsClosed(), backend->OutputsOpened());
        EXPECT_EQ(app->player.GetDocument(), nullptr);
    }

    std::shared_ptr<FakeWaveBackend> backend = std::make_shared<FakeWaveBackend>(2, 1);
    // Not 0: a fill tick of 0 means no fill yet.
    uint32_t now = 100000;
    // The lambda reads the member at each call, so changing it is all a case does to pass time.
    // Declared after that member, the hook is destroyed first, while the value it reads still
    // exists.
    platform::ScopedHook<platform::TickCountSource> clock{platform::SetTickCountSource, [this] { return now; }};
};

// Half a second in bytes is rounded down to whole frames. 8-bit mono at 11025 Hz gives 5512.5, so
// 5512; 16-bit stereo gives 5512 frames of 4 bytes, 22048.
TEST_F(AudioPlayerTest, BuffersHoldHalfASecondOfWholeFrames)
{
    const struct {
        int rate, bits, channels;
        uint32_t size;
    } cases[] = {
        {11025, 16, 2, 22048}, // 22050 would split a frame
        {11025, 16, 1, 11024}, {11025, 8, 1, 5512}, {11025, 8, 2, 11024},
        {44100, 16, 2, 88200}, {kRate, 8, 1, 4000},  {22050, 8, 2, 22050},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.rate << " Hz " << c.bits << " bits " << c.channels);
        Load(Bytes(size_t(c.size) * 3, 0x80), c.bits, c.channels, c.rate);
        ASSERT_EQ(Play(0, 0, 0), RESULT_OK);
        EXPECT_EQ(app->player.GetBufferSize(), c.size);
        const platform::WaveFormat opened = backend->OpenOutputDevice()->Format();
        EXPECT_EQ(opened.sampleRate, c.rate);
        EXPECT_EQ(opened.bitsPerSample, c.bits);
        EXPECT_EQ(opened.channels, c.channels);
        EXPECT_EQ(opened.blockAlign, c.channels * c.bits / 8);
        app->OnStop();
        ExpectClosedAndIdle();
    }
}

// Play itself queues up to two buffers before the first poll, and only as many as the range fills:
// exactly 4000 bytes queue one, with no empty second. The range 100..13100 ends in a short buffer
// of 1000 bytes after three full ones.
TEST_F(AudioPlayerTest, PlayingOnceHandsTheDeviceTheRangeInOrder)
{
    const Bytes pcm = Noise(20000);
    const struct {
        const char* what;
        uint32_t start, end;
        uint32_t first, last; // the bytes heard
        int buffersAtStart;
    } cases[] = {
        {"the whole file from the start", 0, 0, 0, 20000, 2},
        {"from the tracking bar's position to the end", 6000, 6000, 6000, 20000, 2},
        {"a selection of several buffers", 100, 13100, 100, 13100, 2},
        {"a selection shorter than a buffer", 500, 2500, 500, 2500, 1},
        {"a selection of exactly one buffer", 4000, 8000, 4000, 8000, 1},
        {"the last bytes from the cursor", 19996, 19996, 19996, 20000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshDevice();
        Load(pcm);
        ASSERT_EQ(Play(c.start, c.end, 0), RESULT_OK);
        EXPECT_EQ(app->player.GetState(), PLAYER_PLAYING);
        EXPECT_EQ(app->player.GetRangeLength(), c.last - c.first);
        EXPECT_EQ(backend->OpenOutputDevice()->Queued(), size_t(c.buffersAtStart));
        EXPECT_FALSE(backend->OpenOutputDevice()->IsPaused());
        RunToEnd();
        EXPECT_EQ(backend->Played(), Slice(pcm, c.first, c.last));
        ExpectClosedAndIdle();
        // Nothing called OnStop here, so the session flag has to be cleared by playback ending on
        // its own.
        EXPECT_EQ(app->playSessionActive, 0);
    }
}

TEST_F(AudioPlayerTest, LoopPlayWrapsToTheStartOfTheRangeAndNeverEndsByItself)
{
    const Bytes pcm = Noise(20000);
    const struct {
        const char* what;
        uint32_t start, end;
    } cases[] = {
        {"a selection shorter than a buffer repeats inside each buffer", 1000, 2500},
        {"a selection longer than a buffer wraps inside one", 3000, 13000},
        {"from the tracking bar's position to the end", 17000, 17000},
        {"exactly one buffer", 0, kBuffer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshDevice();
        Load(pcm);
        ASSERT_EQ(Play(c.start, c.end, 1), RESULT_OK);
        EXPECT_EQ(app->player.GetLoopFlag(), 1);
        for (int i = 0; i < 12; ++i) {
            ASSERT_TRUE(PlayBuffer());
            EXPECT_EQ(app->player.PlaybackPoll(), RESULT_OK);
            ASSERT_EQ(app->player.GetState(), PLAYER_PLAYING);
        }
        const uint32_t end = c.end == c.start ? uint32_t(pcm.size()) : c.end;
        EXPECT_EQ(backend->Played(), Repeated(Slice(pcm, c.start, end), 12 * kBuffer));
        app->OnStop();
        ExpectClosedAndIdle();
    }
}

TEST_F(AudioPlayerTest, OutputLevelsFollowTheDeviceClock)
{
    // 16-bit stereo: the first half second loud on the left and at -32768
    // on the right, the second half at half scale on both.
    Bytes pcm;
    // Writes each sample low byte first. The cast to unsigned keeps the bit pattern of negative
    // samples for the shift: -32768 becomes 0x8000, stored as 00 80.
    auto frames = [&](int16_t left, int16_t right, int count) {
        for (int i = 0; i < count; ++i)
            for (int16_t sample : {left, right})
                for (int b = 0; b < 2; ++b)
                    pcm.push_back(uint8_t(uint16_t(sample) >> (8 * b)));
    };
    // 4000 frames of 4 bytes are 16000 bytes, exactly one buffer in this format, so the loud part
    // and the half-scale part fall into separate buffers.
    frames(32767, -32768, kRate / 2);
    frames(-16384, 16384, kRate / 2);
    frames(0, 0, kRate);
    Load(pcm, 16, 2);
    // Values no level can take, so the checks below show that a call returning 0 leaves both
    // outputs untouched.
    int left = -7;
    int right = -7;
    EXPECT_EQ(app->player.GetOutputLevels(&left, &right), 0); // not playing
    ASSERT_EQ(Play(0, 0, 0), RESULT_OK);
    // The first 40 ms of a buffer have no full window behind them.
    now += 39;
    EXPECT_EQ(app->player.GetOutputLevels(&left, &right), 0);
    EXPECT_EQ(left, -7);
    EXPECT_EQ(right, -7);
    now += 61;
    EXPECT_EQ(app->player.GetOutputLevels(&left, &right), 1);
    EXPECT_EQ(left, 99);
    EXPECT_EQ(right, 0); // -32768 has no 16-bit magnitude
    ASSERT_TRUE(PlayBuffer()); // heard at 600 ms; the clock restarts there
    EXPECT_EQ(app->player.PlaybackPoll(), RESULT_OK);
    // 620 ms after the start but only 20 ms into the second buffer, so there is again no level; 80
    // ms more gives one, read from the half-scale part.
    now += 20;
    EXPECT_EQ(app->player.GetOutputLevels(&left, &right), 0);
    now += 80;
    EXPECT_EQ(app->player.GetOutputLevels(&left, &right), 1);
    EXPECT_EQ(left, 49); // 16384 / 32767 x 99 = 49.5
    EXPECT_EQ(right, 49);
}

// The expected levels are the distance from the midpoint 128, divided by 128, times 99, with the
// fraction dropped. 255 gives 127 and so 98, 0 gives 128 and so 99. In mono 200 and 100 lie 72 and
// 28 away, and the smaller gives 21.
TEST_F(AudioPlayerTest, OutputLevelsOfEightBitAudio)
{
    const struct {
        const char* what;
        int channels;
        uint8_t first, second;
        int left, right;
    } cases[] = {
        {"stereo: each channel its own peak", 2, 255, 0, 98, 99},
        {"mono: both show the smaller of the pair peaks", 1, 200, 100, 21, 21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes pcm;
        // Two bytes are added per step, so the data lasts one second in either layout: a pair is
        // one stereo frame or two successive mono samples.
        for (int i = 0; i < kRate * c.channels; i += 2) {
            pcm.push_back(c.first);
            pcm.push_back(c.second);
        }
        Load(pcm, 8, c.channels);
        ASSERT_EQ(Play(0, 0, 0), RESULT_OK);
        now += 100;
        int left = -1;
        int right = -1;
        EXPECT_EQ(app->player.GetOutputLevels(&left, &right), 1);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        app->OnStop();
    }
}

// 12000 bytes are three buffers: Play queues two and the first poll adds the last. Two buffers
// heard and polled therefore leave the end reached with one still queued, and after three the
// player has already stopped, so OnStop finds nothing to do.
TEST_F(AudioPlayerTest, StopWorksAtEveryPointAndThePlayerPlaysAgain)
{
    const Bytes pcm = Noise(12000);
    Load(pcm);
    const struct {
        const char* what;
        int loop;
        int buffersHeard;
        bool pollAfter;
    } cases[] = {
        {"right after Play", 0, 0, false},
        {"after the first buffer", 0, 1, false},
        {"after the first buffer was refilled", 0, 1, true},
        {"with the end reached and the last buffer not yet heard", 0, 2, true},
        {"after playing ended by itself", 0, 3, true},
        {"in loop play", 1, 5, true},
    };
    // Stop with nothing playing does nothing.
    app->OnStop();
    EXPECT_EQ(backend->OutputsOpened(), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Play(0, 0, c.loop), RESULT_OK);
        for (int i = 0; i < c.buffersHeard; ++i) {
            ASSERT_TRUE(PlayBuffer());
            if (c.pollAfter)
                app->player.PlaybackPoll();
        }
        app->OnStop();
        ExpectClosedAndIdle();
        EXPECT_EQ(app->player.PlaybackPoll(), NOTHING_TO_DO);
    }
    // And once more from the start, all of it.
    const std::vector<uint8_t> before = backend->Played();
    // One device serves all the rounds, so its record already holds their bytes; only what follows
    // them is compared.
    ASSERT_EQ(Play(0, 0, 0), RESULT_OK);
    RunToEnd();
    EXPECT_EQ(Slice(backend->Played(), before.size(), before.size() + pcm.size()), pcm);
    ExpectClosedAndIdle();
}

// SetupPlayer alone opens the device without starting it. Stop has to release the device from this
// state too, although playback never began.
TEST_F(AudioPlayerTest, TheDeviceOpensPausedAndPlayStartsIt)
{
    Load(Noise(12000));
    ASSERT_EQ(app->player.SetupPlayer(0, doc.get()), RESULT_OK);
    ASSERT_NE(backend->OpenOutputDevice(), nullptr);
    EXPECT_TRUE(backend->OpenOutputDevice()->IsPaused());
    EXPECT_EQ(app->player.Stop(), RESULT_OK);
    ExpectClosedAndIdle();
    ASSERT_EQ(Play(0, 0, 0), RESULT_OK);
    EXPECT_FALSE(backend->OpenOutputDevice()->IsPaused());
    EXPECT_TRUE(PlayBuffer());
}

TEST_F(AudioPlayerTest, ADeviceThatCannotOpenIsReportedAndLeavesNothingHeld)
{
    const struct {
        int device;
        int failure;
        const char* text;
    } cases[] = {
        {0, platform::WaveAllocated, "Device already allocated"},
        {0, platform::WaveBadFormat, "Unsupported wave format"},
        {0, platform::WaveNoDriver, "No device driver present"},
        {5, 0, "Device ID is out of range"},
    };
    Load(Noise(12000));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Device 5 needs no planned failure, as the number itself is out of range; its 0 skips
        // this call. Planned failures are lifted with WaveOk before the second attempt.
        if (c.failure)
            backend->FailOpen(WaveDirection::Output, c.device, c.failure);
        boxes.Clear();
        EXPECT_EQ(app->player.Play(c.device, doc.get(), nullptr, 0), RESULT_FAILED);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string("Local Function (AudioPlayerNonThreaded::"
                                                                      "SetupPlayer) calling Wave Function "
                                                                      "(waveOutOpen) Error: ")
                                                          + c.text});
        ExpectClosedAndIdle();
        // The same player plays once the device is there again.
        backend->FailOpen(WaveDirection::Output, 0, platform::WaveOk);
        ASSERT_EQ(Play(0, 0, 0), RESULT_OK);
        app->OnStop();
        ExpectClosedAndIdle();
    }
}

// Buffers are sized from the document's format, so a format the editor
// cannot hold is refused before any is made or a device opened, even by a
// device that would take it: a rate of 2147483647 Hz once asked for two
// buffers of 2 GB and froze the program while they were zeroed.
TEST_F(AudioPlayerTest, AFormatTheEditorCannotHoldIsRefusedBeforeBuffersOrDevice)
{
    // The text names waveOutOpen although no device is opened in these cases. A rate out of range
    // gets its own message with the number in it; a wrong sample size or channel count gets this
    // one.
    const std::string badFormat = "Local Function (AudioPlayerNonThreaded::SetupPlayer) calling Wave Function "
                                  "(waveOutOpen) Error: Unsupported wave format";
    const struct {
        int bits;
        int channels;
        int rate;
        std::string text;
    } cases[] = {
        {16, 2, 2147483647, "Sorry, sample rate of 2147483647 Hz is not supported by the current output device."},
        {8, 1, 384001, "Sorry, sample rate of 384001 Hz is not supported by the current output device."},
        {16, 1, 0, "Sorry, sample rate of 0 Hz is not supported by the current output device."},
        {16, 3, kRate, badFormat},
        {24, 2, kRate, badFormat},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        FreshDevice();
        // Makes the device willing to take the format, so a refusal can only come from the
        // player's own check.
        backend->Accept(WaveDirection::Output, 0, c.rate, c.bits, c.channels);
        Load(Noise(12000), c.bits, c.channels, c.rate);
        boxes.Clear();
        EXPECT_EQ(Play(0, 0, 0), RESULT_FAILED);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.text});
        EXPECT_EQ(app->player.GetBufferSize(), 0u);
        EXPECT_EQ(backend->OutputsOpened(), 0);
        ExpectClosedAndIdle();
    }
    // The highest rate still plays.
    FreshDevice();
    backend->Accept(WaveDirection::Output, 0, 384000, 8, 1);
    Load(Noise(400000), 8, 1, 384000);
    ASSERT_EQ(Play(0, 0, 0), RESULT_OK);
    // One byte per frame at 384000 Hz, halved. The 400000 bytes loaded exceed two such buffers.
    // Playback is left running and TearDown stops it.
    EXPECT_EQ(app->player.GetBufferSize(), 192000u);
}

// A failed close must not keep the player busy: the error is reported once, the device is given up
// all the same, and the next playback opens a new one.
TEST_F(AudioPlayerTest, ADeviceThatFailsToCloseIsReportedAndStillLetGo)
{
    Load(Noise(12000));
    ASSERT_EQ(Play(0, 0, 0), RESULT_OK);
    ASSERT_TRUE(PlayBuffer());
    backend->FailNextClose(platform::WaveError);
    app->OnStop();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Local Function (AudioPlayerNonThreaded::Stop) calling Wave "
                                                      "Function (waveOutClose) Error: Unspecified Error"});
    ExpectClosedAndIdle();
    ASSERT_EQ(Play(0, 0, 0), RESULT_OK);
    RunToEnd();
    ExpectClosedAndIdle();
}

// The idle check includes that the player no longer refers to a document, which matters most here,
// where the document itself is being closed. Loop play is used for leaving the program because it
// would not end by itself.
TEST_F(AudioPlayerTest, ClosingThePlayedDocumentOrTheSessionStopsFirst)
{
    Load(Noise(12000));
    ASSERT_EQ(Play(0, 0, 0), RESULT_OK);
    ASSERT_TRUE(PlayBuffer());
    doc->OnCloseDocument();
    ExpectClosedAndIdle();

    Load(Noise(12000));
    ASSERT_EQ(Play(0, 0, 1), RESULT_OK);
    app->CleanupBeforeExit();
    ExpectClosedAndIdle();
}

TEST_F(AudioPlayerTest, TheListenerHearsOfEachStepInOrderAndOnlyWhileItMatters)
{
    // The listener hears that playback is running before the state becomes 2, and of tracking only
    // after it. A stop by the user brings no "ended"; a playback given up as late brings it, and
    // "failed" comes last, when the state has already moved on to 1.
    const std::vector<std::string> started = {"running in state 7", "tracking 4000..12000 in state 2"};
    const struct {
        const char* what;
        std::function<void(AudioPlayerTest&)> act;
        std::vector<std::string> after;
    } cases[] = {
        {"played to its end", [](AudioPlayerTest& t) { t.RunToEnd(); }, {"ended in state 2", "tracking stopped in state 3"}},
        {"stopped by the user", [](AudioPlayerTest& t) { t.app->player.StopPlayback(); }, {"tracking stopped in state 3"}},
        {"given up as late",
         [](AudioPlayerTest& t) {
             t.now += 1201;
             t.app->player.PlaybackPoll();
             t.app->player.PlaybackPoll();
         },
         {"ended in state 2", "tracking stopped in state 3", "failed in state 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreshDevice();
        Load(Noise(20000));
        CEditorView view;
        // Must be in place before Play, as the first calls come from inside it. It is destroyed
        // before the view declared above it.
        RecordingListener listener(app->player);
        doc->selectionStart = 4000;
        doc->selectionEnd = 12000;
        ASSERT_EQ(app->player.Play(0, doc.get(), &view, 0), RESULT_OK);
        EXPECT_EQ(listener.calls, started);
        listener.calls.clear();
        c.act(*this);
        EXPECT_EQ(listener.calls, c.after);
        ExpectClosedAndIdle();
    }
}

TEST_F(AudioPlayerTest, APlayThatCannotStartTellsTheListenerNothing)
{
    Load(Noise(20000));
    CEditorView view;
    RecordingListener listener(app->player);
    EXPECT_EQ(app->player.Play(5, doc.get(), &view, 0), RESULT_FAILED);
    EXPECT_EQ(listener.calls, std::vector<std::string>{});
    EXPECT_EQ(boxes.Count(), 1u);
}

// Ten buffers of audio are loaded, more than any delay case plays, so running out of data is never
// the reason a playback stops.
class AudioPlayerDelayTest : public AudioPlayerTest {
public:
    void SetUp() override
    {
        AudioPlayerTest::SetUp();
        Load(Noise(40000));
    }

    ModalScript script;
};

TEST_F(AudioPlayerDelayTest, TwoLateChecksInARowStopAndReportOnce)
{
    std::string title;
    std::string target;
    // The dialog is inspected from within its modal run and its texts are copied out, since the
    // checks come after it has closed. The cast below relies on the failure dialog being the one
    // shown.
    script.Then([&](DialogDriver& user) {
        title = user.Dialog().GetWindowText();
        target = static_cast<CAudioIOFailureDialog&>(user.Dialog()).Link().GetLinkTarget();
        user.Press(platform::IDOK);
    });
    ASSERT_EQ(Play(0, 0, 0), RESULT_OK);
    now += 1201;
    EXPECT_EQ(app->player.PlaybackPoll(), NOTHING_TO_DO); // late once
    EXPECT_EQ(script.Shown().size(), 0u);
    EXPECT_EQ(app->player.PlaybackPoll(), RESULT_OK); // late twice
    EXPECT_EQ(script.Shown(), std::vector<int>{IDD_AUDIO_IO_FAILURE});
    EXPECT_EQ(title, "Playback Failure");
    EXPECT_EQ(target, std::string("mailto:") + WENDMOOR_SUPPORT_ADDRESS + "?subject=Playback Mechanism Failure - ");
    ExpectClosedAndIdle();
    // A poll after the failure finds the player idle, so the dialog does not appear a second time.
    EXPECT_EQ(app->player.PlaybackPoll(), NOTHING_TO_DO);
    EXPECT_EQ(script.Shown().size(), 1u);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(AudioPlayerDelayTest, ALatePollThatRefillsCountsTwice)
{
    ASSERT_EQ(Play(0, 0, 0), RESULT_OK);
    // Calls the device directly instead of PlayBuffer, which would add 500 ms, so the poll comes
    // exactly 1201 ms after the fill. This single poll does what took two in the case above.
    ASSERT_TRUE(backend->PlayNext());
    now += 1201;
    EXPECT_EQ(app->player.PlaybackPoll(), RESULT_OK);
    EXPECT_EQ(script.Shown(), std::vector<int>{IDD_AUDIO_IO_FAILURE});
    ExpectClosedAndIdle();
}

TEST_F(AudioPlayerDelayTest, ExactlyTwelveHundredMillisecondsIsOnTime)
{
    ASSERT_EQ(Play(0, 0, 0), RESULT_OK);
    for (int i = 0; i < 6; ++i) {
        // 700 ms here and 500 in PlayBuffer make 1200 since the last fill, the longest gap still
        // on time. Each refill starts the count again, so six such gaps in a row do not add up.
        now += 1200 - 500;
        ASSERT_TRUE(PlayBuffer());
        EXPECT_EQ(app->player.PlaybackPoll(), RESULT_OK);
        EXPECT_EQ(app->player.PlaybackPoll(), NOTHING_TO_DO);
    }
    EXPECT_EQ(script.Shown().size(), 0u);
    EXPECT_EQ(app->player.GetState(), PLAYER_PLAYING);
}

// No two late checks are adjacent, so the rule of two in a row never applies; the checks on time
// between them do not clear the total, and the fifth late one stops playback. No buffer is played,
// so the time is measured from Play throughout.
TEST_F(AudioPlayerDelayTest, FiveLateChecksSpreadOverAPlaybackStopIt)
{
    ASSERT_EQ(Play(0, 0, 0), RESULT_OK);
    const uint32_t start = now;
    for (int late = 1; late <= 5; ++late) {
        now = start + 1201;
        EXPECT_EQ(app->player.PlaybackPoll(), late < 5 ? NOTHING_TO_DO : RESULT_OK);
        // On time again between them: the clock is read afresh each check.
        now = start + 100;
        if (late < 5) {
            EXPECT_EQ(app->player.PlaybackPoll(), NOTHING_TO_DO);
        }
    }
    EXPECT_EQ(script.Shown(), std::vector<int>{IDD_AUDIO_IO_FAILURE});
    ExpectClosedAndIdle();
}

TEST_F(AudioPlayerDelayTest, LoopPlayIsNeverLate)
{
    ASSERT_EQ(Play(0, 8000, 1), RESULT_OK);
    // The first poll comes 5500 ms after the fill and refills a buffer, which would end a playback
    // without looping at once.
    now += 5000;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(PlayBuffer());
        EXPECT_EQ(app->player.PlaybackPoll(), RESULT_OK);
    }
    EXPECT_EQ(script.Shown().size(), 0u);
    EXPECT_EQ(app->player.GetState(), PLAYER_PLAYING);
}
