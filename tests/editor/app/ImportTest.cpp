/*
 * Runs whole imports in a started program and checks them from outside: return value, message
 * boxes, documents, and files left in the temp folder. A typical test builds a file's bytes in
 * memory, writes them to the source folder, queues answers for the dialogs it expects and then
 * calls Import, where 1 means success. The answers must be queued first, because a dialog is
 * answered while Import is still running. Documents, boxes and shown dialogs add up within a test,
 * so loops clear the boxes or count from the documents already there.
 */
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "AudioFixtures.h"
#include "ImportFixture.h"
#include "SplitImportPath.h"
#include "Resource.h"
#include "ScratchFolder.h"
#include "ToneSignal.h"
#include "platform/FileFaults.h"
#include "platform/LastError.h"
#include "platform/testing/ModalScript.h"
#include "tests/editor/ui/FakeOperationDialog.h"

using platform::testing::DialogDriver;
using platform::testing::ModalScript;
using Bytes = std::vector<uint8_t>;

namespace {

constexpr int kRate = 44100;
// Half a second, 22050 frames, which makes 88200 bytes of 16-bit stereo.
constexpr int kFrames = kRate / 2;
constexpr double kAmplitude = 12000;

// Fills a buffer with a repeatable pattern that shows up misplaced blocks. The product alone would
// repeat every 256 bytes; the quotient shifts it, so byte 0 is 0 but byte 256 is 1 (1792 + 1,
// modulo 256). Data taken from 256 bytes too far on therefore fails a byte comparison.
Bytes Ramp(size_t size)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 7 + i / 251);
    return bytes;
}

std::vector<int16_t> Tone()
{
    return ToneSignal::Make(kFrames, 2, kRate, kAmplitude);
}

using ImportTest = ImportFixture;

// The raw import's dialog, answered with a rate of the user's own.
void AnswerRawRate(ModalScript* script, const char* rate)
{
    // The lambda copies the pointer, not the text, so `rate` must stay valid until the dialog has
    // been shown. The callers pass string literals.
    script->Then([rate](DialogDriver& dialog) {
        dialog.Check(IDC_PCM_USER_RATE, true);
        dialog.SetText(IDC_PCM_RATE, rate);
        dialog.Press(platform::IDOK);
    });
}

} // namespace

