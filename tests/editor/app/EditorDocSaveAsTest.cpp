/*
 * Drives the editor's Save As with scripted dialogs and checks the written file, the document's
 * path, title and modified flag, and the message boxes shown. Each test imports half a second of
 * tone, queues the user's answers in a script, and then makes the call that opens the dialogs, so
 * the steps must be queued in the order the dialogs appear. The tone's bytes are kept in the
 * fixture as the reference for what is saved or read back. Further tests cover the offered file
 * types, names without an extension, cancelling, failed writes and overlong paths.
 */
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "AudioFixtures.h"
#include "ImportFixture.h"
#include "Resource.h"
#include "ScratchFolder.h"
#include "ToneSignal.h"
#include "platform/FileDialog.h"
#include "platform/FileFaults.h"
#include "platform/testing/FileDialogDriver.h"
#include "platform/testing/MenuDriver.h"
#include "platform/testing/ModalScript.h"

using platform::testing::ChooseMenuCommand;
using platform::testing::DialogDriver;
using platform::testing::FileDialogDriver;
using platform::testing::ModalScript;

namespace {

// A document imported from half a second of stereo tone, modified as after
// an edit.
class EditorDocSaveAsTest : public ImportFixture {
protected:
    static constexpr int kRate = 44100;
    static constexpr int kFrames = kRate / 2;
    static constexpr double kAmplitude = 12000;

    // Writes the tone as a 16-bit stereo wave, imports it and returns the newest document. The
    // import is checked with EXPECT because gtest's ASSERT can only return from a void function.
    CEditorDoc* OpenTone(const std::string& name)
    {
        tone = BytesOf(ToneSignal::Make(kFrames, 2, kRate, kAmplitude));
        const std::string path = Write(name, MakeWave(2, kRate, 16, tone));
        EXPECT_EQ(Import(path), 1);
        CEditorDoc* doc = Document(DocumentCount() - 1);
        doc->SetModifiedFlag(true);
        // Messages from the import are dropped, so later counts cover the save alone.
        boxes.Clear();
        return doc;
    }
    std::string Source(const std::string& name) const { return sourceFolder + "/" + name; }

    // What the save dialog offers; the step that notes it cancels the dialog.
    struct Offer {
        std::vector<platform::FileFilter> filters;
        std::string name;
        std::string folder;
    };
    // Queues a step that runs only when the dialog opens, so the Offer must outlive the save call
    // that follows.
    void NoteOfferAndCancel(Offer* offer)
    {
        script.Then([offer](DialogDriver& driver) {
            // The cast is to a reference, so a dialog of another kind throws std::bad_cast instead
            // of being read as a file dialog.
            offer->filters = dynamic_cast<platform::CFileDialog&>(driver.Dialog()).Filters();
            FileDialogDriver user(driver);
            // Filters count from 0: the first one offered must also be the one selected.
            EXPECT_EQ(user.CurrentFilter(), 0);
            offer->name = user.NameBox();
            offer->folder = user.Folder();
            user.Cancel();
        });
    }

    // The order with wave in front. When another format leads, it moves to the front and the rest
    // keep this order.
    static constexpr const char* kWaveFirst =
        "Wave Files (*.wav)|*.wav|MP3 Files (*.mp3)|*.mp3|Windows Media Files (*.wma)|*.wma|"
        "OGG Vorbis Files (*.ogg)|*.ogg|PCM Files (*.pcm)|*.pcm|All Files (*.*) |*.*||";

    // The encoded formats ask for their settings after the file name; the
    // user takes them as they stand.
    void ConfirmEncodedExport(const std::string& name)
    {
        // Takes the last four characters, so the name must have at least four. Queue this after
        // the file dialog's step; for .wav and .pcm it adds nothing, as no settings dialog would
        // use the step up.
        const std::string extension = name.substr(name.size() - 4);
        if (extension == ".mp3" || extension == ".ogg" || extension == ".wma")
            script.Then([](DialogDriver& settings) { settings.Press(IDC_EXPORT_OK); });
    }

    ModalScript script;
    // The samples without a header, which is also exactly what a raw PCM save should hold.
    std::vector<uint8_t> tone;
};

} // namespace

