#include <algorithm>
#include <cmath>
#include <vector>

#include "QuenlitDriver.h"
#include "QuenlitReportRecorder.h"

namespace {

using Samples = std::vector<int16_t>;
using QuenlitTempoStageTest = QuenlitReportRecorder;

constexpr uint32_t kWindow = 3616; // frames at 44100 Hz
constexpr uint32_t kOverlap = 529;

void Nothing(CQuenlit&, float) {}

// A piece of the expected output of one window on a constant signal:
// `frames` copies of the constant, or (fade) one overlap of the cross-fade.
struct Piece {
    bool fade;
    uint32_t frames;
};

Samples ConstantWindowOutput(const CQuenlit& q, int16_t value, std::initializer_list<Piece> pieces)
{
    Samples expected;
    for (const Piece& piece : pieces) {
        for (uint32_t i = 0; i < piece.frames; ++i) {
            int16_t sample = value;
            if (piece.fade)
                sample = int16_t((value * int32_t(q.m_fallingFade[i]) + value * int32_t(q.m_risingFade[i])) >> 16);
            expected.insert(expected.end(), size_t(q.m_channels), sample);
        }
    }
    return expected;
}

// On a constant signal every candidate fits equally well, so the best fit
// is always the first and each window's output is known exactly: the
// copies and cross-fades of the single, multiple or skipped splice.
TEST_F(QuenlitTempoStageTest, WindowsOfAConstantSignal)
{
    struct Case {
        float tempo;
        int16_t channels;
        uint32_t windows;
        std::initializer_list<Piece> pieces;
        float carry;
    };
    const Case cases[] = {
        // Target 1808: one splice, c 331, d 2448, produced 1808 - 309.
        {0.5f, 1, 1, {{false, 331}, {true, kOverlap}, {false, 639}}, 1499.0f - 1808.0f},
        {0.5f, 2, 1, {{false, 331}, {true, kOverlap}, {false, 639}}, 1499.0f - 1808.0f},
        // Target 5785.6: one splice near the longest, c 2320, d 459.
        {1.6f, 2, 1, {{false, 2320}, {true, kOverlap}, {false, 2628}}, 5477.0f - 5785.6f},
        // Target 7232: two splices (k 0): e 1838, h 368, m 1573, C 324.
        {2.0f, 1, 1, {{false, 1838}, {true, kOverlap}, {false, 1573}, {true, kOverlap}, {false, 2763}}, 0.0f},
        // Target 904: the first window is skipped and its carry makes the
        // second window's advance 1808.
        {0.25f, 1, 1, {}, -904.0f},
        {0.25f, 2, 2, {{false, 331}, {true, kOverlap}, {false, 639}}, 1499.0f - 1808.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tempo " << c.tempo << ", " << c.channels << " channels");
        CQuenlit q;
        q.m_channels = c.channels;
        q.SetTempo(c.tempo);
        ASSERT_EQ(q.Init(), 0u);
        Samples in(size_t(kWindow) * c.windows * c.channels, 1000);
        Samples out(size_t(32768) * c.channels);
        uint32_t made = 0;
        ASSERT_EQ(q.ProcessAudio(in.data(), kWindow * c.windows, out.data(), &made), 1u);
        out.resize(size_t(made) * c.channels);
        EXPECT_EQ(out, ConstantWindowOutput(q, 1000, c.pieces));
        EXPECT_FLOAT_EQ(q.m_carry, c.carry);
        EXPECT_EQ(q.m_rateCount, 0u);
    }
    EXPECT_EQ(TakeReports(), 0u);
}

// The start of a skipped window is kept and begins the next spliced window,
// whether that splices once or several times; once used it never returns.
TEST_F(QuenlitTempoStageTest, KeptStartBeginsTheNextSplicedWindowOnce)
{
    CQuenlit q;
    q.m_channels = 1;
    q.SetTempo(0.25f);
    ASSERT_EQ(q.Init(), 0u);
    Samples out(32768);
    uint32_t made = 0;
    auto window = [&](float tempo, int16_t value) {
        q.SetTempo(tempo);
        Samples in(kWindow, value);
        q.ProcessAudio(in.data(), kWindow, out.data(), &made);
        return Samples(out.begin(), out.begin() + made);
    };
    EXPECT_TRUE(window(0.25f, 1000).empty());
    const Samples spliced = window(2.0f, 2000);
    ASSERT_GT(spliced.size(), kWindow / 2);
    EXPECT_EQ(Samples(spliced.begin(), spliced.begin() + kWindow / 2), Samples(kWindow / 2, 1000));
    EXPECT_EQ(spliced.back(), 2000);
    const Samples later = window(0.5f, 3000);
    ASSERT_FALSE(later.empty());
    EXPECT_EQ(std::count(later.begin(), later.end(), int16_t(1000)), 0);
}

// Over many windows the carry keeps the output within one window's output
// of tempo x input, whatever mix of single, multiple and skipped splices;
// the drain hands out the last part of a window unspliced.
TEST_F(QuenlitTempoStageTest, OutputLengthFollowsTheTempo)
{
    const uint32_t frames = 150000;
    const Samples signal = MusicLikeSignal(frames, 44100, 2);
    for (float tempo : {0.3f, 0.5f, 0.75f, 1.25f, 1.6f, 2.0f, 3.0f}) {
        SCOPED_TRACE(tempo);
        CQuenlit q;
        SetUpLikeEditor(q, 2, 44100, [tempo](CQuenlit& o) { o.SetTempo(tempo); });
        const Samples out = DriveLikeEditor(q, signal.data(), frames, Nothing);
        const double produced = double(out.size() / 2);
        EXPECT_NEAR(produced, tempo * frames, std::max(tempo, 1.0f) * kWindow);
    }
    EXPECT_EQ(TakeReports(), 0u);
}

// Shaved, strided and early-stopping comparisons (and settings past their
// sensible range) still splice every window inside the buffers.
TEST_F(QuenlitTempoStageTest, BestFitSettingsStillSplice)
{
    struct Case {
        float shave;
        uint32_t skip;
        float limit;
    };
    const Case cases[] = {{0.5f, 3, 0.0f}, {1.0f, 0, 0.01f}, {-2.0f, 4000000000u, 1e9f}, {0.2f, 1, -5.0f}};
    const uint32_t frames = 40000;
    for (int16_t channels : {1, 2}) {
        const Samples signal = MusicLikeSignal(frames, 44100, channels);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << channels << " channels, shave " << c.shave << ", skip " << c.skip);
            CQuenlit q;
            SetUpLikeEditor(q, channels, 44100, [&](CQuenlit& o) {
                o.SetTempo(1.5f);
                o.SetBestFitShave(c.shave);
                o.SetBestFitSkip(c.skip);
                o.SetBestFitCorrLimit(c.limit);
            });
            const Samples out = DriveLikeEditor(q, signal.data(), frames, Nothing);
            EXPECT_NEAR(double(out.size() / channels), 1.5 * frames, 1.5 * kWindow);
        }
    }
    EXPECT_EQ(TakeReports(), 0u);
}

