#include <algorithm>
#include <string>
#include <vector>

#include "AudioFixtures.h"
#include "FixtureMutation.h"
#include "ImportFixture.h"
#include "ToneSignal.h"
#include "platform/testing/FileDialogDriver.h"
#include "platform/testing/ModalScript.h"

using Bytes = std::vector<uint8_t>;

namespace {

class ImportDamageTest : public ImportFixture {
protected:
    // Opens `path` as the user does, through File/Open; what the import returned.
    int OpenByDialog(const std::string& path)
    {
        const int before = DocumentCount();
        platform::testing::ModalScript script;
        script.Then(platform::testing::FileDialogDriver::Choose(path));
        app->OnFileOpen();
        EXPECT_EQ(script.Pending(), 0u);
        return DocumentCount() > before ? 1 : 0;
    }
};

struct KindFile {
    std::string extension;
    Bytes file;
};

// The stereo 44.1 kHz `tone` as a file of each kind named by its extension.
std::vector<KindFile> FilesOfEachKind(const std::vector<int16_t>& tone, const std::vector<std::string>& extensions)
{
    std::vector<KindFile> files;
    for (const std::string& extension : extensions) {
        if (extension == "wav")
            files.push_back({extension, MakeWave(2, 44100, 16, BytesOf(tone))});
        else if (extension == "mp3")
            files.push_back({extension, EncodeMp3(tone, 2, 44100)});
        else if (extension == "wma")
            files.push_back({extension, EncodeWma(tone, 2, 44100)});
        else
            files.push_back({extension, EncodeOggVorbis(tone, 2, 44100, {"TITLE=x"})});
    }
    return files;
}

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
    const std::vector<KindFile> kinds = FilesOfEachKind(tone, {"wav", "mp3", "wma", "ogg"});
    int made = 0;
    for (const auto& kind : kinds) {
        std::vector<Bytes> damaged;
        for (size_t length : CutLengths(kind.file.size()))
            damaged.emplace_back(kind.file.begin(), kind.file.begin() + long(std::min(length, kind.file.size())));
        for (size_t at : FlipPositions(kind.file.size()))
            damaged.push_back(Flipped(kind.file, std::min(at, kind.file.size() - 1)));
        for (size_t i = 0; i < damaged.size(); ++i) {
            SCOPED_TRACE(kind.extension + " case " + std::to_string(i));
            boxes.Clear();
            const int before = DocumentCount();
            const std::string path = Write("damaged-" + std::to_string(made++) + "." + kind.extension, damaged[i]);
            const int result = app->CreatePCMVersionOfFile(path.c_str());
            if (result == 1)
                EXPECT_EQ(DocumentCount(), before + 1);
            else
                EXPECT_GE(boxes.Count(), 1u);
            EXPECT_TRUE(ImportLeftovers().empty());
            EXPECT_EQ(app->IsBusy(), 0);
        }
    }
}

// A file cut short, as a broken download leaves it, opens through File/Open
// with the audio up to the cut (the samples the whole file starts with) and
// one box that says so; a file cut before any audio is still refused.
TEST_F(ImportDamageTest, CutFilesOpenWithTheAudioUpToTheCutAndOneBox)
{
    const std::vector<int16_t> tone = ToneSignal::Make(8 * 44100, 2, 44100, 12000);
    const std::vector<KindFile> kinds = FilesOfEachKind(tone, {"wav", "mp3", "ogg"});
    int made = 0;
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.extension);
        boxes.Clear();
        ASSERT_EQ(OpenByDialog(Write("whole." + kind.extension, kind.file)), 1);
        EXPECT_EQ(boxes.Count(), 0u);
        const Bytes whole = WorkBytes(Document(DocumentCount() - 1));
        // Past the Ogg headers' four kilobytes and their first audio pages.
        for (const size_t cut : {kind.file.size() / 2, kind.file.size() - kind.file.size() / 10, kind.file.size() - 1}) {
            SCOPED_TRACE(cut);
            boxes.Clear();
            const Bytes part(kind.file.begin(), kind.file.begin() + long(cut));
            ASSERT_EQ(OpenByDialog(Write("cut-" + std::to_string(made++) + "." + kind.extension, part)), 1);
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"The file ended early: the audio up to its end was opened."});
            const Bytes opened = WorkBytes(Document(DocumentCount() - 1));
            EXPECT_GT(opened.size(), whole.size() * cut / kind.file.size() / 2);
            EXPECT_LT(opened.size(), whole.size());
            EXPECT_TRUE(std::equal(opened.begin(), opened.end(), whole.begin()));
            EXPECT_TRUE(ImportLeftovers().empty());
        }
    }
    boxes.Clear();
    const Bytes header = MakeWave(2, 44100, 16, BytesOf(tone));
    const int before = DocumentCount();
    EXPECT_EQ(OpenByDialog(Write("header-only.wav", Bytes(header.begin(), header.begin() + 46))), 0);
    EXPECT_EQ(DocumentCount(), before);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to import wave file"});
}
