#include <vector>

#include "QuenlitDriver.h"
#include "QuenlitReportRecorder.h"

namespace {

// A rate change alone: SetRate leaves the effective tempo at 1, so the
// tempo stage hands the resampled frames out as they are.
class QuenlitRateStageTest : public QuenlitReportRecorder {
protected:
    CQuenlit q;

    void SetUpRate(float rate, int16_t channels, uint32_t block = 32768)
    {
        q.m_channels = channels;
        q.m_outputBlock = block;
        q.SetRate(rate);
        ASSERT_EQ(q.Init(), 0u);
    }

    std::vector<int16_t> Pass(std::vector<int16_t> in)
    {
        std::vector<int16_t> out(size_t(q.m_outputBlock) * q.m_channels);
        const uint32_t frames = uint32_t(in.size() / q.m_channels);
        in.push_back(0); // a block of no frames still needs a buffer
        uint32_t made = 0;
        EXPECT_EQ(q.ProcessAudio(in.data(), frames, out.data(), &made), 1u);
        out.resize(size_t(made) * q.m_channels);
        return out;
    }

    std::vector<int16_t> FlushAll(uint32_t piece)
    {
        std::vector<int16_t> all, out(size_t(piece) * q.m_channels);
        uint32_t made = 0;
        do {
            q.FlushStorage(out.data(), piece, &made);
            all.insert(all.end(), out.begin(), out.begin() + size_t(made) * q.m_channels);
        } while (made == piece);
        return all;
    }
};

using Samples = std::vector<int16_t>;

TEST_F(QuenlitRateStageTest, DoublingInsertsMidpointsAndHoldsTheLastFrame)
{
    SetUpRate(2.0f, 1);
    EXPECT_EQ(Pass({0, 100, 200}), (Samples{0, 50, 100, 150}));
    EXPECT_EQ(q.m_lastMono, 200);
    EXPECT_EQ(q.m_phase, 0.0f);
    // The held frame is the first interpolation point of the next block.
    EXPECT_EQ(Pass({300, 400}), (Samples{200, 250, 300, 350}));
    // At the end of the stream it comes out once, however the drain is cut.
    EXPECT_EQ(FlushAll(1), (Samples{400}));
    EXPECT_EQ(FlushAll(1), Samples{});
}

TEST_F(QuenlitRateStageTest, HalvingKeepsEverySecondFrame)
{
    SetUpRate(0.5f, 1);
    EXPECT_EQ(Pass({0, 10, 20, 30, 40}), (Samples{0, 20}));
    EXPECT_EQ(q.m_lastMono, 40);
    EXPECT_EQ(Pass({50, 60}), (Samples{40}));
    EXPECT_EQ(Pass({70, 80, 90}), (Samples{60, 80}));
}

TEST_F(QuenlitRateStageTest, OutputStopsAtTheNeedAndTheRestStaysRaw)
{
    SetUpRate(2.0f, 1, 4);
    // The tempo stage needs 4 frames for a block; one more is made.
    EXPECT_EQ(Pass({0, 100, 200, 300, 400}), (Samples{0, 50, 100, 150}));
    EXPECT_EQ(q.m_rateCount, 1u);
    EXPECT_EQ(q.m_inputCount, 2u);
    EXPECT_EQ(Pass({}), (Samples{200, 250, 300, 350}));
}

TEST_F(QuenlitRateStageTest, StereoPairsShareOnePhase)
{
    SetUpRate(1.37f, 2);
    Samples in;
    for (int16_t i = 0; i < 400; ++i) {
        in.push_back(int16_t(i * 37));
        in.push_back(int16_t(-i * 37));
    }
    const Samples out = Pass(in);
    ASSERT_GT(out.size(), 500u);
    for (size_t i = 0; i < out.size(); i += 2)
        ASSERT_EQ(out[i + 1], -out[i]) << "frame " << i / 2;
}

TEST_F(QuenlitRateStageTest, FreshStartWaitsForABlockThatHoldsAFrame)
{
    SetUpRate(2.0f, 1);
    q.m_lastMono = 999;
    EXPECT_EQ(Pass({}), Samples{});
    EXPECT_EQ(q.m_reprime, 1);
    EXPECT_EQ(Pass({10, 20}), (Samples{10, 15}));
}

TEST_F(QuenlitRateStageTest, ResetStartsTheInterpolatorAfresh)
{
    SetUpRate(2.0f, 1);
    Pass({0, 100, 200, 300, 400});
    q.Reset();
    EXPECT_EQ(Pass({1000, 1100}), (Samples{1000, 1050}));
}

// A stream cut into blocks resamples exactly as one piece, whatever the
// rate and the cut, including rates whose phase runs past a whole frame at
// a block's end.
TEST_F(QuenlitRateStageTest, BlocksResampleExactlyAsOnePiece)
{
    const Samples signal = MusicLikeSignal(6000, 44100, 2);
    const uint32_t cuts[] = {1, 7, 100, 333, 2048};
    for (float rate : {2.0f, 0.5f, 0.75f, 1.3f, 0.3f, 0.1f, 3.7f}) {
        SCOPED_TRACE(rate);
        CQuenlit whole;
        whole.SetRate(rate);
        ASSERT_EQ(whole.Init(), 0u);
        Samples expected(signal.size() * 4);
        uint32_t made = 0;
        whole.ProcessAudio(const_cast<int16_t*>(signal.data()), 6000, expected.data(), 32768, &made);
        expected.resize(size_t(made) * 2);

        CQuenlit pieces;
        pieces.SetRate(rate);
        ASSERT_EQ(pieces.Init(), 0u);
        Samples got, out(signal.size() * 4);
        for (uint32_t at = 0, cut = 0; at < 6000; ++cut) {
            const uint32_t frames = std::min(cuts[cut % 5], 6000 - at);
            pieces.ProcessAudio(const_cast<int16_t*>(signal.data()) + 2 * at, frames, out.data(), 32768, &made);
            got.insert(got.end(), out.begin(), out.begin() + 2 * made);
            at += frames;
        }
        EXPECT_EQ(got, expected);
    }
    EXPECT_EQ(TakeReports(), 0u);
}

// With every factor 1 the output is the input, bit for bit, and the input
// asked for is the block less what is already buffered.
TEST_F(QuenlitRateStageTest, FactorsOfOneAreTheIdentity)
{
    for (int16_t channels : {1, 2}) {
        CQuenlit identity;
        SetUpLikeEditor(identity, channels, 44100, [](CQuenlit&) {});
        EXPECT_EQ(identity.GetMinSamplesNeededForOutput(), kEditorBlockFrames);
        std::vector<int16_t> in(size_t(500) * channels, 3), out(size_t(kEditorBlockFrames) * channels);
        uint32_t made = 0;
        identity.ProcessAudio(in.data(), 500, out.data(), &made);
        EXPECT_EQ(made, 500u);
        EXPECT_EQ(identity.GetMinSamplesNeededForOutput(), kEditorBlockFrames);
        identity.Reset();

        const Samples signal = MusicLikeSignal(100003, 44100, channels);
        EXPECT_EQ(DriveLikeEditor(identity, signal.data(), 100003, [](CQuenlit&, float) {}), signal);
    }
}

// A rate of exactly 1 copies frames past the interpolator, after the frame
// it still holds; when resampling resumes it starts from the current frame,
// not from one left far behind.
TEST_F(QuenlitRateStageTest, ResamplingResumesFromTheCurrentFrameAfterRateOne)
{
    SetUpRate(2.0f, 1);
    Pass({0, 100, 200});
    q.SetRate(1.0f);
    EXPECT_EQ(Pass({300, 400, 500}), (Samples{200, 300, 400, 500}));
    q.SetRate(2.0f);
    EXPECT_EQ(Pass({600, 700}), (Samples{600, 650}));
}

} // namespace
