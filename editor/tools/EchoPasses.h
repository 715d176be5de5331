#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "SampleLayout.h"

// The pass engine behind the echo, the reverb and the multi voice: delayed
// copies of a range, each pass mixed into the target over the ones before.
// Pass 0 writes the range at the dry level; pass k adds the range (or, for
// the reverb's later passes, the target itself) k delays later.
//
// Single precision is kept where the tools keep it: the pass gains are
// 32-bit floats, and so is the factor (100 - decline) they decay by.
// "Extended precision" is long double here (the x87 80-bit format): each
// pass's gain / 100 is formed in it, and every product of a sample and
// that fraction, and the wet level the pass count walks, and each is
// truncated toward zero. Double would not do: 1.625 % of -31200 is -507
// exactly, but the long double fraction falls just short and gives -506,
// and that is the result. The delay in bytes is formed in double (a long
// double thousandth, just below 0.001, would make 1 ms at 16000 bytes a
// second 15 bytes) and truncated toward zero.

enum class EchoPassKind { Echo, Reverb, MultiVoice };

// Index 0 is the left channel, 1 the right; a mono range uses the left.
struct EchoPassParameters {
    EchoPassKind kind = EchoPassKind::Echo;
    std::array<float, 2> dryPercent{100, 100};
    std::array<float, 2> wetPercent{63.0957f, 63.0957f};
    std::array<float, 2> delayMilliseconds{300, 300};
    // 10..100; anything else (a preset file can hold it) is held to that.
    std::array<float, 2> declinePercent{50, 50};
    // Multi voice only: 1..10 voices, each a pass at the wet level.
    int voices = 2;
};

// Everything a run needs, worked out once before the first pass.
struct EchoPassPlan {
    EchoPassKind kind = EchoPassKind::Echo;
    SampleLayout layout;
    // Per channel, in bytes, whole frames.
    std::array<uint64_t, 2> delayBytes{0, 0};
    // Per pass, per channel, in percent.
    std::vector<std::array<float, 2>> gains;
};

// The number of passes: the dry one plus one per echo until the wet level,
// declining, is 1 % or less on both channels; for the multi voice one per voice.
int EchoPassCount(const EchoPassParameters& parameters);

EchoPassPlan MakeEchoPassPlan(const EchoPassParameters& parameters, SampleLayout layout, uint32_t bytesPerSecond);

// The frames pass `pass` steps through over `length` bytes: from its
// earliest write offset to the end. The progress total counts these.
uint64_t EchoPassSteps(const EchoPassPlan& plan, int pass, uint32_t length);

// Every scaled sample of one pass, per channel, looked up instead of
// multiplied: a long run pays for the long double products once per value
// rather than once per sample, with the same results.
struct EchoPassScale {
    int pass = -1;
    std::array<std::vector<int16_t>, 2> values;
};
EchoPassScale MakeEchoPassScale(const EchoPassPlan& plan, int pass);
// The table when a pass over `length` bytes reads enough samples to pay
// for it, else none (the products are then formed as each sample comes).
EchoPassScale EchoPassScaleFor(const EchoPassPlan& plan, int pass, uint32_t length);

// Steps [first, first + count) of pass `pass`, so a caller can look at
// progress and cancel between them; the steps past the pass's end do
// nothing. `scale`, when it is this pass's, saves the products.
void RunEchoPassSteps(const EchoPassPlan& plan, int pass, const uint8_t* source, uint8_t* target, uint32_t length,
                      uint64_t first, uint64_t count, const EchoPassScale* scale = nullptr);

// Runs pass `pass` of `plan` over the `length` bytes of `source` into
// `target` (the same length; zero-filled or holding the passes before).
void RunEchoPass(const EchoPassPlan& plan, int pass, const uint8_t* source, uint8_t* target, uint32_t length);

// Runs every pass of `plan` in order.
void RunEchoPasses(const EchoPassPlan& plan, const uint8_t* source, uint8_t* target, uint32_t length);