// Frequency of a mono signal from its rising zero crossings.
double MeasureFrequency(const Samples& samples, size_t from, size_t to, double rate)
{
    size_t first = 0, last = 0, crossings = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0) {
            if (crossings++ == 0)
                first = i;
            last = i;
        }
    }
    return crossings > 1 ? (crossings - 1) * rate / double(last - first) : 0.0;
}

TEST_F(QuenlitTempoStageTest, PitchShiftKeepsTheLengthAndMovesTheFrequency)
{
    const uint32_t frames = 3 * 44100;
    Samples sine(frames);
    for (uint32_t i = 0; i < frames; ++i)
        sine[i] = int16_t(std::lround(12000.0 * std::sin(6.283185307179586 * 440.0 * i / 44100.0)));
    for (float semitones : {1.0f, -3.0f, 7.0f, 12.0f, -12.0f}) {
        SCOPED_TRACE(semitones);
        const float ratio = std::pow(2.0f, semitones / 12.0f);
        CQuenlit q;
        SetUpLikeEditor(q, 1, 44100, [ratio](CQuenlit& o) { o.SetPitch(1.0f / ratio); });
        const Samples out = DriveLikeEditor(q, sine.data(), frames, Nothing);
        EXPECT_NEAR(double(out.size()), double(frames), double(kWindow));
        EXPECT_NEAR(MeasureFrequency(out, 22050, 22050 + 88200, 44100.0), 440.0 * ratio, 440.0 * ratio * 0.01);
    }
    EXPECT_EQ(TakeReports(), 0u);
}