TEST_F(EditorDocSaveAsTest, EachFormatIsWrittenAndImportsBack)
{
    CEditorDoc* doc = OpenTone("tone.wav");
    const struct {
        const char* name;
        // Counted in frames: the .wma case may come back with 22050 to 22050 + 6144 = 28194
        // frames, the others with exactly 22050.
        size_t extraFrames; // what the codec may add
    } cases[] = {{"wave.wav", 0}, {"raw.pcm", 0}, {"mp3.mp3", 0}, {"ogg.ogg", 0}, {"asf.wma", 3 * 2048}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous pass's save cleared the flag, so it is set again to give the check below
        // something to prove.
        doc->SetModifiedFlag(true);
        script.Then(FileDialogDriver::Choose(Source(c.name)));
        ConfirmEncodedExport(c.name);
        ASSERT_EQ(doc->SaveDocumentAs(), RESULT_OK);
        EXPECT_EQ(std::string(doc->documentPath), Source(c.name));
        EXPECT_EQ(doc->GetTitle(), c.name);
        EXPECT_FALSE(doc->IsModified());
        EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();

        // The raw file asks for its format; the defaults are the tone's.
        if (c.name == std::string("raw.pcm"))
            script.Then([](DialogDriver& dialog) { dialog.Press(platform::IDOK); });
        // The count before the import is the index of the document the import adds.
        const int before = DocumentCount();
        ASSERT_EQ(Import(Source(c.name)), 1);
        CEditorDoc* back = Document(before);
        EXPECT_EQ(back->channels, 2);
        EXPECT_EQ(back->bitsPerSample, 16);
        EXPECT_EQ(back->sampleRate, kRate);
        // Wave and raw PCM must return every byte. Encoded formats are lossy, so their length is
        // bounded and their samples are compared with the tone within a tolerance.
        if (c.name == std::string("wave.wav") || c.name == std::string("raw.pcm")) {
            EXPECT_EQ(WorkBytes(back), tone);
        } else {
            // Two channels of two bytes make four bytes a frame.
            const size_t frames = back->dataLength / 4;
            EXPECT_GE(frames, size_t(kFrames));
            EXPECT_LE(frames, size_t(kFrames) + c.extraFrames);
            EXPECT_EQ(ToneMismatch(SamplesOf(WorkBytes(back)), 2, kRate, kFrames, kAmplitude, 0.1), "");
        }
        boxes.Clear();
    }
}

TEST_F(EditorDocSaveAsTest, TheDialogOffersTheDocumentsFormatFirstAndItsNameWithoutTheExtension)
{
    // "a.OGG" shows that case is ignored. "a.raw" counts as PCM but keeps its extension in the
    // name box, and a path without an extension falls back to wave.
    const struct {
        const char* path;
        const char* name; // in the name box
        const char* filter;
    } cases[] = {
        {"a.mp3", "a",
         "MP3 Files (*.mp3)|*.mp3|Wave Files (*.wav)|*.wav|Windows Media Files (*.wma)|*.wma|"
         "OGG Vorbis Files (*.ogg)|*.ogg|PCM Files (*.pcm)|*.pcm|All Files (*.*) |*.*||"},
        {"a.wma", "a",
         "Windows Media Files (*.wma)|*.wma|Wave Files (*.wav)|*.wav|MP3 Files (*.mp3)|*.mp3|"
         "OGG Vorbis Files (*.ogg)|*.ogg|PCM Files (*.pcm)|*.pcm|All Files (*.*) |*.*||"},
        {"a.OGG", "a",
         "OGG Vorbis Files (*.ogg)|*.ogg|Wave Files (*.wav)|*.wav|MP3 Files (*.mp3)|*.mp3|"
         "Windows Media Files (*.wma)|*.wma|PCM Files (*.pcm)|*.pcm|All Files (*.*) |*.*||"},
        {"a.raw", "a.raw",
         "PCM Files (*.pcm)|*.pcm|Wave Files (*.wav)|*.wav|MP3 Files (*.mp3)|*.mp3|"
         "Windows Media Files (*.wma)|*.wma|OGG Vorbis Files (*.ogg)|*.ogg|All Files (*.*) |*.*||"},
        {"a.wav", "a", kWaveFirst},
        {"a", "a", kWaveFirst},
    };
    CEditorDoc* doc = OpenTone("tone.wav");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Only the path is replaced and the title stays "tone.wav", so the offer must come from
        // the path. The file need not exist, because the dialog is cancelled.
        std::snprintf(doc->documentPath, sizeof doc->documentPath, "%s", Source(c.path).c_str());
        Offer offer;
        NoteOfferAndCancel(&offer);
        EXPECT_EQ(doc->SaveDocumentAs(), RESULT_OK);
        EXPECT_EQ(offer.filters, platform::ParseFileFilter(c.filter));
        EXPECT_EQ(offer.name, c.name);
        EXPECT_EQ(offer.folder, sourceFolder);
    }
}