// The number goes before the last dot of the file name. Dots in a folder name do not count, nor
// does one that opens the name, so "/music/.hidden" gets its number at the end. A dot that closes
// the name does count, as an empty extension.
TEST(SplitImportPathTest, NumberGoesBeforeTheExtensionOfTheNameOnly)
{
    const struct {
        const char* source;
        int piece;
        const char* expected;
    } cases[] = {
        {"/music/song.wav", 2, "/music/song-2.wav"},
        {"/music/song.tar.pcm", 1, "/music/song.tar-1.pcm"},
        {"/music.d/song", 3, "/music.d/song-3"},
        {"/music/.hidden", 1, "/music/.hidden-1"},
        {"/music/song.", 1, "/music/song-1."},
        {"song.ogg", 10, "song-10.ogg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitImportPath(c.source, c.piece), c.expected) << c.source;
}

TEST_F(ImportTest, WaveBecomesOneDocumentWithItsExactSamples)
{
    // 12004 bytes are 3001 whole frames of four bytes, so nothing has to be dropped as a part
    // frame.
    const Bytes data = Ramp(4 * 3001);
    const std::string path = Write("take.one.wav", MakeWave(2, 22050, 16, data));
    EXPECT_EQ(Import(path), 1);
    // The streamed text is evaluated only when the check fails, which is when there is a first box
    // to read.
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Texts()[0];
    ASSERT_EQ(DocumentCount(), 1);
    CEditorDoc* doc = Document(0);
    EXPECT_EQ(doc->channels, 2);
    EXPECT_EQ(doc->bitsPerSample, 16);
    EXPECT_EQ(doc->sampleRate, 22050);
    EXPECT_EQ(doc->dataLength, data.size());
    EXPECT_EQ(WorkBytes(doc), data);
    // An unsplit import keeps the source's path as it is.
    EXPECT_EQ(std::string(doc->documentPath), path);
    EXPECT_EQ(doc->GetTitle(), "take.one.wav");
    EXPECT_TRUE(ImportLeftovers().empty());
    EXPECT_EQ(app->pendingImport, 0);
    EXPECT_EQ(app->IsBusy(), 0);
    EXPECT_EQ(app->GetCurrentDoc(), doc);
}

// Lossy codecs change the samples, so lengths and a tone with a tolerance are compared instead of
// bytes. The decoded audio may not be shorter than the source's 22050 frames. Only the WMA case
// may be longer, by up to 6144 frames, so it ends at 28194 at most.
TEST_F(ImportTest, LossyFilesDecodeToTheToneWithinTheCodecsTolerance)
{
    const struct {
        const char* name;
        Bytes file;
        size_t extraFrames; // what the codec may add at the end
    } cases[] = {
        {"tone.mp3", EncodeMp3(Tone(), 2, kRate), 0},
        {"tone.ogg", EncodeOggVorbis(Tone(), 2, kRate, {"TITLE=Low Tide", "TRACKNUMBER=4"}), 0},
        {"tone.wma", EncodeWma(Tone(), 2, kRate), 2 * 2048 + 2048},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        const int before = DocumentCount();
        ASSERT_EQ(Import(Write(c.name, c.file)), 1);
        EXPECT_EQ(boxes.Count(), 0u);
        ASSERT_EQ(DocumentCount(), before + 1);
        CEditorDoc* doc = Document(before);
        EXPECT_EQ(doc->channels, 2);
        EXPECT_EQ(doc->bitsPerSample, 16);
        EXPECT_EQ(doc->sampleRate, kRate);
        // Four bytes a frame: two channels of 16 bits, as checked just above.
        const size_t frames = doc->dataLength / 4;
        EXPECT_GE(frames, size_t(kFrames));
        EXPECT_LE(frames, size_t(kFrames) + c.extraFrames);
        // The comparison gives a text, so a mismatch is printed by the failed check; the empty
        // string is the match.
        EXPECT_EQ(ToneMismatch(SamplesOf(WorkBytes(doc)), 2, kRate, kFrames, kAmplitude, 0.1), "");
        EXPECT_TRUE(ImportLeftovers().empty());
    }
    // The Ogg file's comments reach its document.
    const CKeyValueList& comments = Document(1)->oggInfoDialog.oggList;
    // Document 1 is the Ogg case, the second row of the table and so the second import of this
    // test.
    ASSERT_NE(comments.Get("TITLE"), nullptr);
    EXPECT_STREQ(comments.Get("TITLE"), "Low Tide");
    EXPECT_STREQ(comments.Get("TRACKNUMBER"), "4");
}

// A version 3 tag in front and the 128-byte block at the end: both reach
// the document's ID3 list, and the audio between them decodes as before.
TEST_F(ImportTest, AnMp3FilesTagsReachItsDocument)
{
    const std::string title = "Low Tide";
    // The size field leaves out the ten-byte tag header: 10 for the frame header, 1 for the
    // encoding byte and 8 for the title make 19. Each size byte here carries seven bits, so a
    // title of up to 116 characters still fits in the last one.
    Bytes tag = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, uint8_t(10 + 1 + title.size())};
    // The frame's own size counts the encoding byte and the text, here 9, but not the frame's
    // ten-byte header. The last zero is the encoding byte.
    const Bytes frame = {'T', 'I', 'T', '2', 0, 0, 0, uint8_t(1 + title.size()), 0, 0, 0};
    tag.insert(tag.end(), frame.begin(), frame.end());
    tag.insert(tag.end(), title.begin(), title.end());
    Bytes block(128, 0);
    // The marker takes 3 bytes and the title 11. The 14 copied bytes leave out the terminator,
    // which the zero-filled block supplies.
    std::memcpy(block.data(), "TAGShort title", 14);
    // The block's last byte is the genre number; 17 is Rock in the ID3 genre list.
    block[127] = 17;
    Bytes file = tag;
    const Bytes audio = EncodeMp3(Tone(), 2, kRate);
    file.insert(file.end(), audio.begin(), audio.end());
    file.insert(file.end(), block.begin(), block.end());

    ASSERT_EQ(Import(Write("tagged.mp3", file)), 1);
    EXPECT_EQ(boxes.Count(), 0u);
    ASSERT_EQ(DocumentCount(), 1);
    const ID3Tags& tags = Document(0)->mp3InfoDialog.tags;
    EXPECT_EQ(tags.includeV2, 1);
    EXPECT_EQ(tags.includeV1, 1);
    EXPECT_STREQ(tags.list.Get("V2Title"), "Low Tide");
    EXPECT_STREQ(tags.list.Get("V1Title"), "Short title");
    EXPECT_STREQ(tags.list.Get("V1Genre"), "17");
    // The shared fields reach the Vorbis list, for an export to Ogg.
    const CKeyValueList& comments = Document(0)->oggInfoDialog.oggList;
    // Both tags carry a title, and the one from the version 3 tag is taken. Only the end block
    // carries a genre, so that comes from there, turned from its number into a name.
    EXPECT_STREQ(comments.Get("TITLE"), "Low Tide");
    EXPECT_STREQ(comments.Get("GENRE"), "Rock");
}

TEST_F(ImportTest, ChainedOggStreamsBecomeOneDocument)
{
    Bytes chained = EncodeOggVorbis(Tone(), 2, kRate, {}, 1);
    const Bytes second = EncodeOggVorbis(Tone(), 2, kRate, {}, 2);
    chained.insert(chained.end(), second.begin(), second.end());
    ASSERT_EQ(Import(Write("twice.ogg", chained)), 1);
    ASSERT_EQ(DocumentCount(), 1);
    // Twice 22050 frames at four bytes each, 176400 bytes: the second stream follows the first
    // with nothing lost at the join.
    EXPECT_EQ(Document(0)->dataLength, 2u * kFrames * 4);

    // A second stream in another format is refused, not written as the first's.
    Bytes mixed = EncodeOggVorbis(Tone(), 2, kRate, {}, 1);
    const Bytes mono = EncodeOggVorbis(ToneSignal::Make(kFrames, 1, 22050, kAmplitude), 1, 22050, {}, 2);
    mixed.insert(mixed.end(), mono.begin(), mono.end());
    EXPECT_EQ(Import(Write("mixed.ogg", mixed)), 0);
    // The wording of the earlier boxes is left open; only the closing one is fixed.
    ASSERT_GE(boxes.Count(), 2u);
    EXPECT_EQ(boxes.Texts().back(), "Failed to import OGG file");
    // This is still the document from the chained file; the mixed one added none.
    EXPECT_EQ(DocumentCount(), 1);
    EXPECT_TRUE(ImportLeftovers().empty());
}

TEST_F(ImportTest, RawPcmTakesTheDialogsFormatWholeFramesAndRemembersIt)
{
    // 16-bit stereo with three bytes of a part frame at the end.
    const Bytes data = Ramp(4 * 1000 + 3);
    const std::string path = Write("capture.raw", data);
    // One script serves the three imports of this test. Each answer is queued just before the
    // import that shows the dialog, and the program keeps the chosen format from one import to the
    // next.
    ModalScript script;
    script.Then([](DialogDriver& dialog) {
        // The first showing offers the defaults.
        EXPECT_TRUE(dialog.IsChecked(IDC_PCM_16BIT));
        EXPECT_TRUE(dialog.IsChecked(IDC_PCM_STEREO));
        EXPECT_TRUE(dialog.IsChecked(IDC_PCM_44100));
        dialog.Check(IDC_PCM_USER_RATE, true);
        dialog.SetText(IDC_PCM_RATE, "32000");
        dialog.Press(platform::IDOK);
    });
    ASSERT_EQ(Import(path), 1);
    EXPECT_EQ(script.Shown(), std::vector<int>{IDD_PCM_IMPORT});
    ASSERT_EQ(DocumentCount(), 1);
    CEditorDoc* doc = Document(0);
    EXPECT_EQ(doc->sampleRate, 32000);
    EXPECT_EQ(doc->channels, 2);
    EXPECT_EQ(doc->bitsPerSample, 16);
    // Of the 4003 bytes, 1000 frames of four are kept and the last three are dropped.
    EXPECT_EQ(WorkBytes(doc), Bytes(data.begin(), data.begin() + 4000));

    // The last answer is offered again; 8-bit mono at 11025 Hz this time.
    const std::string noExtension = Write("capture", data);
    script.Then([](DialogDriver& dialog) {
        EXPECT_TRUE(dialog.IsChecked(IDC_PCM_USER_RATE));
        EXPECT_EQ(dialog.Text(IDC_PCM_RATE), "32000");
        dialog.Check(IDC_PCM_8BIT, true);
        dialog.Check(IDC_PCM_MONO, true);
        dialog.Check(IDC_PCM_11025, true);
        dialog.Press(platform::IDOK);
    });
    // The name has no extension, and the file still goes through the raw dialog.
    ASSERT_EQ(Import(noExtension), 1);
    doc = Document(1);
    EXPECT_EQ(doc->sampleRate, 11025);
    EXPECT_EQ(doc->channels, 1);
    EXPECT_EQ(doc->bitsPerSample, 8);
    // At one byte a frame there is no part frame, so the full 4003 bytes arrive.
    EXPECT_EQ(WorkBytes(doc), data);
    EXPECT_EQ(std::string(doc->documentPath), noExtension);
    EXPECT_EQ(app->pcmImportDialog.sampleRate, 11025);
    EXPECT_EQ(boxes.Count(), 0u);

    // Cancel imports nothing and says nothing.
    script.Then([](DialogDriver& dialog) { dialog.Press(platform::IDCANCEL); });
    // A cancelled dialog gives 0 just as a failure does; the missing box is what tells the two
    // apart.
    EXPECT_EQ(Import(path), 0);
    EXPECT_EQ(DocumentCount(), 2);
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_TRUE(ImportLeftovers().empty());
}

TEST_F(ImportTest, RawRateBelowTheFloorIsRefusedWithItsReason)
{
    const std::string path = Write("slow.pcm", Ramp(400));
    // 5999 is the highest whole rate below the floor. A text that is no number gets the same
    // reason as a typed 0.
    for (const char* rate : {"5999", "0", "x"}) {
        SCOPED_TRACE(rate);
        boxes.Clear();
        ModalScript script;
        AnswerRawRate(&script, rate);
        EXPECT_EQ(Import(path), 0);
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Sorry, sample rates cannot go below 6000 Hz.",
                                                           "Failed to import PCM file"}));
        EXPECT_EQ(DocumentCount(), 0);
        EXPECT_TRUE(ImportLeftovers().empty());
    }
}

