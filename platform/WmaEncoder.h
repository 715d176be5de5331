#pragma once

#include <memory>
#include <string>

#include "platform/EncodeTypes.h"

namespace platform {

// What the WMA export hands the encoder: the quality index of its settings
// and the tag fields.
struct WmaSettings {
    int qualityIndex = 2; // into kWmaBitRates
    std::string title;
    std::string artist;
    std::string album;
    std::string year;
    std::string genre;
};

// The bit rates of the quality list, in its order (bit/s).
inline constexpr int kWmaBitRates[] = {128000, 96000, 64000, 48000, 32000, 28800};

// Encodes working PCM data to Windows Media Audio version 2 in an ASF file
// with libavcodec and libavformat, the tags in the file's content
// description. The encoder works in whole blocks: the end is padded with
// silence, so a decode gives back the audio from its first frame and at
// most one block more. The target is replaced only by a complete file
// (EncoderTarget).
class WmaEncoder {
public:
    WmaEncoder();
    ~WmaEncoder();
    WmaEncoder(const WmaEncoder&) = delete;
    WmaEncoder& operator=(const WmaEncoder&) = delete;

    EncodeOutcome Encode(const PcmInput& input, const WmaSettings& settings, const std::string& target,
                         const EncodeProgress& progress);

private:
    struct State;

    bool OpenCodec(const PcmInput& input, int bitRate);
    bool OpenContainer(const WmaSettings& settings);
    bool SendBlock(const int16_t* samples, int frames, int64_t start);
    bool Drain();

    std::unique_ptr<State> state;
};

} // namespace platform
