/*
 * Runs the MP3, WMA and Ogg export dialogs through the document's own write calls, with scripted
 * steps in place of a user. A test makes a document with Tone, queues a lambda with script.Then
 * and calls WriteMP3, WriteWMA or WriteOGG; the lambda runs while the modal dialog is open. So a
 * step has to be queued before the write, and what it captures is checked after the write returns.
 * The dialogs belong to the document and keep their settings between two writes, which is how
 * remembered choices are tested.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/editor/app/DocumentFixture.h"
#include "DialogResources.h"
#include "Resource.h"
#include "ToneSignal.h"
#include "platform/ComboBox.h"
#include "platform/OggVorbisDecoder.h"
#include "platform/testing/ModalScript.h"

using platform::testing::DialogDriver;
using platform::testing::ModalScript;

namespace {

// A copy of a combo box made while its dialog is open, because the checks run after the dialog has
// ended. `selected` stays empty when no entry is selected.
struct ListShown {
    std::vector<std::string> entries;
    std::string selected;
};

// Reads the list with the same calls the dialog code would use. A wrong id gives an empty
// snapshot, so the mistake shows as a failed comparison in the test and not as a crash inside the
// step.
ListShown ListOf(DialogDriver& user, int id)
{
    ListShown shown;
    // A dynamic_cast of a null pointer is null too, so the one check below covers both a missing
    // control and a control of another class.
    const auto* list = dynamic_cast<const platform::CComboBox*>(user.Dialog().GetDlgItem(id));
    if (!list)
        return shown;
    for (int index = 0; index < list->GetCount(); ++index) {
        std::string text;
        list->GetLBText(index, text);
        shown.entries.push_back(text);
    }
    // A negative index means no selection.
    if (list->GetCurSel() >= 0)
        list->GetLBText(list->GetCurSel(), shown.selected);
    return shown;
}

// The combo boxes hold bare numbers without a unit, so {320, 256} becomes {"320", "256"}.
std::vector<std::string> Texts(std::initializer_list<int> rates)
{
    std::vector<std::string> texts;
    for (const int rate : rates)
        texts.push_back(std::to_string(rate));
    return texts;
}

// Both lists have 14 entries, but the same index means different rates: entry 0 is 320 here and
// 160 in the half list. 320, 256, 224 and 192 occur only here; 144, 24, 16 and 8 only in the
// other.
const std::vector<std::string> kFullRateList = Texts({320, 256, 224, 192, 160, 128, 112, 96, 80, 64, 56, 48, 40, 32});
const std::vector<std::string> kHalfRateList = Texts({160, 144, 128, 112, 96, 80, 64, 56, 48, 40, 32, 24, 16, 8});

// Keeps the comments found in a decoded file, so that a test can compare them once Decode has
// returned.
class SilentComments : public platform::OggVorbisListener {
public:
    void SourceOpened(uint64_t) override {}
    bool BytesRead(uint64_t) override { return true; }
    // Assigns and does not append: a second call would replace the comments of the first.
    void StreamComments(const std::vector<std::string>& read) override { comments = read; }
    std::vector<std::string> comments;
};

// A document of a short tone at `rate`, saved to a file named `name`.
class ExportDialogsTest : public DocumentFixture {
protected:
    // Starts a new document each time it is called, so table tests can call it once a round.
    // `target` follows the last call, and Written looks only at that path.
    void Tone(int rate, int channels, const char* name)
    {
        NewDocument(16, channels, BytesOf(ToneSignal::Make(rate / 10, channels, rate, 8000)), {}, rate);
        target = folder + "/" + name;
        // The bound comes from sizeof, so documentPath has to stay an array. A path too long for
        // it would be cut, and `target`, which keeps the full text, would then name another file.
        std::snprintf(doc->documentPath, sizeof doc->documentPath, "%s", target.c_str());
    }
    bool Written() const { return std::filesystem::exists(target); }

    std::string target;
    ModalScript script;
};

} // namespace

// The MP3 list depends on the document's rate; the last choice is offered
// again, unless the list of this rate lacks it.
TEST_F(ExportDialogsTest, Mp3BitRatesFollowTheSampleRateAndTheLastChoiceIsPreselected)
{
    // Three openings on one document: the first accepts a new choice, the second shows that it was
    // remembered, the third shows what happens when the list lacks it.
    Tone(44100, 2, "a.mp3");
    ListShown first, second, third;
    script.Then([&](DialogDriver& user) {
        first = ListOf(user, IDC_MP3_EXPORT_BIT_RATE);
        // Entry 0 is 320. Picking something other than the preselected 128 lets the second opening
        // tell a remembered choice from the default.
        user.PickWithMouse(IDC_MP3_EXPORT_BIT_RATE, 0);
        user.Press(IDC_EXPORT_OK);
    });
    ASSERT_EQ(doc->WriteMP3(), RESULT_OK);
    EXPECT_EQ(first.entries, kFullRateList);
    EXPECT_EQ(first.selected, "128");
    EXPECT_EQ(doc->mp3Dialog.Settings().bitRate, 320);
    // The choice is kept as a number and as the text of its entry.
    EXPECT_EQ(doc->mp3Dialog.bitRateText, "320");

    script.Then([&](DialogDriver& user) {
        second = ListOf(user, IDC_MP3_EXPORT_BIT_RATE);
        user.Press(IDC_EXPORT_CANCEL);
    });
    EXPECT_EQ(doc->WriteMP3(), RESULT_CANCELLED);
    EXPECT_EQ(second.selected, "320");

    // The same settings for audio at 22050 Hz: 320 is not offered there.
    doc->sampleRate = 22050;
    // This opening starts with 320 remembered, since the cancelled one before it changed nothing.
    script.Then([&](DialogDriver& user) {
        third = ListOf(user, IDC_MP3_EXPORT_BIT_RATE);
        user.Press(IDC_EXPORT_CANCEL);
    });
    EXPECT_EQ(doc->WriteMP3(), RESULT_CANCELLED);
    EXPECT_EQ(third.entries, kHalfRateList);
    // 320 is not in kHalfRateList, so the selection falls back to 128, the same rate a first
    // opening offers.
    EXPECT_EQ(third.selected, "128");
    // The flag tells of the last opening only: the first ended with OK, but the cancel since then
    // has cleared it.
    EXPECT_EQ(doc->mp3Dialog.IsOK(), 0);
}

// The tag fields show the ID3 list, the v1 text first; what the user types
// is cut to 126 characters; the genre written is the list's, whatever its
// form, and reaches the file's ID3v1 block.
TEST_F(ExportDialogsTest, Mp3FieldsShowTheTagsAndTheFileGetsTheirGenre)
{
    // The three genre inputs are tried in order: the v1 number, the v2 number, the v2 name. "-1"
    // or an empty name means not given. A known name is turned into its number, so "Rock" gives
    // 17; an unknown one is still shown but has only -1 as its number.
    const struct {
        const char* v1Genre;
        const char* v2Number;
        const char* v2Name;
        const char* shown;
        int number;
    } cases[] = {
        {"17", "-1", "", "Rock", 17},
        {"-1", "-1", "Rock", "Rock", 17},
        {"-1", "8", "", "Jazz", 8},
        {"-1", "-1", "Whatever", "Whatever", -1},
        {"-1", "-1", "", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // The rows share one file name, so the write has to be asserted before the file is read,
        // or the bytes could be those of the row before.
        Tone(44100, 1, "tags.mp3");
        CKeyValueList& id3 = doc->mp3InfoDialog.tags.list;
        // An empty v1 title lets the v2 title through, while the artist has both and shows the v1
        // text although the v2 one is longer.
        id3.Set("V1Title", "");
        id3.Set("V2Title", "Only in v2");
        id3.Set("V1Artist", "Short");
        id3.Set("V2Artist", "The longer name");
        id3.Set("V1Genre", c.v1Genre);
        id3.Set("V2GenreNumber", c.v2Number);
        id3.Set("V2SpecificGenre", c.v2Name);
        std::string title, artist, genre;
        script.Then([&](DialogDriver& user) {
            title = user.Text(IDC_MP3_EXPORT_TITLE);
            artist = user.Text(IDC_MP3_EXPORT_ARTIST);
            genre = user.Text(IDC_MP3_EXPORT_GENRE);
            // Four characters over the limit, so the album must come back as 126.
            user.SetText(IDC_MP3_EXPORT_ALBUM, std::string(130, 'a'));
            user.Press(IDC_EXPORT_OK);
        });
        ASSERT_EQ(doc->WriteMP3(), RESULT_OK);
        EXPECT_EQ(title, "Only in v2");
        EXPECT_EQ(artist, "Short");
        EXPECT_EQ(genre, c.shown);
        const platform::Mp3Settings settings = doc->mp3Dialog.Settings();
        EXPECT_EQ(settings.album, std::string(126, 'a'));
        EXPECT_EQ(settings.genre, c.number);
        const Bytes file = ReadBytes(target);
        // Must come before the subtractions below: they are unsigned and would wrap around for a
        // file shorter than 128 bytes.
        ASSERT_GT(file.size(), 128u);
        // An ID3v1 block is the last 128 bytes of the file and begins with "TAG". The end of the
        // slice is exclusive, so 128 to 125 bytes before the end are three bytes.
        EXPECT_EQ(Slice(file, file.size() - 128, file.size() - 125), (Bytes{'T', 'A', 'G'}));
        // The genre is the last byte of the block. A genre of -1 is written as 0xFF, the value for
        // none; Rock ends the file with 17.
        EXPECT_EQ(file.back(), c.number < 0 ? 0xFF : c.number);
    }
}

// The first opening shows the defaults and accepts a choice; the second is only there to see which
// entry is selected.
TEST_F(ExportDialogsTest, WmaQualityStartsAtCdQualityAndKeepsTheChoice)
{
    Tone(44100, 2, "a.wma");
    doc->wmaInfoDialog.wmaList.Add("Title", "From the list");
    ListShown first, again;
    std::string title;
    script.Then([&](DialogDriver& user) {
        first = ListOf(user, IDC_WMA_EXPORT_QUALITY);
        title = user.Text(IDC_WMA_EXPORT_TITLE);
        // Counted from 0, entry 4 is "32 Kbps - Below CD Quality"; the preselected one is entry 2.
        user.PickWithMouse(IDC_WMA_EXPORT_QUALITY, 4);
        user.SetText(IDC_WMA_EXPORT_ARTIST, "Typed artist");
        user.Press(IDC_EXPORT_OK);
    });
    ASSERT_EQ(doc->WriteWMA(), RESULT_OK);
    EXPECT_EQ(first.entries, (std::vector<std::string>{"128 Kbps - Above CD Quality", "96 Kbps - Above CD Quality",
                                                       "64 Kbps - CD Quality", "48 Kbps - Near CD Quality",
                                                       "32 Kbps - Below CD Quality", "28.8 Kbps - FM Radio Quality"}));
    EXPECT_EQ(first.selected, "64 Kbps - CD Quality");
    EXPECT_EQ(title, "From the list");
    // The settings hold the index and not the text, so the order of the entries above is part of
    // what is checked.
    EXPECT_EQ(doc->wmaDialog.Settings().qualityIndex, 4);
    EXPECT_EQ(doc->wmaDialog.Settings().artist, "Typed artist");

    script.Then([&](DialogDriver& user) {
        again = ListOf(user, IDC_WMA_EXPORT_QUALITY);
        user.CloseBox();
    });
    EXPECT_EQ(doc->WriteWMA(), RESULT_CANCELLED);
    EXPECT_EQ(again.selected, "32 Kbps - Below CD Quality");
}

// Every way out but OK clears the flag, and nothing is written; the flag
// starts set in all three, the Ogg one included.
TEST_F(ExportDialogsTest, CancelEscapeAndTheCloseBoxWriteNothing)
{
    // The three dialogs are separate members of the document, so each row brings a function that
    // reads the flag from its own dialog, and a member pointer to the write call that opens it.
    const struct {
        const char* name;
        OperationResult (CEditorDoc::*write)();
        std::function<int(CEditorDoc&)> flag;
    } formats[] = {
        {"x.mp3", &CEditorDoc::WriteMP3, [](CEditorDoc& d) { return d.mp3Dialog.IsOK(); }},
        {"x.wma", &CEditorDoc::WriteWMA, [](CEditorDoc& d) { return d.wmaDialog.IsOK(); }},
        {"x.ogg", &CEditorDoc::WriteOGG, [](CEditorDoc& d) { return d.oggEncode.IsOK(); }},
    };
    const std::function<void(DialogDriver&)> ways[] = {
        [](DialogDriver& user) { user.Press(IDC_EXPORT_CANCEL); },
        [](DialogDriver& user) { user.PressEscape(); },
        [](DialogDriver& user) { user.CloseBox(); },
    };
    for (const auto& format : formats) {
        for (const auto& way : ways) {
            SCOPED_TRACE(format.name);
            Tone(44100, 2, format.name);
            // The round before left a cleared flag, so this holds only because Tone starts a new
            // document with the flag set again.
            EXPECT_EQ(format.flag(*doc), 1);
            script.Then(way);
            // The outer parentheses are needed, because a call binds tighter than the member
            // pointer operator.
            EXPECT_EQ(((*doc).*format.write)(), RESULT_CANCELLED);
            EXPECT_EQ(format.flag(*doc), 0);
            EXPECT_FALSE(Written());
        }
    }
    // All nine steps were used, so each write did open its dialog and did not just return
    // RESULT_CANCELLED.
    EXPECT_EQ(script.Pending(), 0u);
}

// The Ogg fields show the Vorbis list, read-only, and show it again after
// the tag editor; the file gets the list's comments.
TEST_F(ExportDialogsTest, OggShowsAndWritesTheVorbisComments)
{
    Tone(44100, 2, "c.ogg");
    CKeyValueList& vorbis = doc->oggInfoDialog.oggList;
    vorbis.Set("TITLE", "Dawn");
    // None of the fields checked below is for this key, so it can be seen only in the written
    // file.
    vorbis.Add("PERFORMER", "Free key");
    ListShown rates;
    std::string before, after;
    script.Then([&](DialogDriver& user) {
        rates = ListOf(user, IDC_OGG_EXPORT_BIT_RATE);
        before = user.Text(IDC_OGG_EXPORT_TITLE);
        // As the tag editor leaves the list after its Update; the editor
        // itself, cancelled here, keeps what is committed.
        vorbis.Set("TITLE", "Dusk");
        vorbis.Commit();
        // The title is read again after this press, since Update is what makes the dialog take its
        // fields from the list once more.
        user.Press(IDC_OGG_EXPORT_UPDATE);
        after = user.Text(IDC_OGG_EXPORT_TITLE);
        user.Press(IDC_EXPORT_OK);
    });
    ASSERT_EQ(doc->WriteOGG(), RESULT_OK);
    // The first ten entries of the full MP3 list; nothing below 64 is offered.
    EXPECT_EQ(rates.entries, Texts({320, 256, 224, 192, 160, 128, 112, 96, 80, 64}));
    EXPECT_EQ(rates.selected, "128");
    EXPECT_EQ(before, "Dawn");
    // Typing there would change nothing the encoder gets.
    for (const int id : {IDC_OGG_EXPORT_TITLE, IDC_OGG_EXPORT_ARTIST, IDC_OGG_EXPORT_ALBUM, IDC_OGG_EXPORT_TRACK,
                         IDC_OGG_EXPORT_DATE, IDC_OGG_EXPORT_GENRE, IDC_OGG_EXPORT_COMMENT})
        EXPECT_TRUE(LoadDialogResource(IDD_OGG_EXPORT).Find(id)->style & platform::CsReadOnly) << id;
    EXPECT_EQ(after, "Dusk");

    // The comments are read back from the written file, so the check does not lean on the list
    // that was the input.
    SilentComments read;
    ASSERT_EQ(platform::OggVorbisDecoder(read).Decode(target, folder + "/decoded").status,
              platform::OggVorbisStatus::Ok);
    // The order counts in this comparison: PERFORMER comes first although TITLE was set before it.
    EXPECT_EQ(read.comments, (std::vector<std::string>{"PERFORMER=Free key", "TITLE=Dusk"}));
}

// The encoders have no bit rate of their own for every format: libvorbisenc
// none of the listed ones for mono audio at 8000 Hz, LAME nothing above 64
// kbit/s at 8000 Hz (it would quietly write 64 instead of the 128 offered
// first). The choice is refused in the dialog, before a file exists, and
// the dialog stays open for another.
TEST_F(ExportDialogsTest, ABitRateTheEncoderRefusesIsSaidBeforeAnythingIsWritten)
{
    // Entries are indexes into the list of that case. For mid.ogg entry 5 of 320, 256, 224, 192,
    // 160, 128 is 128; for low.mp3 entry 6 is 64, as in kHalfRateList. `taken` is the rate
    // expected after the second choice and is not looked at when there is none.
    const struct {
        const char* name;
        int rate;
        int channels;
        int listId;
        int refusedEntry; // -1: the preselection
        const char* refusal;
        int takenEntry; // -1: none, Cancel instead
        int taken;
    } cases[] = {
        {"low.ogg", 8000, 1, IDC_OGG_EXPORT_BIT_RATE, 0,
         "Sorry, the OGG encoder cannot make 320 Kbps from mono audio at 8000 Hz.  It takes none of the listed bit "
         "rates at this frequency: convert the audio first with \"Tools->Change Audio Quality\".",
         -1, 0},
        {"mid.ogg", 22050, 2, IDC_OGG_EXPORT_BIT_RATE, 0,
         "Sorry, the OGG encoder cannot make 320 Kbps from stereo audio at 22050 Hz.  Please choose one of: 160, 128, "
         "112, 96, 80, 64 Kbps.",
         5, 128},
        {"low.mp3", 8000, 1, IDC_MP3_EXPORT_BIT_RATE, -1,
         "Sorry, the MP3 encoder cannot make 128 Kbps from mono audio at 8000 Hz.  Please choose one of: 64, 56, 48, "
         "40, 32, 24, 16, 8 Kbps.",
         6, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tone(c.rate, c.channels, c.name);
        // The messages are compared as a whole list below, so one left from the round before would
        // fail this one.
        boxes.Clear();
        bool stayedOpen = false;
        script.Then([&](DialogDriver& user) {
            // With -1 nothing is selected by the step, as when a user opens the dialog and presses
            // OK at once.
            if (c.refusedEntry >= 0)
                EXPECT_TRUE(user.Select(c.listId, c.refusedEntry));
            user.Press(IDC_EXPORT_OK);
            // Has to be read here, between the two presses: after the step the dialog is gone in
            // either case.
            stayedOpen = user.Dialog().IsWindowVisible();
            // No listed rate would be taken in this case, so Cancel is the way out.
            if (c.takenEntry < 0) {
                user.Press(IDC_EXPORT_CANCEL);
                return;
            }
            EXPECT_TRUE(user.Select(c.listId, c.takenEntry));
            user.Press(IDC_EXPORT_OK);
        });
        const bool mp3 = std::string(c.name).find(".mp3") != std::string::npos;
        const int result = mp3 ? doc->WriteMP3() : doc->WriteOGG();
        EXPECT_TRUE(stayedOpen);
        // Exactly one message: the refused choice brings it, and the accepted one adds none.
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.refusal});
        EXPECT_EQ(result, c.takenEntry < 0 ? RESULT_CANCELLED : RESULT_OK);
        // A refusal followed by Cancel leaves no file; only the case with an accepted second
        // choice has one.
        EXPECT_EQ(Written(), c.takenEntry >= 0);
        if (c.takenEntry >= 0)
            EXPECT_EQ(mp3 ? doc->mp3Dialog.bitRate : doc->oggEncode.bitRate, c.taken);
    }
}