// A raw file named without an extension in a folder whose name ends in a dot
// and a letter: the last four characters of the path look like an extension,
// but the file's own name has none, so Save As offers wave first.
TEST_F(EditorDocSaveAsTest, ADotInTheFolderIsNoExtensionOfTheFileItHolds)
{
    std::filesystem::create_directory(Source("takes.b"));
    tone = BytesOf(ToneSignal::Make(kFrames, 2, kRate, kAmplitude));
    // This path ends in ".b/x", which is four characters starting with a dot. The bytes have no
    // wave header, so the import asks for the raw format, and the step queued below answers it.
    const std::string path = Write("takes.b/x", tone);
    script.Then([](DialogDriver& dialog) { dialog.Press(platform::IDOK); });
    ASSERT_EQ(Import(path), 1);
    ASSERT_EQ(WorkBytes(Document(DocumentCount() - 1)), tone);
    Offer offer;
    NoteOfferAndCancel(&offer);
    ASSERT_TRUE(ChooseMenuCommand(*app->GetMainWnd(), ID_FILE_SAVE_AS_AUDIO));
    EXPECT_EQ(offer.filters, platform::ParseFileFilter(kWaveFirst));
    EXPECT_EQ(offer.name, "x");
    EXPECT_EQ(offer.folder, Source("takes.b"));
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
}

TEST_F(EditorDocSaveAsTest, ANameTypedWithoutExtensionIsSavedAsWave)
{
    CEditorDoc* doc = OpenTone("tone.wav");
    script.Then(FileDialogDriver::Choose(Source("out")));
    ASSERT_EQ(doc->SaveDocumentAs(), RESULT_OK);
    EXPECT_EQ(std::string(doc->documentPath), Source("out.wav"));
    // The whole file is compared, header included.
    EXPECT_EQ(ReadBytes(Source("out.wav")), MakeWave(2, kRate, 16, tone));
}

// The file type chosen decides the extension of a name typed without one,
// as the system's dialog does, so the format follows the choice; "All
// Files" names none and the default one stays. A wave file of the same
// name is no file the save would replace, and nobody is asked about it.
TEST_F(EditorDocSaveAsTest, ANameTypedWithoutExtensionTakesTheChosenTypesExtension)
{
    CEditorDoc* doc = OpenTone("tone.wav");
    // The filter indexes depend on the order of the cases, since each save changes the document's
    // path and so the list. After saved.ogg the list is ogg, wave, mp3, wma, pcm, all, so 4 is
    // still PCM. After saved.pcm, 5 is All Files, and the result is .wav although the document is
    // then a PCM file.
    const struct {
        int filter;
        const char* saved;
        std::vector<uint8_t> start;
    } cases[] = {
        {1, "saved.mp3", {'I', 'D', '3'}},
        {3, "saved.ogg", {'O', 'g', 'g', 'S'}},
        {4, "saved.pcm", {tone.begin(), tone.begin() + 4}},
        {5, "saved.wav", {'R', 'I', 'F', 'F'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        // Put back on each pass, so a file of that name is there whichever type is chosen.
        WriteBytes(Source("saved.wav"), {1, 2, 3});
        boxes.Answer(platform::AnswerYes);
        script.Then(FileDialogDriver::Choose(Source("saved"), c.filter));
        ConfirmEncodedExport(c.saved);
        ASSERT_EQ(doc->SaveDocumentAs(), RESULT_OK);
        EXPECT_EQ(std::string(doc->documentPath), Source(c.saved));
        const std::vector<uint8_t> written = ReadBytes(Source(c.saved));
        // Stops here if the file is too short, as the range built below would run past its end.
        ASSERT_GE(written.size(), c.start.size());
        EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.begin() + long(c.start.size())), c.start);
        const bool asked = std::string(c.saved) == "saved.wav";
        // This check can also fail with no box shown, so the last message is read only if there is
        // one.
        EXPECT_EQ(boxes.Count(), asked ? 1u : 0u) << (boxes.Count() ? boxes.Last() : "");
        boxes.Clear();
    }
}