// A rate above what any device plays is refused before a document is made
// for it, whichever part of the import finds it: buffers sized from it would
// take gigabytes.
TEST_F(ImportTest, ARateAboveWhatTheEditorPlaysIsRefused)
{
    // 102 KB whose header claims 2147483647 Hz.
    EXPECT_EQ(Import(Write("fast.wav", MakeWave(2, 2147483647, 16, Bytes(102400, 1)))), 0);
    // How many boxes appear and what they say is left open here; the result and the document count
    // are what must hold.
    EXPECT_GE(boxes.Count(), 1u);
    EXPECT_EQ(DocumentCount(), 0);
    // A typed number too long for 32 bits is as high as a rate goes, never
    // the small rate it would wrap round to (4294973296 is 2^32 + 6000).
    const struct {
        const char* typed;
        // The rate that the message names: the typed one up to 2147483647, and that limit for
        // anything higher.
        const char* read;
    } rates[] = {{"2147483647", "2147483647"},
                 {"384001", "384001"},
                 {"4294973296", "2147483647"},
                 {"99999999999999999999", "2147483647"}};
    for (const auto& rate : rates) {
        SCOPED_TRACE(rate.typed);
        boxes.Clear();
        ModalScript script;
        AnswerRawRate(&script, rate.typed);
        EXPECT_EQ(Import(Write("fast.pcm", Ramp(400))), 0);
        // One box only: unlike a rate below the floor, this refusal is not followed by the general
        // import failure. The row with 384001 is the first whole rate above the limit.
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string("Invalid format: Audio file's sample rate of ")
                                                          + rate.read + " Hz is above 384000 Hz."});
        EXPECT_EQ(DocumentCount(), 0);
        EXPECT_TRUE(ImportLeftovers().empty());
    }
}

