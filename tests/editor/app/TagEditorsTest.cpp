// The three tag editors as the user meets them: Edit Tag Info on an
// imported file, fields typed into, buttons clicked, and the file on disk
// read back afterwards.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "AudioFixtures.h"
#include "FileTags.h"
#include "Generic.h"
#include "ImportFixture.h"
#include "OggCommentUpdate.h"
#include "Resource.h"
#include "TagResource.h"
#include "ToneSignal.h"
#include "WMAInfoDialog.h"
#include "outside-libs/WmaAttributes.h"
#include "platform/FileFaults.h"
#include "platform/OggVorbisDecoder.h"
#include "platform/OutsideLibrary.h"
#include "platform/testing/MenuDriver.h"
#include "platform/testing/ModalScript.h"

using platform::testing::ChooseMenuCommand;
using platform::testing::DialogDriver;
using platform::testing::ModalScript;
using Bytes = std::vector<uint8_t>;

namespace {

// One rate serves the tone and every encoder call in these tests, so the encoded audio plays at
// the rate the samples were made for.
constexpr int kRate = 44100;

// The first argument is 44100 / 4 = 11025, a quarter of a second at this rate. Short audio keeps
// the many encodes and whole-file comparisons quick.
std::vector<int16_t> Tone()
{
    return ToneSignal::Make(kRate / 4, 2, kRate, 8000);
}

// Copies by the string's length, not up to a zero byte, so embedded zeros survive and no
// terminator is added. Private() relies on this.
Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Takes the left side by value, so the chains in TaggedMp3 append to a temporary and never change
// an operand.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Builds one ID3v2.3 frame: the four-character id, a big-endian size, two flag bytes and the data.
// The size leaves out the ten header bytes: a zero byte plus "Low Tide" is 9 bytes of data, so the
// size field reads 0, 0, 0, 9 and the frame takes 19 bytes.
Bytes Frame3(const std::string& id, const Bytes& data)
{
    Bytes frame = Text(id);
    // Highest byte first. Version 2.3 uses all eight bits of each frame size byte, unlike the tag
    // header's size in TaggedMp3, which uses seven.
    for (int shift = 24; shift >= 0; shift -= 8)
        frame.push_back(uint8_t(data.size() >> shift));
    frame.insert(frame.end(), {0, 0});
    frame.insert(frame.end(), data.begin(), data.end());
    return frame;
}

bool Contains(const Bytes& haystack, const Bytes& needle)
{
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

// Keeps the comments of a decode and ignores its other events. StreamComments replaces the vector,
// so the reader holds what the last call delivered.
class CommentReader : public platform::OggVorbisListener {
public:
    void SourceOpened(uint64_t) override {}
    bool BytesRead(uint64_t) override { return true; }
    void StreamComments(const std::vector<std::string>& texts) override { comments = texts; }
    std::vector<std::string> comments;
};

// Checks the status with EXPECT rather than ASSERT, because a fatal gtest assertion can't be used
// in a function that returns a value. After a failed read the caller still gets whatever the
// reader holds.
std::vector<std::string> CommentsOf(const std::string& path)
{
    CommentReader reader;
    platform::OggVorbisDecoder decoder(reader);
    EXPECT_EQ(decoder.ReadComments(path).status, platform::OggVorbisStatus::Ok);
    return reader.comments;
}

// The lines a command prints.
std::vector<std::string> Output(const std::string& command)
{
    // Stays empty if the pipe can't be opened, so a caller's comparison fails on missing lines
    // rather than on a null pipe.
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    // fgets takes at most 4095 characters at a time, so a longer line comes back as several
    // entries. Only the piece that ends in a newline has one removed.
    char line[4096];
    while (pipe && std::fgets(line, sizeof line, pipe)) {
        std::string text = line;
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        lines.push_back(text);
    }
    if (pipe)
        pclose(pipe);
    return lines;
}

// Looks only in /usr/bin, because the commands built here call the tools by that full path and not
// through PATH.
bool Installed(const char* tool)
{
    return std::filesystem::exists(std::string("/usr/bin/") + tool);
}

// What vorbiscomment lists, when it is installed; else what the layer reads.
std::vector<std::string> ListedByVorbisComment(const std::string& path)
{
    // The single quotes keep a path with spaces together as one shell argument.
    return Installed("vorbiscomment") ? Output("/usr/bin/vorbiscomment -l '" + path + "'") : CommentsOf(path);
}

// Reads one attribute through the library itself, not through the editor's list, so a test sees
// what is really in the file. Without the export it returns a marker text that matches no expected
// value and so shows up in the failure.
std::string Attribute(const std::string& path, const char* name)
{
    platform::OutsideLibrary library("Gristlet.dll");
    const auto get = library.ExportAs<WMAGetAttributeFunction>("WMAGetAttribute");
    if (!get)
        return "<no Gristlet>";
    // Zero-filled, so that a call that writes nothing yields an empty string instead of stray
    // memory.
    std::vector<char> value(WMA_ATTRIBUTE_BUFFER, 0);
    get(path.c_str(), 0, name, value.data());
    return value.data();
}

// Returns void so that the ASSERT macros can be used. A fatal failure leaves only this function,
// and the calling test runs on to its own checks.
void SetAttribute(const std::string& path, const char* name, const char* value)
{
    platform::OutsideLibrary library("Gristlet.dll");
    const auto set = library.ExportAs<WMASetAttributeFunction>("WMASetAttribute");
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set(path.c_str(), 0, name, value, 1), WMA_ATTRIBUTE_OK);
}

// Shared steps of the editor tests. ImportOne writes a file, imports it and remembers its path; a
// test then queues its ModalScript steps and calls EditTagInfo, which runs the dialogs against
// them. The steps must be queued before that call, as the results are checked straight after it.
class TagEditorsTest : public ImportFixture {
protected:
    CEditorDoc* ImportOne(const std::string& name, const Bytes& bytes)
    {
        // The count before the import is also the index of the document the import adds. This lets
        // a test import several files in turn, as the refused Ogg cases do.
        const int before = DocumentCount();
        path = Write(name, bytes);
        EXPECT_EQ(Import(path), 1);
        EXPECT_EQ(DocumentCount(), before + 1);
        // Drops what the import itself may have shown, so that later box counts and texts belong
        // to the editor alone.
        boxes.Clear();
        // Null unless exactly one document was added. Each test asserts on the result before using
        // it.
        return DocumentCount() == before + 1 ? Document(before) : nullptr;
    }
    // Edit Tag Info from the menu, with the script's steps.
    void EditTagInfo() { ASSERT_TRUE(ChooseMenuCommand(*app->GetMainWnd(), ID_EDIT_TAG_INFO)); }
    // Bare file names in the run's temporary folder, so that a test can look for a leftover work
    // file by its prefix.
    std::vector<std::string> RunFolderNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(app->runTempFolder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Full path of the file ImportOne wrote last. A test that calls Import directly doesn't set
    // it.
    std::string path;
};

// The explicit count of 10 (5 + 1 + 4) is needed because of the zero in the middle. Without it the
// string would stop at "owner" and the frame would lose its data.
Bytes Private()
{
    return Text(std::string("owner\0data", 10));
}

// An MP3 file with both tags and a frame the editor does not show.
Bytes TaggedMp3(Bytes* audio)
{
    // The private frame sits between two frames the editor does show, so a rewrite has to carry it
    // over from the middle of the tag. Bytes{0} is a vector of one zero byte, the text encoding
    // mark that opens an ID3v2 text frame, not an empty vector.
    const Bytes frames = Frame3("TIT2", Bytes{0} + Text("Low Tide")) + Frame3("PRIV", Private()) +
                         Frame3("TCON", Bytes{0} + Text("(17)Rock"));
    // The tag size is stored seven bits to a byte and leaves out this ten-byte header. The frames
    // take 19 + 20 + 19 = 58 bytes, so the last two bytes are 0 and 58. Two bytes of seven bits
    // reach 16383, so larger frames would need the upper two as well.
    Bytes file = {'I', 'D', '3', 3, 0, 0, 0, 0, uint8_t(frames.size() >> 7), uint8_t(frames.size() & 0x7F)};
    file.insert(file.end(), frames.begin(), frames.end());
    *audio = EncodeMp3(Tone(), 2, kRate);
    file.insert(file.end(), audio->begin(), audio->end());
    // An ID3v1 tag is exactly the last 128 bytes of the file. The 14 copied bytes are "TAG" and
    // the 11 letters of the title; the other fields stay zero and read as empty.
    Bytes block(128, 0);
    std::memcpy(block.data(), "TAGShort title", 14);
    // The last byte is the genre number. 17 is Rock, the same genre as "(17)Rock" in the ID3v2
    // frame, while the two titles differ so that a test can tell which tag a field came from.
    block[127] = 17;
    file.insert(file.end(), block.begin(), block.end());
    return file;
}

// Opens the editor twice on one file, first to cancel and then to update. The second step starts
// by checking that the first left nothing behind, then the rewritten bytes, the tags read back and
// the lists of the other two editors are compared with what was typed.
TEST_F(TagEditorsTest, Mp3EditorFromTheMenuRewritesTheFileWithWhatTheUserTyped)
{
    Bytes audio;
    CEditorDoc* doc = ImportOne("tagged.mp3", TaggedMp3(&audio));
    ASSERT_NE(doc, nullptr);
    // Taken after the import, so it also serves as the reference for the cancelled round.
    const Bytes before = ReadBytes(path);

    ModalScript script;
    // Cancel first: nothing the user did stays.
    script.Then([](DialogDriver& user) {
        EXPECT_EQ(user.Dialog().GetWindowText(), "MP3 Information");
        EXPECT_EQ(user.Text(IDC_MP3TAG_V2_TITLE), "Low Tide");
        EXPECT_EQ(user.Text(IDC_MP3TAG_V1_TITLE), "Short title");
        EXPECT_EQ(user.Text(IDC_MP3TAG_V2_GENRE), "Rock");
        EXPECT_TRUE(user.IsChecked(IDC_MP3TAG_INCLUDE_V1));
        user.SetText(IDC_MP3TAG_V2_TITLE, "Gone");
        // Unticking an include box only disables that tag's fields. The next round expects it
        // ticked again, so the change must not outlive Cancel.
        user.Check(IDC_MP3TAG_INCLUDE_V2, false);
        EXPECT_FALSE(user.IsEnabled(IDC_MP3TAG_V2_TITLE));
        user.Press(IDC_MP3TAG_CANCEL);
    });
    script.Then([](DialogDriver& user) {
        EXPECT_TRUE(user.IsChecked(IDC_MP3TAG_INCLUDE_V2)) << "Cancel brings the include box back";
        EXPECT_EQ(user.Text(IDC_MP3TAG_V2_TITLE), "Low Tide");
        // The genre list names the specific genre; typing a name picks it.
        EXPECT_TRUE(user.Select(IDC_MP3TAG_V2_GENRE, 8));
        // Entry 8 of the list is Jazz, which is also its ID3v1 number. Typing a name works the
        // other way round and moves the list to the matching entry.
        EXPECT_EQ(user.Text(IDC_MP3TAG_SPECIFIC_GENRE), "Jazz");
        user.SetText(IDC_MP3TAG_SPECIFIC_GENRE, "Techno");
        EXPECT_EQ(user.Text(IDC_MP3TAG_V2_GENRE), "Techno");
        user.SetText(IDC_MP3TAG_V2_TITLE, "High Tide");
        user.SetText(IDC_MP3TAG_COMPOSER, "Someone");
        user.Press(IDC_MP3TAG_COPY_V2_TO_V1);
        EXPECT_EQ(user.Text(IDC_MP3TAG_V1_TITLE), "High Tide");
        EXPECT_EQ(user.Text(IDC_MP3TAG_V1_GENRE), "Techno");
        // The copy into the ID3v1 fields is followed by leaving that tag out, so the copied values
        // show in the dialog but no block reaches the file.
        user.Check(IDC_MP3TAG_INCLUDE_V1, false);
        EXPECT_FALSE(user.IsEnabled(IDC_MP3TAG_V1_TITLE));
        // Copying from ID3v1 to ID3v2 stays possible although the ID3v1 fields are disabled, since
        // the target tag is still included.
        EXPECT_TRUE(user.IsEnabled(IDC_MP3TAG_COPY_V1_TO_V2));
        user.Press(IDC_MP3TAG_UPDATE);
    });
    EditTagInfo();
    EXPECT_EQ(ReadBytes(path), before) << "Cancel leaves the file alone";
    EXPECT_STREQ(doc->mp3InfoDialog.tags.list.Find("V2Title"), "Low Tide");
    EditTagInfo();
    EXPECT_EQ(script.Shown(), (std::vector<int>{IDD_MP3_INFO, IDD_MP3_INFO}));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});

