/*
 * Imports damaged copies of a short tone in four formats and checks that each attempt ends in an
 * orderly way. Every format is encoded once, then cut at several lengths and changed at several
 * positions, and each result goes to the application as a file of its own.
 */
#include <string>
#include <vector>

#include "AudioFixtures.h"
#include "FixtureMutation.h"
#include "ImportFixture.h"
#include "ToneSignal.h"

using Bytes = std::vector<uint8_t>;

namespace {

using ImportDamageTest = ImportFixture;

// XOR with a nonzero value always changes the byte. `at` must be below the size, which the caller
// ensures by clamping.
Bytes Flipped(Bytes bytes, size_t at)
{
    bytes[at] ^= 0xA5;
    return bytes;
}

} // namespace

// Every cut and every flipped byte ends in a message or a document, and no
// import leaves its record or temporary wave behind.
TEST_F(ImportDamageTest, CutAndFlippedFilesEndInAMessageOrADocument)
{
    const std::vector<int16_t> tone = ToneSignal::Make(4410, 2, 44100, 12000);
    const struct {
        const char* extension;
        Bytes file;
    } kinds[] = {
        {"wav", MakeWave(2, 44100, 16, BytesOf(tone))},
        {"mp3", EncodeMp3(tone, 2, 44100)},
        {"wma", EncodeWma(tone, 2, 44100)},
        {"ogg", EncodeOggVorbis(tone, 2, 44100, {"TITLE=x"})},
    };
    int made = 0;
    for (const auto& kind : kinds) {
        std::vector<Bytes> damaged;
        for (size_t length : CutLengths(kind.file.size()))
            damaged.emplace_back(kind.file.begin(), kind.file.begin() + long(std::min(length, kind.file.size())));
        for (size_t at : FlipPositions(kind.file.size()))
            damaged.push_back(Flipped(kind.file, std::min(at, kind.file.size() - 1)));
        for (size_t i = 0; i < damaged.size(); ++i) {
            SCOPED_TRACE(std::string(kind.extension) + " case " + std::to_string(i));
            // Cleared for each case, so a message from an earlier import can't count for this one.
            boxes.Clear();
            const int before = DocumentCount();
            const std::string path = Write("damaged-" + std::to_string(made++) + "." + kind.extension, damaged[i]);
            const int result = app->CreatePCMVersionOfFile(path.c_str());
            // A result of 1 must add exactly one document; any other result must have shown at
            // least one message.
            if (result == 1)
                EXPECT_EQ(DocumentCount(), before + 1);
            else
                EXPECT_GE(boxes.Count(), 1u);
            EXPECT_TRUE(ImportLeftovers().empty());
            EXPECT_EQ(app->IsBusy(), 0);
        }
    }
}