TEST_F(ImportTest, LongFileSplitsIntoNumberedPiecesLastFirstWithTheRemainderOnTheLast)
{
    // 8-bit mono at 8000 Hz: 1001 bytes is just over 0.125 s.
    const Bytes data = Ramp(1001);
    const std::string path = Write("long.wav", MakeWave(1, 8000, 8, data));
    // With the limit at zero minutes, an eighth of a second is already long enough to raise the
    // question.
    app->splitSettingsDialog.m_bAskToSplit = 1;
    app->splitSettingsDialog.m_nMinutes = 0;
    ModalScript script;
    script.Then([](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Text(IDC_SPLIT_PARTS), "2");
        EXPECT_TRUE(dialog.IsChecked(IDC_DONT_SPLIT)) << "the whole file unless the user says otherwise";
        dialog.Check(IDC_SPLIT_INTO, true);
        // One line up on the spin control raises the count from 2 to 3, and the text beside it
        // follows.
        EXPECT_TRUE(dialog.Scroll(IDC_SPLIT_PARTS_SPIN, 0 /* SB_LINEUP */));
        EXPECT_EQ(dialog.Text(IDC_SPLIT_PARTS), "3");
        dialog.Press(platform::IDOK);
    });
    ASSERT_EQ(Import(path), 1);
    EXPECT_EQ(script.Shown(), std::vector<int>{IDD_SPLIT_ON_LOAD});
    EXPECT_EQ(boxes.Count(), 0u);
    ASSERT_EQ(DocumentCount(), 3);
    // Made third piece first; 1001 = 3 x 333 + 2.
    const struct {
        const char* name;
        // Byte offset and length within the source data. Pieces 1 and 2 take 333 bytes each; piece
        // 3 starts at 666 and takes 335, its own 333 and the two left over, which ends at 1001.
        size_t first, length;
    } pieces[] = {{"long-3.wav", 666, 335}, {"long-2.wav", 333, 333}, {"long-1.wav", 0, 333}};
    for (int i = 0; i < 3; ++i) {
        CEditorDoc* doc = Document(i);
        EXPECT_EQ(std::string(doc->documentPath), sourceFolder + "/" + pieces[i].name);
        EXPECT_EQ(doc->GetTitle(), pieces[i].name);
        EXPECT_EQ(WorkBytes(doc), Bytes(data.begin() + long(pieces[i].first),
                                        data.begin() + long(pieces[i].first + pieces[i].length)));
        EXPECT_EQ(doc->sampleRate, 8000);
    }
    // Splitting without ticking "Don't ask this again" leaves the question switched on.
    EXPECT_EQ(app->splitSettingsDialog.m_bAskToSplit, 1);

    // "Don't split" with "Don't ask this again": one document named as the
    // source, and the next long file opens without the question.
    script.Then([](DialogDriver& dialog) {
        // The part count of the last answer is offered again.
        EXPECT_EQ(dialog.Text(IDC_SPLIT_PARTS), "3");
        dialog.Check(IDC_DONT_SPLIT, true);
        dialog.Check(IDC_SPLIT_DONT_ASK, true);
        dialog.Press(platform::IDOK);
    });
    ASSERT_EQ(Import(path), 1);
    ASSERT_EQ(DocumentCount(), 4);
    EXPECT_EQ(std::string(Document(3)->documentPath), path);
    EXPECT_EQ(WorkBytes(Document(3)), data);
    EXPECT_EQ(app->splitSettingsDialog.m_bAskToSplit, 0);
    ASSERT_EQ(Import(path), 1);
    // The list keeps the dialogs of the whole script, so a size of 2 after three imports means
    // that the last one raised none.
    EXPECT_EQ(script.Shown().size(), 2u);
    EXPECT_EQ(DocumentCount(), 5);
}