    const Bytes after = ReadBytes(path);
    // Guards the header comparison below, which would read past the end of a shorter file.
    ASSERT_GE(after.size(), 10u);
    EXPECT_EQ(Bytes(after.begin(), after.begin() + 4), (Bytes{'I', 'D', '3', 3}));
    EXPECT_TRUE(Contains(after, Frame3("PRIV", Private()))) << "a frame the editor does not know stays";
    EXPECT_FALSE(Contains(Bytes(after.end() - 128, after.end()), Text("TAG"))) << "no ID3v1 block any more";
    // With the ID3v1 block gone the audio must be the last thing in the file, so it is compared
    // backwards from the end. The start can't be used, as the new tag in front has another length.
    EXPECT_TRUE(std::equal(audio.begin(), audio.end(), after.end() - audio.size())) << "the audio is unchanged";
    const auto tags = ReadFileTags(path);
    // Tests count first, because at() throws on a missing key; a missing title then fails as an
    // empty string.
    EXPECT_EQ(tags.count("title") ? tags.at("title") : "", "High Tide");
    EXPECT_EQ(tags.count("composer") ? tags.at("composer") : "", "Someone");
    EXPECT_TRUE(Contains(after, Frame3("TCON", Bytes{0} + Text("(18)Techno"))));
    // The other lists follow.
    EXPECT_STREQ(doc->oggInfoDialog.oggList.Find("TITLE"), "High Tide");
    EXPECT_STREQ(doc->wmaInfoDialog.wmaList.Find("Title"), "High Tide");
    EXPECT_STREQ(doc->wmaInfoDialog.wmaList.Find("WM/Composer"), "Someone");
}

