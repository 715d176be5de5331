#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "TempAudioFile.h"
#include "platform/testing/MessageBoxRecorder.h"

// A run temp folder of its own for each test, a recorder for the boxes the
// routines show, and helpers to fill records and read files behind their back.
class TempAudioFileFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A record set up in the run folder, its files created empty.
    TempAudioFile NewRecord(const char* stem);
    // Writes `pcm` through a write map, as a tool does, and sets the format.
    void Fill(TempAudioFile* file, const std::vector<uint8_t>& pcm, int bits, int channels, int rate = 44100);
    // Writes `peaks` through a write map of the peak file.
    void FillPeaks(TempAudioFile* file, const std::vector<uint8_t>& peaks);
    // A new record holding `pcm` (8-bit mono) and `peaks`, mapped for reading.
    TempAudioFile MappedRecord(const char* stem, const std::vector<uint8_t>& pcm, const std::vector<uint8_t>& peaks);

    // The text ShowSystemError gives for `text` with `error` as the last error.
    static std::string WithSystemText(const std::string& text, int error);
    // Every handle of both files is null.
    static void ExpectUnmapped(const TempAudioFile& file);
    // The first `size` bytes of each file of `file` are `pcm` and `peaks`.
    static void ExpectHolds(const TempAudioFile& file, const std::vector<uint8_t>& pcm, const std::vector<uint8_t>& peaks);

    ScratchFolder scratch;
    const std::string folder = scratch.Path();
    platform::testing::MessageBoxRecorder boxes;
};