// The question needs a length above the limit, not equal to it: 360000 bytes at 6000 a second are
// exactly 60 seconds. No answer is queued, and the empty list of shown dialogs confirms that none
// was asked for.
TEST_F(ImportTest, FileExactlyAsLongAsTheThresholdIsNotSplit)
{
    // One minute of 8-bit mono at 6000 Hz.
    const std::string path = Write("minute.wav", MakeWave(1, 6000, 8, Ramp(6000 * 60)));
    app->splitSettingsDialog.m_bAskToSplit = 1;
    app->splitSettingsDialog.m_nMinutes = 1;
    ModalScript script;
    ASSERT_EQ(Import(path), 1);
    EXPECT_TRUE(script.Shown().empty());
    EXPECT_EQ(DocumentCount(), 1);
}

// The ring has four slots. Three imports leave the next index at 3; the fourth fills slot 3 and
// wraps the index to 0. The fifth then replaces the oldest path in slot 0 and moves the index to
// 1, while the count stays at 4.
TEST_F(ImportTest, RecentImportRingKeepsTheLastFourAndWraps)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 5; ++i)
        paths.push_back(Write("r" + std::to_string(i) + ".wav", MakeWave(1, 8000, 8, Ramp(64))));
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Import(paths[size_t(i)]), 1);
    EXPECT_EQ(app->recentImportCount, 3);
    EXPECT_EQ(app->recentImportNext, 3);
    for (int i = 3; i < 5; ++i)
        ASSERT_EQ(Import(paths[size_t(i)]), 1);
    EXPECT_EQ(app->recentImportCount, 4);
    EXPECT_EQ(app->recentImportNext, 1);
    EXPECT_EQ(std::string(app->recentImports[0]), paths[4]);
    EXPECT_EQ(std::string(app->recentImports[1]), paths[1]);
    EXPECT_EQ(std::string(app->recentImports[3]), paths[3]);
    // A failed import is not recorded.
    EXPECT_EQ(Import(Write("bad.wav", Bytes(100, 0x41))), 0);
    EXPECT_EQ(app->recentImportNext, 1);
}