// Editor glides the factor before every block and sets the final value
// after the last one. When that value is exactly 1 the drain must still
// hand out everything the stages hold.
TEST_F(QuenlitTempoStageTest, GlideEndingAtOneLosesNothingAtTheDrain)
{
    struct Case {
        const char* name;
        float start;
        void (*set)(CQuenlit&, float);
    };
    const Case cases[] = {
        {"stretch 1.5 to 1", 1.5f, [](CQuenlit& q, float r) { q.SetTempo(r); }},
        {"stretch 0.6 to 1", 0.6f, [](CQuenlit& q, float r) { q.SetTempo(r); }},
        {"pitch +3 semitones to 0", 1.189207f, [](CQuenlit& q, float r) { q.SetPitch(1.0f / r); }},
        {"pitch -5 semitones to 0", 0.749154f, [](CQuenlit& q, float r) { q.SetPitch(1.0f / r); }},
    };
    const uint32_t frames = 60000;
    const Samples signal = MusicLikeSignal(frames, 44100, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQuenlit q;
        SetUpLikeEditor(q, 2, 44100, [&](CQuenlit& o) { c.set(o, c.start); });
        uint64_t held = 0, drained = 0;
        DriveLikeEditor(q, signal.data(), frames, [&](CQuenlit& o, float done) {
            c.set(o, c.start + done * (1.0f - c.start));
            if (done == 1.0f)
                held = o.m_tempoOutCount + o.m_rateCount + o.m_inputCount + (o.m_reprime == 0 && o.m_phase < 1.0f);
        }, &drained);
        EXPECT_EQ(q.m_effectiveTempo, 1.0f);
        EXPECT_GT(held, 0u);
        EXPECT_EQ(drained, held);
    }
    EXPECT_EQ(TakeReports(), 0u);
}

TEST_F(QuenlitTempoStageTest, InputAskedForFollowsWhatIsBuffered)
{
    CQuenlit q;
    SetUpLikeEditor(q, 1, 44100, [](CQuenlit& o) { o.SetTempo(2.0f); });
    Samples in(2 * kWindow, 500), out(kEditorBlockFrames);
    uint32_t made = 0;
    q.ProcessAudio(in.data(), 2 * kWindow, out.data(), 10, &made);
    EXPECT_EQ(made, 10u);
    EXPECT_GE(q.m_tempoOutCount, kEditorBlockFrames);
    EXPECT_EQ(q.GetMinSamplesNeededForOutput(), 0u);

    CQuenlit unit;
    SetUpLikeEditor(unit, 1, 44100, [](CQuenlit&) {});
    unit.ProcessAudio(in.data(), 500, out.data(), 100, &made);
    EXPECT_EQ(unit.m_rateCount, 400u);
    EXPECT_EQ(unit.GetMinSamplesNeededForOutput(), kEditorBlockFrames - 400);
}

// At a low tempo one call takes many windows from the rate stage; they are
// taken from a read position, not moved out one by one (which made a call
// cost the square of its block), and the stream comes out as when fed in
// small pieces.
TEST_F(QuenlitTempoStageTest, LowTempoTakesWindowsFromAReadPosition)
{
    const auto setUp = [](CQuenlit& q) {
        q.m_channels = 2;
        q.m_outputBlock = 512;
        q.SetTempo(0.01f);
        ASSERT_EQ(q.Init(), 0u);
    };
    CQuenlit whole, pieces;
    setUp(whole);
    setUp(pieces);
    const uint32_t frames = whole.GetMinSamplesNeededForOutput();
    ASSERT_GT(frames, 20 * kWindow);
    const Samples signal = MusicLikeSignal(frames, 44100, 2);

    Samples out(2 * 512);
    uint32_t made = 0;
    whole.ProcessAudio(const_cast<int16_t*>(signal.data()), frames, out.data(), &made);
    EXPECT_GT(whole.m_rateRead, 0u) << "the windows taken stay in place";
    EXPECT_LE(uint64_t(whole.m_rateRead) + whole.m_rateCount, whole.m_rateCapacity);
    const Samples wholeOut(out.begin(), out.begin() + 2 * made);

    Samples piecesOut;
    for (uint32_t at = 0; at < frames; at += 1000) {
        const uint32_t take = std::min(1000u, frames - at);
        pieces.ProcessAudio(const_cast<int16_t*>(signal.data()) + 2 * size_t(at), take, out.data(),
                            512 - uint32_t(piecesOut.size() / 2), &made);
        piecesOut.insert(piecesOut.end(), out.begin(), out.begin() + 2 * made);
    }
    EXPECT_EQ(wholeOut, piecesOut);
    EXPECT_EQ(TakeReports(), 0u);
}

