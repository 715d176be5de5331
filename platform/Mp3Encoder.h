#pragma once

#include <string>

#include "platform/EncodeTypes.h"

namespace platform {

// What the MP3 export hands the encoder: the bit rate chosen in its
// settings and the ID3 fields.
struct Mp3Settings {
    int bitRate = 128; // kbit/s, constant
    int genre = -1;    // ID3 genre number 0..147; anything else writes none
    std::string title;
    std::string artist;
    std::string album;
    std::string year;
    std::string comment;
};

// Encodes working PCM data to MP3 with LAME, at the data's own rate (one
// of the nine MP3 takes) and a constant bit rate, with an ID3v2 tag at the
// start, an ID3v1 tag at the end and LAME's Info frame (exact length and
// encoder delay, so decoders give back every frame). The target is
// replaced only by a complete file (EncoderTarget).
class Mp3Encoder {
public:
    EncodeOutcome Encode(const PcmInput& input, const Mp3Settings& settings, const std::string& target,
                         const EncodeProgress& progress);

    // True when LAME makes `bitRate` (kbit/s) itself for audio of this
    // channel count and sample rate; Encode would otherwise write the
    // nearest rate MP3 has there.
    static bool TakesBitRate(int channels, int sampleRate, int bitRate);
};

// True for the sample rates MP3 can hold.
bool IsMp3SampleRate(int rate);

} // namespace platform
