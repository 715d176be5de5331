#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Audio files made at test time, returned as the file's bytes. The lossy
// encoders take interleaved 16-bit frames (see ToneSignal).

// A RIFF wave file with the plain 44-byte header around `data`, taken as it
// is. `formatTag` 1 is PCM, 3 IEEE float.
std::vector<uint8_t> MakeWave(int channels, int rate, int bits, const std::vector<uint8_t>& data, int formatTag = 1);

// MP3 through LAME at 128 kbit/s with its Info frame (which carries the
// exact length and the encoder delay, so a decoder gives back every frame).
// Without it, as most files in the wild are, a decoder gives back whole MP3
// frames, the encoder's delay and padding included.
std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& frames, int channels, int rate, bool infoFrame = true);

// One Ogg Vorbis stream through libvorbisenc with the given comments
// ("KEY=value") and serial number. Chained files are two of these end to end.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<int16_t>& frames, int channels, int rate,
                                     const std::vector<std::string>& comments = {}, int serial = 1);

// WMA version 2 in ASF through libavcodec and libavformat, at 128 kbit/s.
// The encoder pads to whole blocks of 2048 frames and the stream ends with
// a block of silence, so decoders give back every frame and up to two
// blocks more.
std::vector<uint8_t> EncodeWma(const std::vector<int16_t>& frames, int channels, int rate);