// The title is changed and the write then fails with a full disk. The file, this editor's list and
// the other lists must all keep their old values, so the lists may only change once the file is
// written.
TEST_F(TagEditorsTest, AFailedMp3RewriteSaysSoAndKeepsTheDialogOpen)
{
    Bytes audio;
    CEditorDoc* doc = ImportOne("tagged.mp3", TaggedMp3(&audio));
    ASSERT_NE(doc, nullptr);
    const Bytes before = ReadBytes(path);
    ModalScript script;
    bool stayedOpen = false;
    script.Then([&](DialogDriver& user) {
        user.SetText(IDC_MP3TAG_V2_TITLE, "High Tide");
        // The fault is set up just before Update and cleared right after it, so that Cancel and
        // the later reads of the file run without it.
        platform::InjectFileFault(platform::FileOp::Write, "tagged", ENOSPC, 1000);
        user.Press(IDC_MP3TAG_UPDATE);
        platform::ClearFileFaults();
        // Has to be read inside the step, between Update and Cancel. Once the script has pressed
        // Cancel the dialog has ended in either case.
        stayedOpen = !user.Dialog().HasEnded();
        user.Press(IDC_MP3TAG_CANCEL);
    });
    EditTagInfo();
    EXPECT_TRUE(stayedOpen);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_NE(boxes.Texts()[0].find("tagged.mp3"), std::string::npos) << boxes.Texts()[0];
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_STREQ(doc->mp3InfoDialog.tags.list.Find("V2Title"), "Low Tide");
    EXPECT_STREQ(doc->oggInfoDialog.oggList.Find("TITLE"), "Low Tide") << "other lists untouched";
}

