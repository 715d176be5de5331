/*
 * Runs the format table over paths and checks what each lookup makes of the file name's ending.
 * Find may come back with nothing, while ForPath still hands out a format, the raw PCM one, so
 * both are asked about the same path. GetFormatCode is held to the same expected code, which keeps
 * the two ways of asking in step. The save list is checked separately as one filter string.
 */
#include <gtest/gtest.h>

#include <string>

#include "FileFormatTable.h"
#include "Generic.h"
#include "OperationCodes.h"

TEST(FileFormatTable, APathIsKnownByTheEndOfItsFileNameAsBytes)
{
    // The last row spells W, A, V with the top bit set (0xd7 is 0x57 + 0x80). Stripping that bit,
    // or folding case by locale, could turn it into WAV. It has to stay an unknown three-byte
    // ending, which means PCM.
    const struct {
        std::string path;
        const char* code; // "" when the name has no three-letter extension
        int writer;
        bool tags;
    } cases[] = {
        {"/a/song.wav", "WAV", WRITE_WAV_FILE, false},
        {"/a/SONG.WAV", "WAV", WRITE_WAV_FILE, false},
        {"/a/song.mP3", "MP3", WRITE_MP3_FILE, true},
        {"/a/song.WmA", "WMA", WRITE_WMA_FILE, true},
        {"/a/song.Ogg", "OGG", WRITE_OGG_FILE, true},
        {"/a/song.OGA", "OGG", WRITE_OGG_FILE, true},
        {"/a/song.pcm", "PCM", WRITE_PCM_FILE, false},
        {"/a/song.raw", "PCM", WRITE_PCM_FILE, false},
        {"/a/song.mpeg", "", WRITE_PCM_FILE, false},
        {"/a/song.og", "", WRITE_PCM_FILE, false},
        {"/a/song", "", WRITE_PCM_FILE, false},
        {"", "", WRITE_PCM_FILE, false},
        // Dots in folders: the file in them has no extension of its own.
        {"/music.d/x", "", WRITE_PCM_FILE, false},
        {"/tracks./ab", "", WRITE_PCM_FILE, false},
        {"/take.wav/a", "", WRITE_PCM_FILE, false},
        {"/a.wma/b.c/song.mp3", "MP3", WRITE_MP3_FILE, true},
        // Names that are no UTF-8: only A to Z fold, every other byte is itself.
        {"/m\xfc\xdf/\xff\xfe.OGA", "OGG", WRITE_OGG_FILE, true},
        {"/a/song.w\xc1v", "PCM", WRITE_PCM_FILE, false},
        {"/a/song.\xd7\xc1\xd6", "PCM", WRITE_PCM_FILE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.path));
        const FileFormat* found = FileFormatTable::Find(c.path);
        // A null result stands for the empty code; ForPath below must still give a usable entry
        // for the same path.
        EXPECT_STREQ(found ? found->code : "", c.code);
        const FileFormat& format = FileFormatTable::ForPath(c.path);
        EXPECT_EQ(format.writer, c.writer);
        EXPECT_EQ(format.HasTags(), c.tags);
        EXPECT_EQ(format.IsRawPcm(), c.writer == WRITE_PCM_FILE);
        // c_str() would end at an embedded zero byte, so the two functions would be judging
        // different paths.
        if (c.path.find('\0') == std::string::npos) {
            // Prefilled so that an empty code passes only if the terminator was really written.
            char code[4] = {'?', '?', '?', '?'};
            GetFormatCode(c.path.c_str(), code);
            EXPECT_STREQ(code, c.code);
        }
    }
}

// A name without an extension resolves to the PCM writer in the test above, yet here Wave is
// offered first.
TEST(FileFormatTable, TheSaveListPutsThePathsOwnFormatFirstAndWaveForANameWithoutOne)
{
    const struct {
        const char* path;
        const char* first;
    } cases[] = {
        {"/a/x.oga", "OGG Vorbis Files (*.ogg)|*.ogg|"},
        {"/a/x.raw", "PCM Files (*.pcm)|*.pcm|"},
        {"/mix.d/x", "Wave Files (*.wav)|*.wav|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const std::string filter = FileFormatTable::SaveFilter(c.path);
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test.
        EXPECT_EQ(filter.rfind(c.first, 0), 0u) << filter;
        // Each format once, the own one not again further on.
        EXPECT_EQ(filter.find(c.first, 1), std::string::npos) << filter;
        // The .oga ending is recognised when reading a path but is not offered as a pattern of its
        // own.
        EXPECT_EQ(filter.find("*.oga"), std::string::npos) << filter;
    }
}
