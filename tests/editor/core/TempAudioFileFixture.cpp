/*
 * Prepares temp audio records for tests and checks them afterwards. A record gets its files from
 * NewRecord and its audio and peak bytes through write maps that are closed again; MappedRecord
 * then leaves a read map of both files open for the test. The checks look at the handles in the
 * record and at the bytes on disk.
 */
#include "TempAudioFileFixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/FileFaults.h"
#include "platform/LastError.h"

void TempAudioFileFixture::SetUp()
{
    SetRunTempFolder(folder.c_str());
}

void TempAudioFileFixture::TearDown()
{
    // A fault that a test left set could otherwise hit the file calls of the next test.
    platform::ClearFileFaults();
}

TempAudioFile TempAudioFileFixture::NewRecord(const char* stem)
{
    TempAudioFile file;
    EXPECT_EQ(SetupTempAudioFile(&file, stem), RESULT_OK);
    return file;
}

void TempAudioFileFixture::Fill(TempAudioFile* file, const std::vector<uint8_t>& pcm, int bits, int channels, int rate)
{
    // The size goes in before the map is opened, since the call is given no other length for a
    // file that starts empty.
    file->pcmSize = uint32_t(pcm.size());
    ASSERT_EQ(DocMemMapFile(file, PCM_FILE, MAP_WRITE), RESULT_OK);
    // An empty vector may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!pcm.empty())
        std::memcpy(file->pcmView, pcm.data(), pcm.size());
    ASSERT_EQ(CloseMemMapFile(file, PCM_FILE), 1);
    file->bitsPerSample = int16_t(bits);
    file->channels = int16_t(channels);
    file->sampleRate = rate;
}

void TempAudioFileFixture::FillPeaks(TempAudioFile* file, const std::vector<uint8_t>& peaks)
{
    file->peakSize = uint32_t(peaks.size());
    ASSERT_EQ(DocMemMapFile(file, PEAK_FILE, MAP_WRITE), RESULT_OK);
    if (!peaks.empty())
        std::memcpy(file->peakView, peaks.data(), peaks.size());
    ASSERT_EQ(CloseMemMapFile(file, PEAK_FILE), 1);
}

TempAudioFile TempAudioFileFixture::MappedRecord(const char* stem, const std::vector<uint8_t>& pcm,
                                                const std::vector<uint8_t>& peaks)
{
    TempAudioFile file = NewRecord(stem);
    Fill(&file, pcm, 8, 1);
    FillPeaks(&file, peaks);
    EXPECT_EQ(DocMemMapFile(&file, BOTH_FILES, MAP_READ), RESULT_OK);
    return file;
}

std::string TempAudioFileFixture::WithSystemText(const std::string& text, int error)
{
    return text + "\nSystem Error Msg: " + platform::SystemErrorText(error);
}

void TempAudioFileFixture::ExpectUnmapped(const TempAudioFile& file)
{
    EXPECT_EQ(file.pcmFile, nullptr);
    EXPECT_EQ(file.pcmMapping, nullptr);
    EXPECT_EQ(file.pcmView, nullptr);
    EXPECT_EQ(file.peakFile, nullptr);
    EXPECT_EQ(file.peakMapping, nullptr);
    EXPECT_EQ(file.peakView, nullptr);
}

void TempAudioFileFixture::ExpectHolds(const TempAudioFile& file, const std::vector<uint8_t>& pcm,
                                       const std::vector<uint8_t>& peaks)
{
    EXPECT_EQ(file.pcmSize, pcm.size());
    EXPECT_EQ(file.peakSize, peaks.size());
    const std::vector<uint8_t> pcmOnDisk = ReadBytes(file.pcmPath);
    const std::vector<uint8_t> peaksOnDisk = ReadBytes(file.peakPath);
    // The file on disk may be longer than the data but not shorter: std::equal below would read
    // past the end of a shorter one.
    ASSERT_GE(pcmOnDisk.size(), pcm.size()) << file.pcmPath;
    ASSERT_GE(peaksOnDisk.size(), peaks.size()) << file.peakPath;
    EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), pcmOnDisk.begin())) << file.pcmPath;
    EXPECT_TRUE(std::equal(peaks.begin(), peaks.end(), peaksOnDisk.begin())) << file.peakPath;
}