// The far ends of the factor range: a hundredfold stretch splices many
// times per window, a hundredfold speed-up skips most windows; both ask for
// finite input and stay inside their buffers.
TEST_F(QuenlitTempoStageTest, ExtremeFactorsRunToTheEnd)
{
    const uint32_t frames = 20000;
    const Samples signal = MusicLikeSignal(frames, 44100, 2);
    struct Case {
        float tempo, pitch;
    };
    for (const Case c : {Case{100.0f, 1.0f}, Case{0.01f, 1.0f}, Case{1.0f, 0.01f}, Case{1.0f, 100.0f}}) {
        SCOPED_TRACE(testing::Message() << "tempo " << c.tempo << ", pitch " << c.pitch);
        CQuenlit q;
        SetUpLikeEditor(q, 2, 44100, [c](CQuenlit& o) {
            o.SetTempo(c.tempo);
            o.SetPitch(c.pitch);
        });
        const double expected = double(frames) * q.m_effectiveTempo * q.m_effectiveRate;
        const Samples out = DriveLikeEditor(q, signal.data(), frames, Nothing);
        EXPECT_NEAR(double(out.size() / 2), expected, 100.0 * kWindow);
    }
    EXPECT_EQ(TakeReports(), 0u);
}

// The exact output of the tempo and pitch changes Editor makes, and of the
// best-fit settings it never uses (a skip, a shave, an early stop), pinned
// as digests: the behaviour tests allow for rounding, these allow nothing,
// so work on the search and the cross-fade cannot move a sample unseen.
TEST_F(QuenlitTempoStageTest, OutputIsTheSameToTheSample)
{
    struct Case {
        const char* name;
        int16_t channels;
        float tempo, pitch;
        uint32_t skip;
        float shave, limit;
        uint64_t digest;
    };
    const Case cases[] = {
        {"speed up 25%", 2, 0.75f, 1.0f, 1, 0.0f, 0.0f, 0x60a65954365fb9ab},
        {"slow down 25%", 2, 1.25f, 1.0f, 1, 0.0f, 0.0f, 0xf97c5f50279ebebc},
        {"one semitone up", 2, 1.0f, 0.9438743f, 1, 0.0f, 0.0f, 0x523ca67c5a8c4dc4},
        {"mono speed up", 1, 0.65f, 1.0f, 1, 0.0f, 0.0f, 0x7f0817c4d8525a9c},
        {"stereo skip and shave", 2, 0.8f, 1.0f, 3, 0.25f, 0.0f, 0x4f0401327377ed33},
        {"mono early stop", 1, 1.35f, 1.0f, 1, 0.0f, 0.05f, 0xb9c44cd16992fac2},
    };
    const uint32_t frames = 150000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Samples signal = MusicLikeSignal(frames, 44100, c.channels);
        CQuenlit q;
        SetUpLikeEditor(q, c.channels, 44100, [&c](CQuenlit& o) {
            o.SetTempo(c.tempo);
            o.SetPitch(c.pitch);
            o.SetBestFitSkip(c.skip);
            o.SetBestFitShave(c.shave);
            o.SetBestFitCorrLimit(c.limit);
        });
        uint64_t digest = 0;
        for (const int16_t sample : DriveLikeEditor(q, signal.data(), frames, Nothing))
            digest = digest * 1000003u + uint16_t(sample);
        EXPECT_EQ(digest, c.digest);
    }
    EXPECT_EQ(TakeReports(), 0u);
}

} // namespace