// Each row pairs a bad file with the exact boxes in their order. A format the editor does not take
// gives one box with the reason. Unreadable content ends with the general failure for its kind,
// which for WMA and Ogg follows a more exact message.
TEST_F(ImportTest, FailuresShowTheirMessagesInOrderAndLeaveNothing)
{
    const std::vector<int16_t> tone = Tone();
    // This wave and the next hold 100 whole frames each (600 bytes at 6 a frame, 800 at 8), so the
    // data length gives no reason of its own to refuse them.
    const Bytes wave24 = MakeWave(2, kRate, 24, Bytes(600, 1));
    const Bytes wave4ch = MakeWave(4, kRate, 16, Bytes(800, 1));
    const Bytes notAudio(5000, 0x5A);
    const struct {
        const char* name;
        Bytes file;
        std::vector<std::string> texts;
    } cases[] = {
        {"deep.wav", wave24, {"Invalid format: Audio file is not 8 or 16 bits."}},
        {"wide.wav", wave4ch, {"Invalid format: Audio file is not stereo or mono."}},
        {"justover.wav", MakeWave(1, 384001, 8, Bytes(800, 1)),
         {"Invalid format: Audio file's sample rate of 384001 Hz is above 384000 Hz."}},
        {"noise.wav", notAudio, {"Failed to import wave file"}},
        {"noise.mp3", notAudio, {"Failed to import MP3 file"}},
        {"noise.wma", notAudio, {"Invalid WMA File", "Failed to import WMA file"}},
        {"noise.ogg", notAudio, {"Input does not appear to be Ogg", "Failed to import OGG file"}},
        {"empty.wav", {}, {"Failed to import wave file"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        EXPECT_EQ(Import(Write(c.name, c.file)), 0);
        EXPECT_EQ(boxes.Texts(), c.texts);
        EXPECT_EQ(DocumentCount(), 0);
        EXPECT_TRUE(ImportLeftovers().empty());
        // The program must be idle again after each failure, or the state would carry over into
        // the next row.
        EXPECT_EQ(app->IsBusy(), 0);
        EXPECT_EQ(app->pendingImport, 0);
    }
    // A folder and a file that is not there.
    boxes.Clear();
    std::filesystem::create_directory(sourceFolder + "/folder.wav");
    // The path's extension decides which failure is named, even when there is no file to read.
    EXPECT_EQ(Import(sourceFolder + "/folder.wav"), 0);
    EXPECT_EQ(Import(sourceFolder + "/gone.wav"), 0);
    // The boxes are not cleared between these two imports, so one text from each is expected.
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"Failed to import wave file", "Failed to import wave file"}));
    EXPECT_TRUE(ImportLeftovers().empty());
}