// Runs five dialogs from two menu commands. Steps are used up in the order in which dialogs open,
// so the step of a nested name dialog is queued after the editor step whose button opens it, and
// runs while that Press is still under way.
TEST_F(TagEditorsTest, OggEditorAddsEditsAndDeletesCommentsAndRewritesTheFile)
{
    // Each entry is a case of its own: a repeated key, a value with an equals sign in it, and a
    // key that differs from another only in case.
    const std::vector<std::string> read = {"TITLE=Low Tide", "ARTIST=One", "ARTIST=Two", "NOTE=a=b", "title=lower"};
    CEditorDoc* doc = ImportOne("tide.ogg", EncodeOggVorbis(Tone(), 2, kRate, read));
    ASSERT_NE(doc, nullptr);
    const Bytes before = ReadBytes(path);
    // A reference to the document's own list, so the checks after each round see what the dialog
    // left there.
    CKeyValueList& list = doc->oggInfoDialog.oggList;
    EXPECT_STREQ(list.Find("title"), "lower") << "a lower-case key is a key of its own";

    ModalScript script;
    // Add, Del, then Cancel: the list is as it was.
    script.Then([](DialogDriver& user) {
        EXPECT_EQ(user.Dialog().GetWindowText(), "OGG Information");
        EXPECT_EQ(user.Text(IDC_OGGTAG_TITLE), "Low Tide");
        EXPECT_EQ(user.Text(IDC_OGGTAG_KEYS), "NOTE");
        // The list drops the equals sign inside the value, so "a=b" shows as "ab".
        EXPECT_EQ(user.Text(IDC_OGGTAG_VALUE), "ab");
        user.Press(IDC_OGGTAG_ADD);
        // By now the name dialog has come and gone, and the new key is the selected one. Deleting
        // it moves the selection back to NOTE.
        EXPECT_EQ(user.Text(IDC_OGGTAG_KEYS), "MOOD");
        user.Press(IDC_OGGTAG_DEL);
        EXPECT_EQ(user.Text(IDC_OGGTAG_KEYS), "NOTE");
        user.Press(IDC_OGGTAG_CANCEL);
    });
    script.Then([](DialogDriver& name) {
        EXPECT_EQ(name.Dialog().GetWindowText(), "Tag Info");
        EXPECT_TRUE(name.IsEnabled(IDC_TAG_NAME));
        name.SetText(IDC_TAG_NAME, "MOOD");
        name.SetText(IDC_TAG_VALUE, "calm");
        name.Press(platform::IDOK);
    });
    // Then the same edits and Update.
    script.Then([](DialogDriver& user) {
        user.SetText(IDC_OGGTAG_TITLE, "High Tide");
        user.Press(IDC_OGGTAG_ADD);
        // The keys stand in byte order with capitals first: MOOD, NOTE, title. Index 2 is
        // therefore the lower-case key; once it is deleted, index 1 is still NOTE.
        EXPECT_TRUE(user.Select(IDC_OGGTAG_KEYS, 2));
        EXPECT_EQ(user.Text(IDC_OGGTAG_KEYS), "title");
        user.Press(IDC_OGGTAG_DEL);
        EXPECT_TRUE(user.Select(IDC_OGGTAG_KEYS, 1));
        user.Press(IDC_OGGTAG_EDIT);
        EXPECT_EQ(user.Text(IDC_OGGTAG_VALUE), "a-b");
        user.Press(IDC_OGGTAG_UPDATE);
    });
    script.Then([](DialogDriver& name) {
        name.SetText(IDC_TAG_NAME, "MOOD");
        name.SetText(IDC_TAG_VALUE, "calm");
        name.Press(platform::IDOK);
    });
    script.Then([](DialogDriver& edit) {
        EXPECT_FALSE(edit.IsEnabled(IDC_TAG_NAME)) << "an existing tag keeps its name";
        EXPECT_EQ(edit.Text(IDC_TAG_NAME), "NOTE");
        edit.SetText(IDC_TAG_VALUE, "a-b");
        edit.Press(platform::IDOK);
    });
    EditTagInfo();
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(list.Find("MOOD"), nullptr);
    EXPECT_STREQ(list.Find("NOTE"), "ab");
    EditTagInfo();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    // All five steps were used, so each expected dialog did open.
    EXPECT_EQ(script.Pending(), 0u);

    // The user's changes, and what the user did not touch as the file had it.
    EXPECT_EQ(CommentsOf(path),
              (std::vector<std::string>{"ARTIST=One", "ARTIST=Two", "MOOD=calm", "NOTE=a-b", "TITLE=High Tide"}));
    EXPECT_EQ(ListedByVorbisComment(path), CommentsOf(path));
    // Deleting the lower-case key leaves TITLE in place, which the comments read from the file
    // confirm.
    EXPECT_EQ(list.Find("title"), nullptr);
    EXPECT_STREQ(doc->mp3InfoDialog.tags.list.Find("V2Title"), "High Tide");
    // rfind with position 0 matches only at the start of the name, so 0 means the prefix is there.
    // No work file of the rewrite may be left in the folder.
    for (const std::string& name : RunFolderNames())
        EXPECT_NE(name.rfind("ogg_update_comment_", 0), 0u) << name;
}