TEST_F(EditorDocSaveAsTest, CancelChangesNothing)
{
    CEditorDoc* doc = OpenTone("tone.wav");
    script.Then(FileDialogDriver::PressCancel());
    // Cancelling the file dialog counts as RESULT_OK, so the return value alone doesn't tell that
    // a file was written.
    EXPECT_EQ(doc->SaveDocumentAs(), RESULT_OK);
    EXPECT_EQ(std::string(doc->documentPath), Source("tone.wav"));
    EXPECT_EQ(doc->GetTitle(), "tone.wav");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(std::filesystem::directory_iterator(sourceFolder)->path().filename(), "tone.wav");
}

TEST_F(EditorDocSaveAsTest, AFailedWriteKeepsTheOldPathTitleAndModifiedFlag)
{
    CEditorDoc* doc = OpenTone("tone.wav");
    // The fault hits the move of the finished temp file to its target, so the samples are already
    // written when the save fails.
    platform::InjectFileFault(platform::FileOp::Move, "wave_write_", EACCES);
    script.Then(FileDialogDriver::Choose(Source("new.wav")));
    EXPECT_EQ(doc->SaveDocumentAs(), RESULT_FAILED);
    EXPECT_EQ(std::string(doc->documentPath), Source("tone.wav"));
    EXPECT_EQ(doc->GetTitle(), "tone.wav");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_FALSE(PathExists(Source("new.wav")));
    ASSERT_EQ(boxes.Count(), 1u);
    // rfind with position 0 matches only at the start, so this checks the message's beginning and
    // leaves the rest open.
    EXPECT_EQ(boxes.Last().rfind("WriteWaveFile: Failed to move newly written file over existing file " +
                                     Source("new.wav"), 0),
              0u)
        << boxes.Last();

    // A cancelled encode likewise.
    script.Then(FileDialogDriver::Choose(Source("new.mp3")));
    script.Then([](DialogDriver& settings) { settings.Press(IDC_EXPORT_CANCEL); });
    // Cancelling the encoder's settings gives its own result, unlike cancelling the file dialog,
    // which gives RESULT_OK.
    EXPECT_EQ(doc->SaveDocumentAs(), RESULT_CANCELLED);
    EXPECT_EQ(std::string(doc->documentPath), Source("tone.wav"));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(EditorDocSaveAsTest, APathTooLongToKeepIsRefusedBeforeAnythingIsWritten)
{
    CEditorDoc* doc = OpenTone("tone.wav");
    // Adds 1 + 150 + 1 + 100 + 8 = 260 characters to the folder's own length, while each single
    // name stays short enough for common file systems. The folders are created so that a missing
    // one can't be the cause of the refusal.
    const std::string deep = Source(std::string(150, 'd')) + "/" + std::string(100, 'e');
    std::filesystem::create_directories(deep);
    const std::string target = deep + "/out.wav";
    script.Then(FileDialogDriver::Choose(target));
    EXPECT_EQ(doc->SaveDocumentAs(), RESULT_FAILED);
    EXPECT_EQ(boxes.Last(), "Sorry, the path is too long to save to:\n" + target);
    EXPECT_EQ(std::string(doc->documentPath), Source("tone.wav"));
    EXPECT_FALSE(PathExists(target));
}

TEST_F(EditorDocSaveAsTest, SavingChangesOfADocumentWithoutAPathAsksWhereAndACancelKeepsItOpen)
{
    CEditorDoc* doc = OpenTone("tone.wav");
    // With the path empty, saving the changes has to go through the file dialog.
    doc->documentPath[0] = '\0';
    boxes.Answer(platform::AnswerYes);
    script.Then(FileDialogDriver::PressCancel());
    EXPECT_FALSE(doc->SaveModified()) << "nothing was saved, so the close must not go on";
    EXPECT_TRUE(doc->IsModified());

    // The cancelled attempt left the document modified, so the second call asks again and needs
    // its own answer.
    boxes.Answer(platform::AnswerYes);
    script.Then(FileDialogDriver::Choose(Source("kept.wav")));
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(ReadBytes(Source("kept.wav")), MakeWave(2, kRate, 16, tone));
}