// A temp folder that fills up while the audio is written there: the last
// box says that the disk is full, names the folder and gives the system's
// reason; another write failure says nothing of a full disk.
TEST_F(ImportTest, TempFolderFillingUpIsNamedWithTheSystemsReason)
{
    const struct {
        const char* name;
        Bytes file;
        const char* failure;
        int error;
        bool full;
    } cases[] = {
        {"tone.ogg", EncodeOggVorbis(Tone(), 2, kRate, {}), "Failed to import OGG file", ENOSPC, true},
        {"capture.raw", Ramp(40000), "Failed to import PCM file", ENOSPC, true},
        {"quota.raw", Ramp(40000), "Failed to import PCM file", EDQUOT, true},
        {"broken.ogg", EncodeOggVorbis(Tone(), 2, kRate, {}), "Failed to import OGG file", EIO, false},
    };
    // This part follows the failure line within the same box, and the system's error text is added
    // to it for each row.
    const std::string fullText = std::string("\nThe disk is full: there is no room for the audio in the temp folder ")
        + GetRunTempFolder() + "\nSystem Error Msg: ";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.Clear();
        ModalScript script;
        // Only the raw files raise the format dialog, so the Ogg rows queue no answer. OK accepts
        // the format as offered.
        if (std::string(c.name).find(".raw") != std::string::npos)
            script.Then([](DialogDriver& dialog) { dialog.Press(platform::IDOK); });
        const std::string path = Write(c.name, c.file);
        // The fault is set after the source is written and removed before the checks, so it is in
        // place for the import alone.
        platform::InjectFileFault(platform::FileOp::Write, "import_", c.error, 1000);
        EXPECT_EQ(Import(path), 0);
        platform::ClearFileFaults();
        ASSERT_GE(boxes.Count(), 1u);
        // For ENOSPC and EDQUOT the box holds the failure line, the sentence that names the
        // folder, and the system's text. For EIO it holds the failure line alone.
        const std::string expected =
            c.full ? c.failure + fullText + platform::SystemErrorText(c.error) : std::string(c.failure);
        // Other boxes may come before this one, so only the last is compared in full.
        EXPECT_EQ(boxes.Last(), expected);
        // The raw copy names the file it could not write, not the source.
        if (std::string(c.name).find(".raw") != std::string::npos)
            EXPECT_EQ(boxes.Texts().front().rfind(std::string("Failed to write PCM File: ") + GetRunTempFolder(), 0), 0u)
                << boxes.Texts().front();
        EXPECT_EQ(DocumentCount(), 0);
        EXPECT_TRUE(ImportLeftovers().empty());
    }
}

// The two files an import hands on by name when the system refuses: the
// MP3 decoder's wave that will not go is left empty, and a work file that
// the import could not be renamed onto is there, empty, for its document's
// clean-up.
TEST_F(ImportTest, RefusedDeletesAndRenamesLeaveNoAudioAndTheWorkFileInPlace)
{
    platform::InjectFileFault(platform::FileOp::Delete, "mp3_write_", EACCES, 2);
    // A refused delete does not fail the import: the result is still 1, and only the leftover file
    // shows what happened.
    EXPECT_EQ(Import(Write("tone.mp3", EncodeMp3(Tone(), 2, kRate))), 1);
    platform::ClearFileFaults();
    const std::set<std::string> left = ImportLeftovers();
    // Ends the test here unless exactly one name is left, since the next line dereferences the
    // first.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(GetRunTempFolder() + std::string("/") + *left.begin()), 0u);

    boxes.Clear();
    platform::InjectFileFault(platform::FileOp::Move, "import_", EIO);
    // A refused rename does fail the import, so the result is 0 although the document has been
    // made by then.
    EXPECT_EQ(Import(Write("tone.wav", MakeWave(2, kRate, 16, Ramp(40000)))), 0);
    platform::ClearFileFaults();
    // The first document comes from the MP3 import, the second from the failed one. The second
    // stays in the list, and the checks below need its work file path.
    ASSERT_EQ(DocumentCount(), 2);
    const CEditorDoc* doc = Document(1);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{std::string("Failed to copy to working file ")
                                                      + doc->workFile.pcmPath});
    EXPECT_TRUE(std::filesystem::exists(doc->workFile.pcmPath));
    EXPECT_EQ(std::filesystem::file_size(doc->workFile.pcmPath), 0u);
}

TEST_F(ImportTest, MissingDecodersAreNamed)
{
    // SetUp linked the decoders and started the program before this point, so the test also shows
    // that these libraries are looked for when an import needs them.
    RemoveDecoders();
    const struct {
        const char* name;
        std::vector<std::string> texts;
    } cases[] = {
        {"a.wav", {"Missing Drovask.dll", "Failed to import wave file"}},
        {"a.mp3", {"Missing Pellmire.dll", "Failed to import MP3 file"}},
    };
    for (const auto& c : cases) {
        boxes.Clear();
        // The bytes are no valid audio, yet the first box names the library, so its absence is
        // found before the content is judged.
        EXPECT_EQ(Import(Write(c.name, Bytes(100, 1))), 0);
        EXPECT_EQ(boxes.Texts(), c.texts) << c.name;
    }
    EXPECT_TRUE(ImportLeftovers().empty());
}