// A value far past what the list holds is shown cut and goes back whole.
TEST_F(TagEditorsTest, AHugeCommentGoesBackWhole)
{
    // Put in by a rewrite: libvorbis's own header writer takes minutes over megabytes.
    const std::string source = Write("source.ogg", EncodeOggVorbis(Tone(), 2, kRate));
    // 2 << 20 is 2097152 characters, about two thousand times the 1023 that the list keeps.
    const std::string lyrics(2 << 20, 'l');
    // The empty file gives the rewrite an existing place to work in. The result ends up in the
    // source file, which is what gets imported below.
    const std::string temp = Write("rewrite.tmp", {});
    std::string message;
    ASSERT_EQ(OggCommentUpdate::Rewrite(source.c_str(), temp.c_str(), {{"LYRICS", lyrics}, {"TITLE", "Low Tide"}},
                                        &message),
              RESULT_OK)
        << message;
    CEditorDoc* doc = ImportOne("long.ogg", ReadBytes(source));
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(std::strlen(doc->oggInfoDialog.oggList.Find("LYRICS")), 1023u);
    ModalScript script;
    script.Then([](DialogDriver& user) {
        user.SetText(IDC_OGGTAG_TITLE, "High Tide");
        user.Press(IDC_OGGTAG_UPDATE);
    });
    EditTagInfo();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    // Only the title was typed. The long value must come from the file and not from the list, or
    // it would return with 1023 characters.
    EXPECT_EQ(CommentsOf(path), (std::vector<std::string>{"LYRICS=" + lyrics, "TITLE=High Tide"}));
}

