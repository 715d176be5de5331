/*
 * Exports a stereo tone as OGG, MP3 and WMA and checks the result, the file written and the
 * progress shown. The export opens modal dialogs inside the call, so each test queues the user's
 * answers in the script before it starts the export. Ogg is decoded again and compared with the
 * tone, while the other two formats are checked by their first bytes. The last test makes exports
 * end early and checks that an existing file survives.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "DocumentFixture.h"
#include "MP3FrequencyDialog.h"
#include "Resource.h"
#include "ScratchFolder.h"
#include "ToneSignal.h"
#include "platform/FileFaults.h"
#include "platform/OggVorbisDecoder.h"
#include "platform/testing/ModalScript.h"

namespace {

// Ignores what the decoder reports and returns true for each read, so that decoding carries on to
// the end.
class SilentListener : public platform::OggVorbisListener {
public:
    void SourceOpened(uint64_t) override {}
    bool BytesRead(uint64_t) override { return true; }
    void StreamComments(const std::vector<std::string>&) override {}
};

// Half a second at 44100 Hz, or 88200 bytes as 16-bit stereo.
constexpr int kFrames = 22050;
constexpr double kAmplitude = 12000;

class EditorDocEncodeTest : public DocumentFixture {
protected:
    // Saving follows the extension of the document path, so the name given here selects the format
    // in the tests that call the general save.
    void ToneDocument(int rate, const char* name)
    {
        NewDocument(16, 2, BytesOf(ToneSignal::Make(kFrames, 2, rate, kAmplitude)), {}, rate);
        target = folder + "/" + name;
        std::snprintf(doc->documentPath, sizeof doc->documentPath, "%s", target.c_str());
    }

    // The user confirms the export's settings as they stand.
    void ConfirmSettings() { script.Then([](platform::testing::DialogDriver& user) { user.Press(IDC_EXPORT_OK); }); }

    std::string target;
    platform::testing::ModalScript script;
};

TEST_F(EditorDocEncodeTest, OggExportDecodesBackToTheTone)
{
    ToneDocument(44100, "tone.ogg");
    // Set beforehand so that the check after the save shows the flag being cleared.
    doc->SetModifiedFlag(true);
    ConfirmSettings();
    ASSERT_EQ(doc->SaveDocument(), RESULT_OK);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(progress.messages.back(), "Encoding OGG file...");
    // 22050 frames * 4 bytes / 100 = 882.
    EXPECT_EQ(progress.ranges.back(), uint32_t(kFrames * 4 / 100));

    SilentListener listener;
    const std::string decoded = folder + "/decoded";
    const platform::OggVorbisOutcome outcome = platform::OggVorbisDecoder(listener).Decode(target, decoded);
    ASSERT_EQ(outcome.status, platform::OggVorbisStatus::Ok);
    EXPECT_EQ(outcome.channels, 2);
    EXPECT_EQ(outcome.sampleRate, 44100);
    // Vorbis is lossy, so the samples are compared with the tone within a tolerance, not byte for
    // byte.
    EXPECT_EQ(ToneMismatch(SamplesOf(ReadBytes(decoded)), 2, 44100, kFrames, kAmplitude, 0.1), "");
}

TEST_F(EditorDocEncodeTest, Mp3AndWmaExportsWriteTheirFormats)
{
    struct Case {
        const char* name;
        const char* message;
        Bytes start;
    } cases[] = {
        {"tone.mp3", "Encoding MP3 file...", {'I', 'D', '3'}},
        {"tone.wma", "Encoding WMA file...", {0x30, 0x26, 0xB2, 0x75}}, // the ASF header object
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToneDocument(44100, c.name);
        ConfirmSettings();
        ASSERT_EQ(doc->SaveDocument(), RESULT_OK);
        EXPECT_EQ(progress.messages.back(), c.message);
        EXPECT_FALSE(progress.positions.empty());
        const Bytes file = ReadBytes(target);
        // Makes sure there is data beyond the signature and that the slice below stays inside the
        // file.
        ASSERT_GT(file.size(), c.start.size());
        EXPECT_EQ(Slice(file, 0, c.start.size()), c.start);
        EXPECT_TRUE(boxes.Texts().empty());
    }
}

TEST_F(EditorDocEncodeTest, Mp3AtARateItCannotHoldShowsTheNoticeAndWritesNothing)
{
    // MP3 sample rates end at 48000 Hz, so 96000 has to be refused.
    ToneDocument(96000, "high.mp3");
    script.Then([](platform::testing::DialogDriver& user) { user.Press(platform::IDOK); });
    EXPECT_EQ(doc->WriteMP3(), RESULT_FAILED);
    // The notice is the one dialog shown, so the refusal comes before the export settings are
    // asked for.
    EXPECT_EQ(script.Shown(), std::vector<int>{IDD_MP3_FREQUENCY});
    EXPECT_FALSE(std::filesystem::exists(target));
}

TEST_F(EditorDocEncodeTest, UnconfirmedSettingsCancelAndCancelOrFailureKeepsTheOldFile)
{
    ToneDocument(44100, "keep.ogg");
    // The temporary stream closes at the end of this statement, so the old bytes are on disk
    // before the first export.
    std::ofstream(target) << "old";
    script.Then([](platform::testing::DialogDriver& user) { user.Press(IDC_EXPORT_CANCEL); });
    EXPECT_EQ(doc->WriteOGG(), RESULT_CANCELLED);

    // This time the settings are confirmed and the cancel comes from the first progress step,
    // during the export.
    progress.CancelAtCall(1);
    ConfirmSettings();
    EXPECT_EQ(doc->WriteOGG(), RESULT_CANCELLED);
    progress.CancelAtCall(0);
    // The flag from the cancelled run would otherwise cancel the next one before it met the write
    // fault.
    progress.m_bCancel = 0;

    platform::InjectFileFault(platform::FileOp::Write, "keep", ENOSPC, 1000);
    ConfirmSettings();
    EXPECT_EQ(doc->WriteOGG(), RESULT_FAILED);
    platform::ClearFileFaults();
    // One box in the whole test: the failed write reports itself, and the two cancels before it
    // stay silent.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_NE(boxes.Last().find("System Error Msg: "), std::string::npos) << boxes.Last();
    // Checked once at the end, this covers all three runs, as each had the same target.
    EXPECT_EQ(ReadBytes(target), (Bytes{'o', 'l', 'd'}));
}

} // namespace
