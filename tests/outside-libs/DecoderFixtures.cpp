/*
 * Makes the audio fixtures that the decoder tests share and judges a decode by comparing its
 * result with the file it left. Each fixture is encoded from the same tone when first asked for
 * and then kept, so callers get a reference that stays good until the program ends.
 * DecodeAndCheckOutput turns the three decoders' different ways of reporting into one DecodeCheck.
 */
#include "DecoderFixtures.h"

#include "AudioFixtures.h"
#include "ScratchFolder.h"
#include "ToneSignal.h"
#include "WaveDataStart.h"

namespace {

std::vector<int16_t> Tone()
{
    return ToneSignal::Make(kFixtureFrames, 2, kFixtureRate, kFixtureAmplitude);
}

// Lowest byte first and without a bounds check: the caller makes sure that four bytes exist at
// `at`.
uint32_t Read32(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

} // namespace

const std::vector<uint8_t>& FixtureOf(DecoderKind kind)
{
    switch (kind) {
    case DecoderKind::Wave: {
        // A static inside its case is made only when that kind is first requested, so a run that
        // needs one decoder does not pay for the other encoders.
        static const std::vector<uint8_t> wave = MakeWave(2, kFixtureRate, 16, BytesOf(Tone()));
        return wave;
    }
    case DecoderKind::Mp3: {
        static const std::vector<uint8_t> mp3 = EncodeMp3(Tone(), 2, kFixtureRate);
        return mp3;
    }
    case DecoderKind::Wma:
        break;
    }
    static const std::vector<uint8_t> wma = EncodeWma(Tone(), 2, kFixtureRate);
    return wma;
}

const std::vector<uint8_t>& OggFixture()
{
    static const std::vector<uint8_t> ogg = EncodeOggVorbis(Tone(), 2, kFixtureRate);
    return ogg;
}

const char* ExtensionOf(DecoderKind kind)
{
    return kind == DecoderKind::Wave ? "wav" : kind == DecoderKind::Mp3 ? "mp3" : "wma";
}

DecodeCheck DecodeAndCheckOutput(OutsideDecoderCalls& calls, DecoderKind kind, const std::string& source,
                                 const std::string& output, bool outputExisted)
{
    DecodeCheck check;
    // Keeps the first fault only, so a later check cannot hide the one that came before it.
    auto fault = [&check](bool broken, const std::string& text) {
        if (broken && check.fault.empty())
            check.fault = text;
    };
    switch (kind) {
    case DecoderKind::Wave: {
        const WaveDecode d = calls.Drovask(source, output);
        check.endedEarly = d.result == DECODER_ENDED_EARLY;
        check.decoded = d.result == DECODER_OK || check.endedEarly;
        fault(!check.decoded && d.result != DECODER_FAILED, "unexpected result " + std::to_string(d.result));
        fault(check.decoded && ReadBytes(output).size() != d.pcmBytes, "PCM byte count differs from the file");
        break;
    }
    case DecoderKind::Mp3: {
        const int result = calls.LameDecode(source, output);
        check.endedEarly = result == DECODER_ENDED_EARLY;
        check.decoded = result == DECODER_OK || check.endedEarly;
        fault(!check.decoded && result != DECODER_FAILED, "unexpected result " + std::to_string(result));
        if (check.decoded) {
            const std::vector<uint8_t> wave = ReadBytes(output);
            const size_t start = WaveDataStart(wave);
            // The data size sits in the four bytes before the data. The two range tests come first
            // because they guard that read. For 22050 stereo frames after a 44-byte header, bytes
            // 40 to 43 must hold 88200.
            fault(start < 44 || start > wave.size() || Read32(wave, start - 4) != wave.size() - start,
                  "wave header does not fit its data");
        }
        break;
    }
    case DecoderKind::Wma: {
        const WmaDecode d = calls.Torvane(source, output);
        // Torvane reports failure as 0 channels and has no sign for an early end, so endedEarly
        // stays false for WMA.
        check.decoded = d.channels != 0;
        if (check.decoded) {
            fault(d.channels != 1 && d.channels != 2, "channels " + std::to_string(d.channels));
            fault(d.bits != 16 || d.sampleRate <= 0, "format not filled");
            // A frame is two bytes for each channel, so stereo output must be a multiple of 4. The
            // test for a positive count keeps a negative one from turning into a huge divisor.
            fault(d.channels > 0 && ReadBytes(output).size() % size_t(d.channels * 2) != 0, "part of a frame written");
        }
        break;
    }
    }
    // Applies to all kinds, and comes last so that an unexpected result is reported in preference
    // to the output it left.
    fault(!check.decoded && !OutputUntouched(output, outputExisted), "output left behind after a failure");
    return check;
}