// Without its WMA decoder the import offers to install the support and
// ends as cancelled: No says nothing more; Yes, with no installer set up,
// says what failed to load and why.
TEST_F(ImportTest, AMissingWmaDecoderOffersTheSupportInstall)
{
    RemoveDecoders();
    const std::string path = Write("a.wma", Bytes(100, 1));
    ModalScript script;
    script.Then([](DialogDriver& user) { user.Press(platform::IDCANCEL); });
    EXPECT_EQ(Import(path), 0);
    EXPECT_EQ(script.Shown(), std::vector<int>{IDD_WMA_INSTALL});
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();

    // Filled inside the callback, while the dialog is open, and kept for the checks after the
    // import has returned.
    std::string reason;
    script.Then([](DialogDriver& user) { user.Press(IDC_WMA_INSTALL_YES); });
    script.Then([&reason](DialogDriver& user) {
        reason = user.Text(IDC_WMA_REDIST_REASON);
        user.Press(platform::IDOK);
    });
    EXPECT_EQ(Import(path), 0);
    // The list runs over both imports: the offer that was declined, then the offer that was
    // accepted and the failure dialog it led to.
    EXPECT_EQ(script.Shown(), (std::vector<int>{IDD_WMA_INSTALL, IDD_WMA_INSTALL, IDD_WMA_REDIST_FAIL}));
    // rfind from position 0 tests the start of the text, up to where the system's own wording
    // begins. The parts after that are only searched for, wherever they stand.
    EXPECT_EQ(reason.rfind("No installer is set up for this system.\nTorvane.dll (" + programFolder + "/Torvane.so) "
                           "could not be loaded: ", 0),
              0u)
        << reason;
    EXPECT_NE(reason.find("No such file or directory"), std::string::npos) << reason;
    EXPECT_NE(reason.find("The file is missing from the program folder"), std::string::npos) << reason;
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
    EXPECT_EQ(DocumentCount(), 0);
    EXPECT_TRUE(ImportLeftovers().empty());
}

TEST_F(ImportTest, CancelDuringTheDecodeLeavesNoDocumentAndSaysNothing)
{
    FakeOperationDialog progress;
    // The import reports its progress through this pointer, so the fake can cancel it at a chosen
    // call.
    app->importProgress = &progress;
    const char* names[] = {"c.wav", "c.mp3", "c.wma", "c.ogg"};
    // In the same order as the names, since the loop picks both by one index.
    const Bytes files[] = {MakeWave(2, kRate, 16, BytesOf(Tone())), EncodeMp3(Tone(), 2, kRate),
                           EncodeWma(Tone(), 2, kRate), EncodeOggVorbis(Tone(), 2, kRate)};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        // Starts each file with fresh counts, so those checked below belong to one import.
        // Assigning to the object keeps the address that `app` holds.
        progress = FakeOperationDialog{};
        progress.CancelAtCall(2);
        EXPECT_EQ(Import(Write(names[i], files[i])), 0);
        EXPECT_EQ(boxes.Count(), 0u);
        EXPECT_EQ(progress.cancelDisabled, 0);
        // The progress display is ended exactly once, even though the import was cancelled.
        EXPECT_EQ(progress.ends, 1);
        EXPECT_EQ(DocumentCount(), 0);
        EXPECT_TRUE(ImportLeftovers().empty());
    }
    // The fake is a local that ends with the test body, while TearDown still uses the program, so
    // the pointer goes back to the program's own dialog. The checks above are EXPECTs, which do
    // not return early, so this line is reached after a failed one too.
    app->importProgress = &app->operationDialog;
}

// A wave header with no sample bytes after it is a success, unlike the zero-byte file in the
// failure table, which has no header at all. The document then exists with length 0 and `hasAudio`
// 0.
TEST_F(ImportTest, WaveWithoutSamplesOpensAsAnEmptyDocument)
{
    ASSERT_EQ(Import(Write("silent.wav", MakeWave(1, 8000, 8, {}))), 1);
    EXPECT_EQ(boxes.Count(), 0u);
    ASSERT_EQ(DocumentCount(), 1);
    EXPECT_EQ(Document(0)->dataLength, 0u);
    EXPECT_EQ(Document(0)->hasAudio, 0);
}
