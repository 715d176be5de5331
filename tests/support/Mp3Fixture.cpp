/*
 * Encodes 16-bit frames to an MP3 in memory. LAME gets its settings, takes all the frames in one
 * call and is flushed; its Info frame is then copied over the start of the output. A failure after
 * setup closes the encoder before throwing.
 */
#include "AudioFixtures.h"

#include <algorithm>
#include <cstdarg>
#include <stdexcept>

#include <lame/lame.h>

namespace {

void Quiet(const char*, va_list) {}

} // namespace

std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& frames, int channels, int rate, bool infoFrame)
{
    lame_global_flags* lame = lame_init();
    lame_set_errorf(lame, Quiet);
    lame_set_debugf(lame, Quiet);
    lame_set_msgf(lame, Quiet);
    lame_set_num_channels(lame, channels);
    lame_set_in_samplerate(lame, rate);
    lame_set_out_samplerate(lame, rate);
    lame_set_brate(lame, 128);
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_quality(lame, 7);
    lame_set_bWriteVbrTag(lame, infoFrame ? 1 : 0);
    // The settings above take effect here, so a new one has to be set before this call.
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        throw std::runtime_error("LAME refused its settings");
    }
    const int count = int(frames.size()) / channels;
    // LAME's worst case for one call is 1.25 bytes a sample plus 7200; the rest is room for the
    // flush. 1000 frames get 1250 + 7200 + 16384 = 24834 bytes.
    std::vector<uint8_t> out(size_t(count) * 5 / 4 + 7200 + 16384);
    std::vector<int16_t> left(frames);
    int written = channels == 2
                      ? lame_encode_buffer_interleaved(lame, left.data(), count, out.data(), int(out.size()))
                      : lame_encode_buffer(lame, left.data(), left.data(), count, out.data(), int(out.size()));
    if (written >= 0) {
        const int flushed = lame_encode_flush(lame, out.data() + written, int(out.size()) - written);
        // A failed flush replaces the count with its negative code, so the one check below covers
        // both calls.
        written = flushed < 0 ? flushed : written + flushed;
    }
    if (written < 0) {
        lame_close(lame);
        throw std::runtime_error("LAME failed to encode");
    }
    out.resize(size_t(written));
    // LAME leaves room for its Info frame at the start and hands it over last.
    std::vector<uint8_t> tag(8192);
    // The frame holds totals known only after the flush. With `infoFrame` false LAME returns 0 and
    // the output stays as encoded.
    const size_t tagBytes = lame_get_lametag_frame(lame, tag.data(), tag.size());
    if (tagBytes > 0 && tagBytes <= out.size())
        std::copy_n(tag.begin(), tagBytes, out.begin());
    lame_close(lame);
    return out;
}