// Tags another program wrote read back right, and after Update that
// program sees the new values beside the frames it wrote.
TEST_F(TagEditorsTest, Id3v2TagsReadBackAndSeeTheUpdate)
{
    if (!Installed("id3v2"))
        GTEST_SKIP() << "id3v2 is not installed";
    const std::string source = Write("source.mp3", EncodeMp3(Tone(), 2, kRate));
    ASSERT_EQ(std::system(("/usr/bin/id3v2 -t 'Low Tide' -a 'The Band' -g 17 -y 2001 -c hello --TXXX 'Mood:grey' '" +
                           source + "' >/dev/null")
                              .c_str()),
              0);
    CEditorDoc* doc = ImportOne("id3v2.mp3", ReadBytes(source));
    ASSERT_NE(doc, nullptr);
    const CKeyValueList& list = doc->mp3InfoDialog.tags.list;
    EXPECT_STREQ(list.Find("V2Title"), "Low Tide");
    EXPECT_STREQ(list.Find("V2Artist"), "The Band");
    // The number and the name of the genre are kept under separate keys, here 17 and Rock.
    EXPECT_STREQ(list.Find("V2GenreNumber"), "17");
    EXPECT_STREQ(list.Find("V2SpecificGenre"), "Rock");
    EXPECT_STREQ(list.Find("V1Title"), "Low Tide");
    EXPECT_STREQ(list.Find("V1Comment"), "hello");
    ModalScript script;
    script.Then([](DialogDriver& user) {
        user.SetText(IDC_MP3TAG_V2_ARTIST, "Other Band");
        user.Press(IDC_MP3TAG_UPDATE);
    });
    EditTagInfo();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    const std::vector<std::string> listed = Output("/usr/bin/id3v2 -l '" + path + "'");
    // Searches for a part of a line, because the tool's lines may carry more text than the test
    // cares about.
    const auto shows = [&listed](const std::string& text) {
        return std::any_of(listed.begin(), listed.end(),
                           [&text](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(shows("TPE1 (Lead performer(s)/Soloist(s)): Other Band"));
    EXPECT_TRUE(shows("TIT2 (Title/songname/content description): Low Tide"));
    EXPECT_TRUE(shows("(Mood): grey")) << "the user text frame stays";
}

// The Ogg export opens the Ogg editor for other documents too: it stores
// the fields and writes no file.
TEST_F(TagEditorsTest, OggEditorOfAnotherFormatOnlyStoresTheFields)
{
    CEditorDoc* doc = ImportOne("tone.wav", MakeWave(2, kRate, 16, Bytes(4000, 0)));
    ASSERT_NE(doc, nullptr);
    const Bytes before = ReadBytes(path);
    ModalScript script;
    script.Then([](DialogDriver& user) {
        user.SetText(IDC_OGGTAG_TITLE, "Tone");
        user.Press(IDC_OGGTAG_UPDATE);
    });
    // Opened directly and not from the menu. The IDOK result shows that Update ended the dialog
    // even though there was no Ogg file to rewrite.
    EXPECT_EQ(doc->oggInfoDialog.DoModal(), platform::IDOK);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_STREQ(doc->oggInfoDialog.oggList.Find("TITLE"), "Tone");
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
}

// A rewrite Halvoke refuses leaves the file, the list and the other lists
// as they were, says why, and keeps the dialog open for another try.
TEST_F(TagEditorsTest, ARefusedOggRewriteIsLeftAloneWithAMessage)
{
    // A null addedName means that no tag is added in that case. The text in told must appear in
    // the message, so that each refusal is reported for its own reason.
    const struct {
        const char* what;
        bool damage;
        const char* addedName;
        const char* told;
    } cases[] = {
        {"a file that no longer validates", true, nullptr, "not an Ogg Vorbis file"},
        {"a name Vorbis comments cannot have", false, "MY=KEY", "cannot be named \"MY=KEY\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a file name of its own, and the message must contain it.
        const std::string name = std::string(c.damage ? "damaged" : "named") + " tide.ogg";
        CEditorDoc* doc = ImportOne(name, EncodeOggVorbis(Tone(), 2, kRate, {"TITLE=Low Tide"}));
        ASSERT_NE(doc, nullptr);
        Bytes before = ReadBytes(path);
        if (c.damage) {
            // The damage is done after the import, so the document is good and only the file has
            // gone bad. XOR with 0xFF flips every bit, so the byte is sure to differ. The damaged
            // bytes become the reference that the refused rewrite must leave alone.
            before.resize(before.size() / 2);
            before[40] ^= 0xFF;
            WriteBytes(path, before);
        }
        ModalScript script;
        bool stayedOpen = false;
        script.Then([&](DialogDriver& user) {
            user.SetText(IDC_OGGTAG_TITLE, "High Tide");
            if (c.addedName)
                user.Press(IDC_OGGTAG_ADD);
            user.Press(IDC_OGGTAG_UPDATE);
            stayedOpen = !user.Dialog().HasEnded();
            user.Press(IDC_OGGTAG_CANCEL);
        });
        // Queued only if Add will be pressed, as no other dialog would use this step.
        if (c.addedName) {
            script.Then([&](DialogDriver& name) {
                name.SetText(IDC_TAG_NAME, c.addedName);
                name.SetText(IDC_TAG_VALUE, "x");
                name.Press(platform::IDOK);
            });
        }
        EditTagInfo();
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(boxes.Count(), 1u);
        EXPECT_NE(boxes.Texts()[0].find(name), std::string::npos) << boxes.Texts()[0];
        EXPECT_NE(boxes.Texts()[0].find(c.told), std::string::npos) << boxes.Texts()[0];
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_STREQ(doc->oggInfoDialog.oggList.Find("TITLE"), "Low Tide");
        // Find needs a name in both cases, so "-" is looked up where nothing was added.
        EXPECT_EQ(doc->oggInfoDialog.oggList.Find(c.addedName ? c.addedName : "-"), nullptr);
        // The import left this title empty even though the Ogg file has one. Any text here would
        // mean that the refused Update had been passed on.
        EXPECT_STREQ(doc->mp3InfoDialog.tags.list.Find("V2Title"), "");
        for (const std::string& name : RunFolderNames())
            EXPECT_NE(name.rfind("ogg_update_comment_", 0), 0u) << name;
    }
}

// The MP3 editor rewrites the file of the document that holds it, also
// when another document is the current one (as when an export opens it).
TEST_F(TagEditorsTest, Mp3EditorRewritesItsOwnDocumentsFile)
{
    Bytes audio;
    const std::string first = Write("first.mp3", TaggedMp3(&audio));
    const std::string second = Write("second.mp3", TaggedMp3(&audio));
    ASSERT_EQ(Import(first), 1);
    ASSERT_EQ(Import(second), 1);
    ASSERT_EQ(DocumentCount(), 2);
    const Bytes secondBefore = ReadBytes(second);
    ModalScript script;
    script.Then([](DialogDriver& user) {
        user.SetText(IDC_MP3TAG_V2_TITLE, "First");
        user.Press(IDC_MP3TAG_UPDATE);
    });
    EXPECT_EQ(Document(0)->mp3InfoDialog.DoModal(), platform::IDOK);
    EXPECT_EQ(ReadBytes(second), secondBefore);
    const auto tags = ReadFileTags(first);
    EXPECT_EQ(tags.count("title") ? tags.at("title") : "", "First");
}

// The attributes are set through the library before the import, then one field and one further key
// are edited. The file is read back through the library and through ReadFileTags, so the list
// isn't the only witness.
TEST_F(TagEditorsTest, WmaAttributesAreReadAtImportAndWrittenByTheEditor)
{
    const std::string source = Write("source.wma", EncodeWma(Tone(), 2, kRate));
    SetAttribute(source, "Title", "Low Tide");
    SetAttribute(source, "WM/TrackNumber", "Seven");
    SetAttribute(source, "WM/Mood", "grey");
    CEditorDoc* doc = ImportOne("tide.wma", ReadBytes(source));
    ASSERT_NE(doc, nullptr);
    CKeyValueList& list = doc->wmaInfoDialog.wmaList;
    EXPECT_STREQ(list.Find("Title"), "Low Tide");
    EXPECT_STREQ(list.Find("WM/TrackNumber"), "") << "a track number of letters is dropped";
    EXPECT_STREQ(doc->mp3InfoDialog.tags.list.Find("V2Title"), "Low Tide");

    // The position of the key is looked up rather than fixed, since the list holds many others. If
    // the key were missing, the index would be one past the end and the selection checks would
    // fail.
    const std::vector<std::string> keys = list.ComboKeys("WMA");
    const int mood = int(std::find(keys.begin(), keys.end(), "WM/Mood") - keys.begin());
    ModalScript script;
    script.Then([mood](DialogDriver& user) {
        EXPECT_EQ(user.Dialog().GetWindowText(), "WMA Information");
        EXPECT_EQ(user.Text(IDC_WMATAG_TITLE), "Low Tide");
        EXPECT_FALSE(user.Exists(IDC_OGGTAG_ADD));
        EXPECT_EQ(user.Text(IDC_WMATAG_KEYS), "Copyright");
        user.SetText(IDC_WMATAG_ARTIST, "Band");
        EXPECT_TRUE(user.Select(IDC_WMATAG_KEYS, mood));
        EXPECT_EQ(user.Text(IDC_WMATAG_KEYS), "WM/Mood");
        EXPECT_EQ(user.Text(IDC_WMATAG_VALUE), "grey");
        user.Press(IDC_WMATAG_EDIT);
        EXPECT_EQ(user.Text(IDC_WMATAG_VALUE), "calm");
        user.Press(IDC_WMATAG_UPDATE);
    });
    script.Then([](DialogDriver& edit) {
        EXPECT_FALSE(edit.IsEnabled(IDC_TAG_NAME));
        edit.SetText(IDC_TAG_VALUE, "calm");
        edit.Press(platform::IDOK);
    });
    EditTagInfo();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    // The artist field is stored under the attribute name Author.
    EXPECT_EQ(Attribute(path, "Author"), "Band");
    EXPECT_EQ(Attribute(path, "WM/Mood"), "calm");
    EXPECT_EQ(Attribute(path, "Title"), "Low Tide");
    const auto tags = ReadFileTags(path);
    EXPECT_EQ(tags.count("artist") ? tags.at("artist") : "", "Band");
    EXPECT_STREQ(doc->oggInfoDialog.oggList.Find("ARTIST"), "Band");
}

// The file is replaced with bytes that are no WMA file once it has been imported, so that the
// attribute write fails. The lists must keep the empty titles from the import and the file its
// 4096 bytes.
TEST_F(TagEditorsTest, AFailedWmaWriteSaysSoAndKeepsTheDialogOpen)
{
    CEditorDoc* doc = ImportOne("tide.wma", EncodeWma(Tone(), 2, kRate));
    ASSERT_NE(doc, nullptr);
    const Bytes garbage(4096, 0x5A);
    WriteBytes(path, garbage);
    ModalScript script;
    bool stayedOpen = false;
    script.Then([&](DialogDriver& user) {
        user.SetText(IDC_WMATAG_TITLE, "High Tide");
        user.Press(IDC_WMATAG_UPDATE);
        stayedOpen = !user.Dialog().HasEnded();
        user.Press(IDC_WMATAG_CANCEL);
    });
    EditTagInfo();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Failed to write the tag info into " + path});
    EXPECT_EQ(ReadBytes(path), garbage);
    EXPECT_STREQ(doc->wmaInfoDialog.wmaList.Find("Title"), "");
    EXPECT_STREQ(doc->mp3InfoDialog.tags.list.Find("V2Title"), "") << "other lists untouched";
}

// Without the attribute library Update offers the support install as the
// import does, and the editor stays open for another try: No says nothing
// more; Yes, with no installer set up, says what failed to load and why.
TEST_F(TagEditorsTest, AMissingAttributeLibraryAtUpdateOffersTheSupportInstall)
{
    // Code asks for the library as Gristlet.dll, and the message checked below shows that this
    // name leads to Gristlet.so in the program folder.
    std::filesystem::remove(std::filesystem::path(programFolder) / "Gristlet.so");
    CEditorDoc* doc = ImportOne("tide.wma", EncodeWma(Tone(), 2, kRate));
    ASSERT_NE(doc, nullptr);
    const Bytes before = ReadBytes(path);
    ModalScript script;
    std::vector<int> shownAfterNo;
    bool stayedOpen = false;
    std::string reason;
    script.Then([&](DialogDriver& user) {
        user.SetText(IDC_WMATAG_TITLE, "High Tide");
        user.Press(IDC_WMATAG_UPDATE);
        // Taken between the two presses, to show that declining opens nothing after the install
        // question. The list at the end of the test couldn't tell which press opened what.
        shownAfterNo = script.Shown();
        user.Press(IDC_WMATAG_UPDATE);
        stayedOpen = !user.Dialog().HasEnded();
        user.Press(IDC_WMATAG_CANCEL);
    });
    script.Then([](DialogDriver& ask) { ask.Press(platform::IDCANCEL); });
    script.Then([](DialogDriver& ask) { ask.Press(IDC_WMA_INSTALL_YES); });
    script.Then([&reason](DialogDriver& notice) {
        reason = notice.Text(IDC_WMA_REDIST_REASON);
        notice.Press(platform::IDOK);
    });
    EditTagInfo();
    EXPECT_EQ(shownAfterNo, (std::vector<int>{IDD_WMA_INFO, IDD_WMA_INSTALL}));
    EXPECT_EQ(script.Shown(), (std::vector<int>{IDD_WMA_INFO, IDD_WMA_INSTALL, IDD_WMA_INSTALL, IDD_WMA_REDIST_FAIL}));
    EXPECT_TRUE(stayedOpen);
    // Only the start of the text is compared exactly. What follows comes from the system's loader,
    // so the next check looks just for its reason.
    EXPECT_EQ(reason.rfind("No installer is set up for this system.\nGristlet.dll (" + programFolder +
                               "/Gristlet.so) could not be loaded: ",
                           0),
              0u)
        << reason;
    EXPECT_NE(reason.find("No such file or directory"), std::string::npos) << reason;
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_STREQ(doc->wmaInfoDialog.wmaList.Find("Title"), "");
}

// At namespace scope because RecordWrite is passed as a plain function, which can't carry a
// capture.
std::vector<std::string> written;
// Takes the place of the library's write function: it checks the fixed arguments and records the
// name, touching no file. It returns 0, on which the list goes on to the next attribute.
int RecordWrite(const char*, int reserved, const char* name, const char*, int flags)
{
    EXPECT_EQ(reserved, 0);
    EXPECT_EQ(flags, 1);
    written.push_back(name);
    return 0;
}

TEST(WmaEditorListTest, AllEightyTwoAttributesAreWrittenInKeyOrder)
{
    CWMAInfoDialog dialog;
    // Clears the names of an earlier run, which would otherwise add up when the test is repeated
    // in one process.
    written.clear();
    EXPECT_EQ(dialog.wmaList.WriteAttributes(RecordWrite, "x.wma"), RESULT_OK);
    // Fatal on purpose, as front and back below are undefined on an empty vector.
    ASSERT_EQ(written.size(), 82u);
    EXPECT_TRUE(std::is_sorted(written.begin(), written.end()));
    EXPECT_EQ(written.front(), "Author");
    EXPECT_EQ(written.back(), "WM/Year");
}

} // namespace
