/*
 * Checks how CQuenlit is set up: the sizes Init derives, the values it and the setters refuse, and
 * how copies and repeated Inits behave. Tests write the public fields or call setters, run Init,
 * then inspect the fields or push audio through. Refusals are counted through the recorder's
 * static list of boxes, which TakeReports empties, so a count covers only what happened since the
 * previous call.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "QuenlitDriver.h"
#include "QuenlitReportRecorder.h"

namespace {

using QuenlitSetupTest = QuenlitReportRecorder;

// The expected sizes follow the frequency: the window is 82 ms, the search range 14 ms and the
// overlap 12 ms, rounded to whole frames. At 44100 Hz that makes 3616, 617 and 529. The capacity
// depends on the block alone: twice its frames, rounded up to a multiple of 1024, so 3000 gives
// 6144 and 1 gives 1024.
TEST_F(QuenlitSetupTest, InitDerivesTheSpliceSizesFromTheFrequency)
{
    struct Case {
        uint32_t frequency, block;
        uint32_t window, search, overlap, halfWindow, halfSearchRounded, minAdvance, maxAdvance, capacity;
        float halfSearch, halfOverlap;
    };
    const Case cases[] = {
        {44100, 2048, 3616, 617, 529, 1808, 309, 1146, 6086, 4096, 308.5f, 264.5f},
        {48000, 32768, 3936, 672, 576, 1968, 336, 1248, 6624, 65536, 336.0f, 288.0f},
        {22050, 1000, 1808, 309, 265, 904, 155, 574, 3042, 2048, 154.5f, 132.5f},
        {8000, 3000, 656, 112, 96, 328, 56, 208, 1104, 6144, 56.0f, 48.0f},
        {96000, 1, 7872, 1344, 1152, 3936, 672, 2496, 13248, 1024, 672.0f, 576.0f},
    };
    for (const Case& c : cases) {
        CQuenlit q;
        q.m_frequency = c.frequency;
        q.m_outputBlock = c.block;
        EXPECT_EQ(q.Init(), 0u);
        SCOPED_TRACE(c.frequency);
        EXPECT_EQ(q.m_windowFrames, c.window);
        EXPECT_EQ(q.m_searchFrames, c.search);
        EXPECT_EQ(q.m_overlapFrames, c.overlap);
        // An odd search range has no whole half: 617 gives 308.5 in the float field and 309 in the
        // rounded one.
        EXPECT_EQ(q.m_halfWindow, c.halfWindow);
        EXPECT_EQ(q.m_halfSearchRounded, c.halfSearchRounded);
        EXPECT_EQ(q.m_twiceOverlap, 2 * c.overlap);
        EXPECT_EQ(q.m_minSingleAdvance, c.minAdvance);
        EXPECT_EQ(q.m_maxSingleAdvance, c.maxAdvance);
        EXPECT_EQ(q.m_halfSearch, c.halfSearch);
        EXPECT_EQ(q.m_halfOverlap, c.halfOverlap);
        EXPECT_EQ(q.m_inputCapacity, c.capacity);
        EXPECT_EQ(q.m_rateCapacity, c.capacity);
        EXPECT_EQ(q.m_tempoOutCapacity, c.capacity);
        // The fade tables run from full to silent, and each pair of gains
        // stays within 65536 so the integer cross-fade cannot overflow.
        EXPECT_EQ(q.m_fallingFade[0], 65535);
        EXPECT_EQ(q.m_risingFade[0], 0);
        for (uint32_t i = 0; i < c.overlap; ++i)
            ASSERT_LE(q.m_fallingFade[i] + q.m_risingFade[i], 65536) << i;
    }
    EXPECT_EQ(TakeReports(), 0u);
}

// A failed Init must leave an object that turns down later calls instead of running on sizes it
// never got. The rows at 41 and 42 Hz sit on a rounding edge: 12 ms is 0.492 frames at 41 Hz,
// which rounds to 0, and 0.504 at 42 Hz, which rounds to 1.
TEST_F(QuenlitSetupTest, RefusedSetUpIsReportedAndTheObjectRefusesToRun)
{
    struct Case {
        int16_t channels;
        uint32_t frequency, block;
        const char* message;
    };
    const Case cases[] = {
        {0, 44100, 2048, "An error has occurred."},
        {3, 44100, 2048, "An error has occurred."},
        {-1, 44100, 2048, "An error has occurred."},
        {2, 0, 2048, "Error Message: Divide By Zero Violation"},
        {1, 41, 2048, "Error Message: Divide By Zero Violation"},
        {1, 42, 2048, "An error has occurred."}, // windows too short to splice in
        {2, 800000, 2048, "An error has occurred."},
        {2, 44100, 0, "An error has occurred."},
        {2, 44100, (1u << 20) + 1, "An error has occurred."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.frequency << " Hz, block " << c.block);
        CQuenlit q;
        q.m_channels = c.channels;
        q.m_frequency = c.frequency;
        q.m_outputBlock = c.block;
        EXPECT_EQ(q.Init(), 1u);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text.rfind(c.message, 0), 0u) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find("(quenlit::"), std::string::npos);
        // Drops Init's box so that the count at the end of the loop covers just the three calls
        // below.
        TakeReports();

        std::vector<int16_t> in(8192, 100), out(8192, 0);
        // A value no call would produce here, so reading 0 afterwards proves that the refused call
        // wrote the count.
        uint32_t made = 99;
        EXPECT_EQ(q.ProcessAudio(in.data(), 10, out.data(), 10, &made), 0u);
        EXPECT_EQ(made, 0u);
        EXPECT_EQ(q.GetMinSamplesNeededForOutput(), 0u);
        made = 99;
        q.FlushStorage(out.data(), 10, &made);
        EXPECT_EQ(made, 0u);
        EXPECT_EQ(TakeReports(), 3u);
    }
}

// Init records the channel count it sized the buffers for, and a different m_channels afterwards
// makes ProcessAudio refuse. The vectors hold 128 stereo frames, enough for the 64 passed under
// either count.
TEST_F(QuenlitSetupTest, ChangingTheChannelsAfterInitStopsTheObject)
{
    CQuenlit q;
    q.m_channels = 1;
    q.m_outputBlock = 64;
    ASSERT_EQ(q.Init(), 0u);
    q.m_channels = 2; // the buffers hold mono frames
    std::vector<int16_t> in(256, 1), out(256);
    uint32_t made = 0;
    EXPECT_EQ(q.ProcessAudio(in.data(), 64, out.data(), &made), 0u);
    EXPECT_EQ(TakeReports(), 1u);
}

// The output loop counts up to the output block in 32 bits: a block past
// Init's limit, set after Init, would never end.
TEST_F(QuenlitSetupTest, OutputBlockKeepsInitsLimitAfterInit)
{
    CQuenlit q;
    q.m_channels = 2;
    q.m_outputBlock = 64;
    ASSERT_EQ(q.Init(), 0u);
    for (uint32_t block : {0u, (1u << 20) + 1, 0xFFFFFFFFu}) {
        SCOPED_TRACE(block);
        q.SetSizeOutputBufferSample(block);
        EXPECT_EQ(q.m_outputBlock, 64u);
        EXPECT_EQ(TakeReports(), 1u);
    }
    // The limit itself is still allowed; one frame more was refused above.
    q.SetSizeOutputBufferSample(1u << 20);
    EXPECT_EQ(q.m_outputBlock, 1u << 20);
    EXPECT_EQ(TakeReports(), 0u);

    // Written directly, past the setter, it is refused where the object runs.
    q.m_outputBlock = 0xFFFFFFFF;
    std::vector<int16_t> in(2 * 4096, 1), out(2 * 4096);
    uint32_t made = 99;
    // The explicit output limit of 4096 fits the buffer, so the refusal comes from m_outputBlock
    // alone.
    EXPECT_EQ(q.ProcessAudio(in.data(), 4096, out.data(), 4096, &made), 0u);
    EXPECT_EQ(made, 0u);
    EXPECT_EQ(q.GetMinSamplesNeededForOutput(), 0u);
    EXPECT_EQ(TakeReports(), 2u);
}

// At the lowest tempo and rate a block of 2^20 frames asks for some 10^10
// input frames: more than the answer can hold, so the question is refused.
TEST_F(QuenlitSetupTest, InputEstimateThatDoesNotFitIn32BitsIsRefused)
{
    struct Case {
        float tempo, rate;
        bool fits;
    };
    // The need is roughly block / (tempo * rate). For 2^20 frames, 0.01 * 0.01 gives about
    // 1.05e10, past the 4.29e9 that 32 bits hold, while 0.01 * 0.5 gives about 2.1e8 and 0.01 * 1
    // about 1.05e8.
    for (const Case& c : {Case{0.01f, 0.01f, false}, Case{0.01f, 0.5f, true}, Case{0.01f, 1.0f, true}}) {
        SCOPED_TRACE(testing::Message() << "tempo " << c.tempo << ", rate " << c.rate);
        CQuenlit q;
        q.m_channels = 2;
        q.m_outputBlock = 1u << 20;
        q.SetTempo(c.tempo);
        q.SetRate(c.rate);
        ASSERT_EQ(q.Init(), 0u);
        const uint32_t need = q.GetMinSamplesNeededForOutput();
        if (c.fits) {
            EXPECT_GT(need, 100000000u);
            EXPECT_EQ(TakeReports(), 0u);
        } else {
            EXPECT_EQ(need, 0u);
            EXPECT_EQ(TakeReports(), 1u);
        }
    }
}

// Pitch is stored inverted, as 2^(-semitones / 12), so 12 semitones up is 0.5. The effective tempo
// is tempo / pitch and the effective rate is rate * pitch: tempo 2 at pitch 0.5 gives 4.
TEST_F(QuenlitSetupTest, FactorsAndTheirEffectiveValues)
{
    CQuenlit q;
    q.SetPitchViaSemitones(12);
    EXPECT_EQ(q.GetPitch(), 0.5f);
    q.SetTempo(2);
    EXPECT_EQ(q.m_effectiveTempo, 4.0f);
    EXPECT_EQ(q.m_effectiveRate, 0.5f);
    q.SetRate(2);
    EXPECT_EQ(q.m_effectiveRate, 1.0f);
    EXPECT_EQ(q.m_effectiveTempo, 4.0f); // SetRate leaves the effective tempo
    q.SetPitchViaSemitones(0);
    EXPECT_EQ(q.GetPitch(), 1.0f);
    EXPECT_EQ(q.m_effectiveTempo, 2.0f);
    EXPECT_EQ(q.m_effectiveRate, 2.0f);
    q.SetPitchViaSemitones(-12);
    EXPECT_EQ(q.GetPitch(), 2.0f);
    EXPECT_EQ(TakeReports(), 0u);

    // The limit is kept as an unsigned integer: fractions are cut off, negatives become 0 and
    // values too large stop at the maximum.
    q.SetBestFitCorrLimit(2.7f);
    EXPECT_EQ(q.GetBestFitCorrLimit(), 2u);
    q.SetBestFitCorrLimit(-3.0f);
    EXPECT_EQ(q.GetBestFitCorrLimit(), 0u);
    q.SetBestFitCorrLimit(1e20f);
    EXPECT_EQ(q.GetBestFitCorrLimit(), std::numeric_limits<uint32_t>::max());
}

// Zero, negative or not finite factors (and those far enough out that the
// estimates would not converge) are refused: reported, old value kept.
TEST_F(QuenlitSetupTest, SettersRefuseFactorsThatCannotRun)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    for (float bad : {0.0f, -1.0f, nan, infinity, -infinity, 1e-3f, 1e3f}) {
        SCOPED_TRACE(bad);
        CQuenlit q;
        q.SetTempo(1.5f);
        q.SetRate(0.75f);
        q.SetPitch(1.25f);
        // Saved to show that a refused factor leaves the derived values alone as well as the
        // factor itself.
        const float tempo = q.m_effectiveTempo, rate = q.m_effectiveRate;
        TakeReports();
        q.SetTempo(bad);
        q.SetRate(bad);
        q.SetPitch(bad);
        EXPECT_EQ(TakeReports(), 3u);
        EXPECT_EQ(q.GetTempo(), 1.5f);
        EXPECT_EQ(q.GetRate(), 0.75f);
        EXPECT_EQ(q.GetPitch(), 1.25f);
        EXPECT_EQ(q.m_effectiveTempo, tempo);
        EXPECT_EQ(q.m_effectiveRate, rate);
    }
    CQuenlit q;
    q.SetPitchViaSemitones(nan);
    q.SetPitchViaSemitones(2000.0f); // 2^(2000/12) is no float: pitch 0
    EXPECT_EQ(TakeReports(), 2u);
    EXPECT_EQ(q.GetPitch(), 1.0f);
    EXPECT_EQ(q.m_effectiveTempo, 1.0f);
    // Each factor is fine alone, but their effective tempo is not.
    q.SetPitch(0.05f);
    // 50 / 0.05 is an effective tempo of 1000, as far out as the 1e3 refused above, so the tempo
    // stays at 1.
    q.SetTempo(50.0f);
    EXPECT_EQ(TakeReports(), 1u);
    EXPECT_EQ(q.GetTempo(), 1.0f);
}

// An empty stream is no fault: the flush returns 0 like a refused call, but without a report.
TEST_F(QuenlitSetupTest, FlushRightAfterInitHandsOutNothing)
{
    CQuenlit q;
    SetUpLikeEditor(q, 2, 44100, [](CQuenlit&) {});
    std::vector<int16_t> out(2 * kEditorBlockFrames, 7);
    uint32_t made = 99;
    EXPECT_EQ(q.FlushStorage(out.data(), kEditorBlockFrames, &made), 0u);
    EXPECT_EQ(made, 0u);
    EXPECT_EQ(TakeReports(), 0u);
}

TEST_F(QuenlitSetupTest, NullPointersAreReportedAndKeepTheStream)
{
    CQuenlit q;
    SetUpLikeEditor(q, 1, 44100, [](CQuenlit&) {});
    std::vector<int16_t> in(100, 5), out(kEditorBlockFrames);
    uint32_t made = 0;
    EXPECT_EQ(q.ProcessAudio(nullptr, 100, out.data(), &made), 0u);
    EXPECT_EQ(q.ProcessAudio(in.data(), 100, nullptr, &made), 0u);
    EXPECT_EQ(q.ProcessAudio(in.data(), 100, out.data(), nullptr), 0u);
    EXPECT_EQ(q.FlushStorage(out.data(), 10, nullptr), 0u);
    EXPECT_EQ(TakeReports(), 4u);
    // The three counts cover the input, resampled and finished frames, so a sum of 0 shows that
    // none of the 100 frames offered got in.
    EXPECT_EQ(q.m_inputCount + q.m_rateCount + q.m_tempoOutCount, 0u);
}

// A copy owns buffers of its own and carries the stream on exactly as the
// original does; destroying both frees each buffer once.
TEST_F(QuenlitSetupTest, CopiesOwnTheirBuffersAndContinueTheStream)
{
    const std::vector<int16_t> signal = MusicLikeSignal(30000, 44100, 2);
    CQuenlit original;
    SetUpLikeEditor(original, 2, 44100, [](CQuenlit& q) { q.SetTempo(1.3f); });
    std::vector<int16_t> out(2 * kEditorBlockFrames);
    uint32_t made = 0;
    // Stops in mid-stream, so the copies below must take over buffered frames and positions as
    // well as settings.
    ASSERT_EQ(original.ProcessAudio(const_cast<int16_t*>(signal.data()), 9000, out.data(), &made), 1u);

    CQuenlit copied(original);
    CQuenlit assigned;
    // Mono at 8000 Hz makes its buffers differ in size from those of the original, so the
    // assignment cannot simply reuse them.
    SetUpLikeEditor(assigned, 1, 8000, [](CQuenlit&) {}); // its own buffers go first
    assigned = original;
    // Self-assignment must not free the buffers it is about to copy from; the run below would show
    // the damage.
    assigned = assigned;
    EXPECT_NE(copied.m_inputBuffer, original.m_inputBuffer);
    EXPECT_NE(assigned.m_storage, original.m_storage);
    EXPECT_NE(assigned.m_risingFade, copied.m_risingFade);

    const int16_t* rest = signal.data() + 2 * 9000;
    // The original runs to its end first. If a copy shared a buffer with it, this run would change
    // the copy's stream and the comparisons would fail.
    const std::vector<int16_t> expected = DriveLikeEditor(original, rest, 21000, [](CQuenlit&, float) {});
    EXPECT_EQ(DriveLikeEditor(copied, rest, 21000, [](CQuenlit&, float) {}), expected);
    EXPECT_EQ(DriveLikeEditor(assigned, rest, 21000, [](CQuenlit&, float) {}), expected);
    EXPECT_EQ(TakeReports(), 0u);
}

// Init may be called again on a live object. It derives the sizes anew, 48000 * 0.082 = 3936 for
// the window, and records the new channel count, without which ProcessAudio would refuse the
// changed m_channels.
TEST_F(QuenlitSetupTest, SecondInitStartsOverWithTheNewFields)
{
    CQuenlit q;
    ASSERT_EQ(q.Init(), 0u);
    q.m_frequency = 48000;
    q.m_channels = 1;
    ASSERT_EQ(q.Init(), 0u);
    EXPECT_EQ(q.m_windowFrames, 3936u);
    EXPECT_EQ(q.m_readyChannels, 1);
}

} // namespace
