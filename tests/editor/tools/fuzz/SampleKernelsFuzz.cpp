// Random bytes as the parameter records of the sample kernels (echo,
// reverb and multi voice passes, fade ramp, mix paste, sine wave) and the
// audio they run over: any float (NaN, infinities, huge values), any voice
// count, rate and length. Every call ends promptly and every whole frame
// it writes lies in the kernel's own range.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "EchoPasses.h"
#include "FadeRamp.h"
#include "FuzzCheck.h"
#include "MixPaste.h"
#include "SineWave.h"
#include "SlowCallCheck.h"

namespace {

// Hands out the fuzz bytes in order, and zeros once they run out, so the kernels below can ask for
// any amount without checking what is left. The order of the calls decides which byte means what,
// so moving one changes what existing inputs do.
class Input {
public:
    Input(const uint8_t* data, size_t size) : m_pData(data), m_nSize(size) {}

    uint8_t Byte()
    {
        if (m_nSize == 0)
            return 0;
        --m_nSize;
        return *m_pData++;
    }

    // The first byte becomes the highest: 01 02 03 04 gives 0x01020304. Bytes past the end of the
    // input count as 0.
    uint32_t Word()
    {
        uint32_t word = 0;
        for (int i = 0; i < 4; ++i)
            word = word << 8 | Byte();
        return word;
    }

    // Mostly values a caller could hand over, sometimes any bit pattern.
    float Value()
    {
        static const float TABLE[] = {std::numeric_limits<float>::quiet_NaN(),
                                      std::numeric_limits<float>::infinity(),
                                      -std::numeric_limits<float>::infinity(),
                                      0, -5, 1e9f, -1e9f, 100, 316.2278f, 50, 10, 1e-30f, 0.0031623f, 360, 1000};
        // Picks 0 to 14 take a table entry, 15 to 63 any bit pattern, and the rest a product from
        // 0 to about 1016, such as 50 * 128 / 64 = 100. Once the input has run out the pick is 0,
        // so the remaining values are NaN.
        const uint8_t pick = Byte();
        if (pick < std::size(TABLE))
            return TABLE[pick];
        if (pick < 64) {
            const uint32_t bits = Word();
            float value;
            std::memcpy(&value, &bits, sizeof value);
            return value;
        }
        return float(Byte()) * float(pick) / 64;
    }

    // Braces evaluate from left to right, so the first channel's value is read first, whatever the
    // compiler.
    std::array<float, 2> Pair() { return {Value(), Value()}; }

