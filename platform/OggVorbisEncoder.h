#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/EncodeTypes.h"

namespace platform {

// What the Ogg Vorbis export hands the encoder: the bit rate of its
// settings and the document's Vorbis comment list (key, value).
struct OggVorbisSettings {
    int bitRate = 128; // kbit/s, nominal
    std::vector<std::pair<std::string, std::string>> comments;
};

// Encodes working PCM data to one Ogg Vorbis stream with libvorbisenc and
// libogg. The bit rate is taken as the nominal rate of a variable-rate
// encode (the quality libvorbisenc gives for it); one the library cannot
// make at the data's sample rate gives the nearest quality it can. The
// target is replaced only by a complete file (EncoderTarget).
class OggVorbisEncoder {
public:
    OggVorbisEncoder();
    ~OggVorbisEncoder();
    OggVorbisEncoder(const OggVorbisEncoder&) = delete;
    OggVorbisEncoder& operator=(const OggVorbisEncoder&) = delete;

    EncodeOutcome Encode(const PcmInput& input, const OggVorbisSettings& settings, const std::string& target,
                         const EncodeProgress& progress);

    // True when libvorbisenc has `bitRate` (kbit/s) as a nominal rate for
    // audio of this channel count and sample rate; Encode would otherwise
    // settle for another quality than the user chose.
    static bool TakesBitRate(int channels, int sampleRate, int bitRate);

private:
    struct State;

    bool Setup(const PcmInput& input, int bitRate);
    bool WritePages(bool flush);
    bool Analyse();

    std::unique_ptr<State> state;
};

} // namespace platform
