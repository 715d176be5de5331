#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "AudioFixtures.h"
#include "ScratchFolder.h"
#include "ToneSignal.h"

// A stereo 44.1 kHz tone of `minutes` encoded as MP3, Ogg Vorbis (with
// `oggComments`) and WMA into `folder`, as "bench.mp3", "bench.ogg" and
// "bench.wma". Encoding takes a minute or more, so it says so first.
struct LongToneFiles {
    static constexpr int kRate = 44100;

    LongToneFiles(const ScratchFolder& folder, int minutes, const std::vector<std::string>& oggComments = {})
        : mp3(folder.File("bench.mp3")), ogg(folder.File("bench.ogg")), wma(folder.File("bench.wma"))
    {
        std::printf("encoding %d minutes of stereo tone...\n", minutes);
        std::fflush(stdout);
        const std::vector<int16_t> tone = ToneSignal::Make(minutes * 60 * kRate, 2, kRate, 12000);
        WriteBytes(mp3, EncodeMp3(tone, 2, kRate));
        WriteBytes(ogg, EncodeOggVorbis(tone, 2, kRate, oggComments));
        WriteBytes(wma, EncodeWma(tone, 2, kRate));
    }

    const std::string mp3;
    const std::string ogg;
    const std::string wma;
};
