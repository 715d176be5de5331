#include "ConversionWalk.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "Generic.h"
#include "OperationProgress.h"

// The sample arithmetic and the rate steering of a conversion; the header of
// ConvertAudioFile.h states the rules and the precision of each comparison.

namespace {

static_assert(std::endian::native == std::endian::little, "16-bit work files are little-endian and read in place");

// Progress is reported, and Cancel read, each time the source position
// reaches or passes a multiple of this many bytes.
constexpr uint64_t REPORT_BYTES = 8192;
// Each read of the source and each write of the target: whole frames of
// every format, small enough to stay in the core's cache.
constexpr uint64_t BLOCK_BYTES = 1 << 18;

// A converted frame in the target's channel count, samples centred at 0.
struct Frame {
    int32_t value[2] = {0, 0};
};

// Counts of samples can pass 2^24 in long files; dividing the exact counts
// and rounding once keeps the single-precision quotient from drifting.
float Quotient(uint64_t numerator, uint64_t denominator)
{
    return float(double(numerator) / double(denominator));
}

// Sample types: uint8_t for 8-bit audio, int16_t for 16-bit.
template <typename From, int FromChannels, typename To, int ToChannels>
struct FrameCodec {
    static constexpr uint64_t sourceBytes = sizeof(From) * FromChannels;
    static constexpr uint64_t targetBytes = sizeof(To) * ToChannels;
    static constexpr int sourceChannels = FromChannels;
    static constexpr int targetChannels = ToChannels;

    static int32_t ReadSample(const uint8_t* at)
    {
        if constexpr (sizeof(From) == 1) {
            return int32_t(*at) - 128;
        } else {
            int16_t sample;
            std::memcpy(&sample, at, sizeof sample);
            return sample;
        }
    }

    // A mono source is shifted (toward minus infinity), a stereo one divided
    // (toward zero): -1 gives -1 in mono and 0 in stereo.
    static int32_t ToTargetDepth(int32_t value)
    {
        if constexpr (sizeof(From) == sizeof(To))
            return value;
        else if constexpr (sizeof(From) == 1)
            return value * 256;
        else if constexpr (FromChannels == 1)
            return value >> 8;
        else
            return value / 256;
    }

    static int32_t Clamp(int32_t value)
    {
        if constexpr (sizeof(To) == 1)
            return Clamp8BitSample(value);
        else
            return Clamp16BitSample(value);
    }

    static Frame Read(const uint8_t* at, int mixToMono)
    {
        int32_t values[FromChannels];
        for (int channel = 0; channel < FromChannels; ++channel)
            values[channel] = ToTargetDepth(ReadSample(at + channel * sizeof(From)));
        Frame frame;
        if constexpr (FromChannels == ToChannels) {
            for (int channel = 0; channel < FromChannels; ++channel)
                frame.value[channel] = values[channel];
        } else if constexpr (FromChannels == 1) {
            frame.value[0] = frame.value[1] = values[0];
        } else {
            // (left + right) x 0.5 truncated toward zero is the integer halving.
            const int32_t sum = values[0] + values[1];
            frame.value[0] = Clamp(mixToMono ? sum / 2 : sum);
        }
        return frame;
    }

    static void Write(uint8_t* at, const Frame& frame)
    {
        for (int channel = 0; channel < ToChannels; ++channel) {
            if constexpr (sizeof(To) == 1) {
                at[channel] = uint8_t(frame.value[channel] + 128);
            } else {
                const int16_t sample = int16_t(frame.value[channel]);
                std::memcpy(at + channel * sizeof sample, &sample, sizeof sample);
            }
        }
    }
};

// The i-th of n frames inserted between `current` and `next` is
// current + (next - current) / (n - i + 1), so the last one equals `next`.
Frame Between(const Frame& current, const Frame& next, int64_t divisor)
{
    Frame frame;
    for (int channel = 0; channel < 2; ++channel)
        frame.value[channel] = int32_t(current.value[channel] + (next.value[channel] - current.value[channel]) / divisor);
    return frame;
}

// The source is read a block at a time from the frame asked for, and the
// target filled a block at a time from its start: the walk moves forward
// through both.
template <typename Codec>
class Walk {
public:
    Walk(const ConversionPass& pass, OperationProgress* progress)
        : pass(pass), progress(progress), frames(pass.sourceSize / Codec::sourceBytes),
          sourceBlock(BLOCK_BYTES), targetBlock(BLOCK_BYTES)
    {
    }

    int Run()
    {
        if (frames == 0)
            return RESULT_OK;
        // What was converted before a cancel is in the target too.
        const int result = Steer();
        Flush();
        return failed ? RESULT_FAILED : result;
    }

    bool ReadFailed() const { return readFailed; }

private:
    int Steer()
    {
        const AudioFormat& from = pass.from;
        const AudioFormat& to = pass.to;
        const float r = float(int64_t(from.channels) * from.sampleRate) / float(int64_t(to.channels) * to.sampleRate);
        if (from.sampleRate == to.sampleRate)
            return CopyFrames();
        if (from.sampleRate > to.sampleRate)
            return SkipFrames(1.0f / r);
        return InsertFrames(r);
    }

    int CopyFrames()
    {
        return EachIteration([&] {
            Put(Read(frame));
            Advance();
        });
    }

    // An iteration that skips frames writes nothing; the next starts where it stopped.
    int SkipFrames(float q)
    {
        return EachIteration([&] {
            if (Quotient(written, consumed + Codec::sourceChannels) <= q) {
                Put(Read(frame));
                Advance();
                return;
            }
            do
                Advance();
            while (frame < frames && Quotient(written, consumed + Codec::sourceChannels) > q);
        });
    }

