// Drives two CQuenlit objects through a sequence of calls decoded from the
// fuzz input: set-up fields and setters with random values, Init, blocks of
// random sizes through both ProcessAudio forms, latency queries, flushes,
// resets, copies and assignment. Reports are the library refusing a call,
// which is allowed; a sanitizer finding, a hang or a slow call is a failure.
// The output buffer always holds what the call may write (outMax, or the
// output block for the short form), as the interface asks.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "SlowCallCheck.h"
#include "QuenlitReportHook.h"
#include "quenlit.h"

namespace {

constexpr uint32_t kMaxInput = 1 << 12;
constexpr uint32_t kMaxOutputBlock = 1 << 20;

constexpr const char* kStepNames[] = {
    "SetFrequency", "SetChannels", "SetSizeOutputBufferSample", "m_outputBlock", "SetTempo", "SetRate",
    "SetPitch", "SetPitchViaSemitones", "SetBestFitShave", "SetBestFitSkip", "SetBestFitCorrLimit", "Init",
    "Init", "Reset", "ProcessAudio", "ProcessAudio", "ProcessAudio", "GetMinSamplesNeededForOutput",
    "FlushStorage", "operator=", "switching objects", "copy and getters"};

int CancelBox(const char*, const char*, unsigned) { return kQuenlitAnswerCancel; }

class QuenlitDriver {
public:
    explicit QuenlitDriver(FuzzInput& in) : m_In(in) {}

    void Run()
    {
        for (int calls = 0; calls < 48 && !m_In.Done(); ++calls)
            Step();
    }

private:
    CQuenlit& Current() { return m_Engines[m_nCurrent]; }

    void Step()
    {
        CQuenlit& q = Current();
        // A step is one call, or a few where one needs another first.
        const int op = m_In.Byte() % 22;
        SlowCallCheck check(kStepNames[op]);
        switch (op) {
        case 0: q.SetFrequency(Frequency()); break;
        case 1: q.SetChannels(Channels()); break;
        case 2: q.SetSizeOutputBufferSample(OutputBlock()); break;
        case 3: q.m_outputBlock = OutputBlock(); break;
        case 4: q.SetTempo(m_In.Float()); break;
        case 5: q.SetRate(m_In.Float()); break;
        case 6: q.SetPitch(m_In.Float()); break;
        case 7: q.SetPitchViaSemitones(m_In.Float()); break;
        case 8: q.SetBestFitShave(m_In.Float()); break;
        case 9: q.SetBestFitSkip(m_In.Count(4096)); break;
        case 10: q.SetBestFitCorrLimit(m_In.Float()); break;
        case 11:
        case 12: q.Init(); break;
        case 13: q.Reset(); break;
        case 14:
        case 15:
        case 16: Process(); break;
        case 17: q.GetMinSamplesNeededForOutput(); break;
        case 18: Flush(); break;
        case 19: m_Engines[1 - m_nCurrent] = q; break;
        case 20: m_nCurrent = 1 - m_nCurrent; break;
        default: {
            CQuenlit copy(q);
            q.GetTempo(), q.GetRate(), q.GetPitch(), q.GetBestFitShave(), q.GetBestFitSkip(),
                q.GetBestFitCorrLimit();
            m_Engines[m_nCurrent] = copy;
            break;
        }
        }
    }

    unsigned Frequency()
    {
        static constexpr unsigned kRates[] = {8000, 11025, 22050, 44100, 48000, 96000, 192000, 768000};
        return m_In.Byte() < 200 ? kRates[m_In.Below(8)] : m_In.U32();
    }

    // Blocks up to the largest now and then: each costs a few buffers of
    // that size, and most of what can go wrong shows with short ones.
    uint32_t OutputBlock() { return m_In.Count(m_In.Byte() < 224 ? 1u << 14 : kMaxOutputBlock); }

    short Channels() { return m_In.Byte() < 200 ? short(1 + m_In.Below(2)) : short(m_In.U32()); }

    // Room for `frames` frames of two channels, whatever the engine says.
    int16_t* Room(std::vector<int16_t>& buffer, uint32_t frames)
    {
        if (buffer.size() < size_t(frames) * 2 + 2)
            buffer.resize(size_t(frames) * 2 + 2);
        return buffer.data();
    }

    void Process()
    {
        CQuenlit& q = Current();
        const uint32_t frames = m_In.Count(kMaxInput) % (kMaxInput + 1);
        int16_t* in = Room(m_Input, frames);
        const uint8_t seed = m_In.Byte();
        for (size_t i = 0; i < size_t(frames) * 2; ++i)
            in[i] = int16_t((i * (seed | 1) * 2654435761u) >> 16);
        uint32_t produced = 0;
        if (m_In.Byte() & 1) {
            const uint32_t outMax = m_In.Count(kMaxInput) % (kMaxInput + 1);
            q.ProcessAudio(in, frames, Room(m_Output, outMax), outMax, &produced);
        } else {
            // A block past Init's limit must be refused, so no larger
            // buffer is needed (and one of 2^32 frames could not be had).
            const uint32_t block = std::min(q.m_outputBlock, kMaxOutputBlock);
            q.ProcessAudio(in, frames, Room(m_Output, block), &produced);
        }
    }

    void Flush()
    {
        const uint32_t most = m_In.Count(kMaxInput) % (kMaxInput + 1);
        uint32_t produced = 0;
        for (int round = 0; round < 4; ++round)
            Current().FlushStorage(Room(m_Output, most), most, &produced);
    }

    FuzzInput& m_In;
    CQuenlit m_Engines[2];
    int m_nCurrent = 0;
    std::vector<int16_t> m_Input, m_Output;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QuenlitReportHook hook{CancelBox, nullptr};
    QuenlitSetReportHook(&hook);
    FuzzInput in(data, size);
    QuenlitDriver(in).Run();
    return 0;
}