    std::vector<uint8_t> Audio(uint32_t length)
    {
        std::vector<uint8_t> audio(length);
        for (uint8_t& byte : audio)
            byte = Byte();
        return audio;
    }

private:
    const uint8_t* m_pData;
    size_t m_nSize;
};

// Every whole frame of `bytes` within low..high.
void CheckRange(const std::vector<uint8_t>& bytes, SampleLayout layout, int low, int high, const char* what)
{
    // A partial frame at the end is left out: 10 bytes of 16-bit stereo, 4 bytes to a frame, are
    // checked up to byte 8.
    const size_t whole = bytes.size() - bytes.size() % layout.FrameBytes();
    for (size_t at = 0; at < whole; at += layout.SampleBytes()) {
        const int sample = layout.Read(bytes.data(), at);
        Check(sample >= low && sample <= high, what);
    }
}

void Passes(Input& input, SampleLayout layout, uint32_t length)
{
    EchoPassParameters parameters;
    parameters.kind = EchoPassKind(input.Byte() % 3);
    parameters.dryPercent = input.Pair();
    parameters.wetPercent = input.Pair();
    parameters.delayMilliseconds = input.Pair();
    parameters.declinePercent = input.Pair();
    // The cast lets the voice count be negative or huge; the plan must still come out with 1 to
    // 100 passes.
    parameters.voices = int(input.Word());
    // The shift of 0 to 31 spreads the rate over all magnitudes down to 0, and the modulo keeps it
    // below the width of the word, beyond which a shift is undefined.
    const uint32_t bytesPerSecond = input.Word() >> (input.Byte() % 32);
    const std::vector<uint8_t> source = input.Audio(length);
    std::vector<uint8_t> target(length, uint8_t(0));
    {
        SlowCallCheck check("RunEchoPasses");
        const EchoPassPlan plan = MakeEchoPassPlan(parameters, layout, bytesPerSecond);
        Check(plan.gains.size() >= 1 && plan.gains.size() <= 100, "pass count");
        RunEchoPasses(plan, source.data(), target.data(), length);
        // Valid passes run from 0 to gains.size() - 1. This call and the next name the ones just
        // outside, which must neither fail nor push the target out of range.
        RunEchoPass(plan, -1, source.data(), target.data(), length);
        RunEchoPass(plan, int(plan.gains.size()), source.data(), target.data(), length);
        // A pass's table of products gives what the products give.
        const int pass = int(input.Byte() % plan.gains.size());
        // Both copies start from the same target and run the same steps, so any difference can
        // come only from the table.
        std::vector<uint8_t> computed = target;
        std::vector<uint8_t> looked = target;
        const uint64_t steps = EchoPassSteps(plan, pass, length);
        RunEchoPassSteps(plan, pass, source.data(), computed.data(), length, 0, steps);
        const EchoPassScale scale = MakeEchoPassScale(plan, pass);
        RunEchoPassSteps(plan, pass, source.data(), looked.data(), length, 0, steps, &scale);
        Check(looked == computed, "echo table");
    }
    // The target began as zeros and the lowest 8-bit value allowed is 1, so a whole 8-bit frame
    // that no pass wrote fails here.
    if (layout.EightBit())
        CheckRange(target, layout, 1, 255, "echo 8-bit range");
    else
        CheckRange(target, layout, -32000, 32000, "echo 16-bit range");
}

void Fade(Input& input, SampleLayout layout, uint32_t length)
{
    FadeRampParameters parameters;
    parameters.startPercent = input.Pair();
    parameters.endPercent = input.Pair();
    parameters.logarithmic = input.Byte() & 1;
    const std::vector<uint8_t> source = input.Audio(length);
    std::vector<uint8_t> target(length, uint8_t(0x80));
    {
        SlowCallCheck check("ApplyFadeRamp");
        ApplyFadeRamp(parameters, layout, source.data(), target.data(), length);
    }
    CheckRange(target, layout, layout.EightBit() ? 1 : -32700, layout.EightBit() ? 255 : 32700, "fade range");
    // Walked in two parts, as between progress reports, it is the same ramp.
    const uint32_t split = std::min(length, input.Word() % (length + 1)) / layout.FrameBytes() * layout.FrameBytes();
    std::vector<uint8_t> parts(length, uint8_t(0x80));
    {
        SlowCallCheck check("ApplyFadeRampPart");
        ApplyFadeRampPart(parameters, layout, source.data(), parts.data(), 0, split, length);
        // The pointers move on by split, but the position and the full length are passed as well,
        // because the ramp's level depends on the place in the whole and not in the part.
        ApplyFadeRampPart(parameters, layout, source.data() + split, parts.data() + split, split, length, length);
    }
    Check(parts == target, "fade in parts");
}

void Mix(Input& input, SampleLayout layout, uint32_t length)
{
    MixPasteParameters parameters;
    parameters.documentPercent = input.Pair();
    parameters.clipboardPercent = input.Pair();
    // The document is 0 to 63 bytes long whatever the clipboard's length, so the paste often runs
    // past the document's end and sometimes meets an empty document.
    const std::vector<uint8_t> document = input.Audio(input.Byte() % 64);
    const std::vector<uint8_t> clipboard = input.Audio(length);
    std::vector<uint8_t> target(length, uint8_t(0x80));
    {
        SlowCallCheck check("MixPaste");
        MixPaste(parameters, layout, document.data(), uint32_t(document.size()), clipboard.data(), length,
                 target.data());
    }
    CheckRange(target, layout, layout.EightBit() ? 1 : -32700, layout.EightBit() ? 255 : 32700, "mix range");
}

void Sine(Input& input, SampleLayout layout, uint32_t length)
{
    SineWaveParameters parameters;
    parameters.levelPercent = input.Pair();
    parameters.frequency = input.Pair();
    parameters.phaseDegrees = input.Pair();
    parameters.sampleRate = input.Word();
    std::vector<uint8_t> target(length, uint8_t(0));
    // The split must fall on a frame, since the second call below is told its start as a frame
    // number.
    const uint32_t split = std::min(length, input.Word() % (length + 1)) / layout.FrameBytes() * layout.FrameBytes();
    std::vector<uint8_t> parts(length, uint8_t(0));
    {
        SlowCallCheck check("WriteSineWave");
        WriteSineWave(parameters, layout, target.data(), length);
        // Written in two parts, as an insert is, it is the same wave.
        WriteSineWave(parameters, layout, parts.data(), split);
        // The last argument is the frame the part starts at, so the phase runs on: a split of 8
        // bytes with 4-byte frames starts at frame 2. Without it the second part would begin the
        // wave anew.
        WriteSineWave(parameters, layout, parts.data() + split, length - split, split / layout.FrameBytes());
    }
    Check(parts == target, "sine wave in parts");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input(data, size);
    const uint8_t shape = input.Byte();
    // Bit 0 of the shape picks 8 or 16 bits, bit 1 stereo or mono, and bits 2 and 3 the kernel: 6
    // is 16-bit stereo through Fade. An empty input reads as 0, a 16-bit mono echo of no length.
    const SampleLayout layout{shape & 1 ? 8 : 16, shape & 2 ? 2 : 1};
    // At most 255 << 4 = 4080 bytes, which keeps a run short. The length need not be a multiple of
    // the frame, so the kernels also meet a partial last frame.
    const uint32_t length = uint32_t(input.Byte()) << (input.Byte() % 5);
    switch ((shape >> 2) % 4) {
    case 0:
        Passes(input, layout, length);
        break;
    case 1:
        Fade(input, layout, length);
        break;
    case 2:
        Mix(input, layout, length);
        break;
    default:
        Sine(input, layout, length);
        break;
    }
    return 0;
}