    // The last frame is its own next frame.
    int InsertFrames(float r)
    {
        Frame current = Read(0);
        return EachIteration([&] {
            const Frame next = frame + 1 < frames ? Read(frame + 1) : current;
            Put(current);
            Advance();
            int64_t inserts = 0;
            while (Quotient(consumed, written + uint64_t(inserts) * Codec::targetChannels) >= r)
                ++inserts;
            for (int64_t i = 1; i <= inserts; ++i)
                Put(Between(current, next, inserts - i + 1));
            current = next;
        });
    }

    // Runs `iteration` until the source is used up, reporting after each one.
    template <typename Iteration>
    int EachIteration(const Iteration& iteration)
    {
        while (frame < frames) {
            iteration();
            if (failed)
                return RESULT_FAILED;
            if (!Report())
                return RESULT_CANCELLED;
        }
        return RESULT_OK;
    }

    // A frame of a failed read reads as silence; the walk stops after it.
    Frame Read(uint64_t index)
    {
        if (index < sourceFirst || index >= sourceFirst + sourceFrames)
            Fill(index);
        if (failed)
            return Frame {};
        return Codec::Read(sourceBlock.data() + (index - sourceFirst) * Codec::sourceBytes, pass.mixToMono);
    }

    void Fill(uint64_t index)
    {
        const uint64_t count = std::min(BLOCK_BYTES / Codec::sourceBytes, frames - index);
        sourceFirst = index;
        sourceFrames = 0;
        if (failed)
            return;
        if (!platform::ReadExclusiveFile(pass.source, index * Codec::sourceBytes, sourceBlock.data(),
                                         count * Codec::sourceBytes)) {
            failed = readFailed = true;
            return;
        }
        sourceFrames = count;
    }

    // Output past the target size is counted but dropped.
    void Put(const Frame& converted)
    {
        if (targetOffset < pass.targetSize) {
            Codec::Write(targetBlock.data() + targetFilled, converted);
            targetFilled += Codec::targetBytes;
            if (targetFilled == targetBlock.size())
                Flush();
        }
        targetOffset += Codec::targetBytes;
        written += Codec::targetChannels;
    }

    void Flush()
    {
        if (targetFilled > 0 && !failed
            && !platform::WriteExclusiveFile(pass.target, targetFirst, targetBlock.data(), targetFilled))
            failed = true;
        targetFirst += targetFilled;
        targetFilled = 0;
    }

    void Advance()
    {
        ++frame;
        consumed += Codec::sourceChannels;
    }

    // False when the user has cancelled. A decimation that skips several
    // frames at a time may step over a multiple of 8192 and, at some ratios,
    // over every one of them: a position passed counts as reached, so the
    // bar moves and Cancel is read at any ratio.
    bool Report()
    {
        const uint64_t offset = frame * Codec::sourceBytes;
        if (offset < nextReport)
            return true;
        nextReport = (offset / REPORT_BYTES + 1) * REPORT_BYTES;
        progress->SetPos(uint32_t(offset / 100));
        return !progress->m_bCancel;
    }

    const ConversionPass& pass;
    OperationProgress* progress;
    const uint64_t frames;
    uint64_t frame = 0;
    uint64_t consumed = 0;
    uint64_t targetOffset = 0;
    uint64_t written = 0;
    uint64_t nextReport = REPORT_BYTES;
    std::vector<uint8_t> sourceBlock;
    uint64_t sourceFirst = 0;  // the frame the block starts with
    uint64_t sourceFrames = 0; // the frames it holds
    std::vector<uint8_t> targetBlock;
    uint64_t targetFirst = 0; // the target offset the block starts at
    size_t targetFilled = 0;
    bool failed = false;
    bool readFailed = false;
};

template <typename From, int FromChannels, typename To, int ToChannels>
int WalkAs(const ConversionPass& pass, OperationProgress* progress, bool* readFailed)
{
    Walk<FrameCodec<From, FromChannels, To, ToChannels>> walk(pass, progress);
    const int result = walk.Run();
    *readFailed = walk.ReadFailed();
    return result;
}

int FormatCode(const AudioFormat& format)
{
    return format.bits * 10 + format.channels;
}

template <typename From, int FromChannels>
int WalkFrom(const ConversionPass& pass, OperationProgress* progress, bool* readFailed)
{
    switch (FormatCode(pass.to)) {
    case 81:
        return WalkAs<From, FromChannels, uint8_t, 1>(pass, progress, readFailed);
    case 82:
        return WalkAs<From, FromChannels, uint8_t, 2>(pass, progress, readFailed);
    case 161:
        return WalkAs<From, FromChannels, int16_t, 1>(pass, progress, readFailed);
    default:
        return WalkAs<From, FromChannels, int16_t, 2>(pass, progress, readFailed);
    }
}

} // namespace

int WalkConversion(const ConversionPass& pass, OperationProgress* progress, bool* readFailed)
{
    *readFailed = false;
    switch (FormatCode(pass.from)) {
    case 81:
        return WalkFrom<uint8_t, 1>(pass, progress, readFailed);
    case 82:
        return WalkFrom<uint8_t, 2>(pass, progress, readFailed);
    case 161:
        return WalkFrom<int16_t, 1>(pass, progress, readFailed);
    default:
        return WalkFrom<int16_t, 2>(pass, progress, readFailed);
    }
}
