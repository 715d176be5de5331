/*
 * Runs the application's commands by id and checks what each leaves behind: the message box shown,
 * the operation asked for, the document's positions and the play session flags. The application
 * under test is replaced by one that notes operation codes instead of carrying them out, so a
 * command's checks are tested apart from the audio work behind them. The larger tests walk a
 * table: reset the document, arrange one situation, run the command, compare. Application, message
 * boxes and noted codes live for a whole test, so they must be reset between rows or one row's
 * result leaks into the next. Playback is steered through fake wave devices, a fake player and
 * direct writes to the session flags.
 */
#include <cerrno>
#include <cstdio>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "Resource.h"
#include "TagResource.h"
#include "platform/CmdTarget.h"
#include "platform/CmdUI.h"
#include "platform/FileFaults.h"
#include "platform/HookSlot.h"
#include "platform/WaveBackend.h"
#include "platform/testing/FakeWaveBackend.h"
#include "platform/testing/ModalScript.h"

namespace {

// An application that notes the operations its commands ask for instead of
// running them.
class RecordingApp : public CEditorApp {
public:
    // Reports success without touching the document, so a command carries on as if its operation
    // had worked. Whatever changes in the document during a test therefore comes from the command
    // itself. The document argument is dropped, which means a test can tell which operation was
    // asked for but not on which document.
    int PerformOperation(int opCode, CEditorDoc*) override
    {
        codes.push_back(opCode);
        return RESULT_OK;
    }
    // Operation codes in the order they were asked for. Nothing here empties the list except
    // FreshDocument, so a test that never calls it sees the codes of all its commands together.
    std::vector<int> codes;
};

// These texts are compared whole, down to the double spaces, so a change of wording in the
// application has to be made here too.
constexpr const char* kNoMarkers =
    "Sorry, no markers have been set.  Please use the 'Markers' pulldown menu to do so.";
constexpr const char* kBothMarkers =
    "Sorry, both a begin marker and end marker must be set.  Please use the 'Markers' pulldown menu to do so.";
constexpr const char* kNoBeginMarker = "Sorry, no begin marker set.  Please use the 'Markers' pulldown menu to do so.";
constexpr const char* kClipboardEmpty = "Clipboard is empty.  Nothing to paste.";
constexpr const char* kNothingToDelete = "Sorry, no audio has been selected to delete.";
constexpr const char* kNoMarkerDocument = "No audio file loaded to apply markers to.";
// Typed as uint32_t so that it compares with the document's marker positions and fits the tables
// without a cast.
constexpr uint32_t kUnset = MARKER_NOT_SET;
// In 16-bit stereo a frame takes 4 bytes, so this is 16 frames. It is also 8 times the 8 peak
// bytes of FreshDocument, the ratio by which Select and Markers derive peak positions.
constexpr uint32_t kDataLength = 64;

class EditorAppCommandsTest : public DocumentFixture {
public:
    // The base SetUp builds a plain application first. It is destroyed before the recording one is
    // constructed, so the two never exist at the same time, and the new one then has to set up
    // temp files of its own. If that fails, the fatal assertion keeps the test body from running.
    void SetUp() override
    {
        DocumentFixture::SetUp();
        app.reset();
        app = std::make_unique<RecordingApp>();
        ASSERT_EQ(app->SetupAppTempFiles(), 1);
    }

    // The cast is unchecked. It holds because SetUp puts a RecordingApp into `app`; a test that
    // stored another kind of application there must not call this.
    RecordingApp& Recorder() { return static_cast<RecordingApp&>(*app); }

    // Shared, so a test can install the backend and still arrange failures on the same object
    // afterwards. It has no effect until a test installs it, as the play test does.
    std::shared_ptr<platform::testing::FakeWaveBackend> devices =
        std::make_shared<platform::testing::FakeWaveBackend>(1, 0);

    // 16-bit stereo, 64 bytes, 8 peak bytes; the clipboard empty.
    void FreshDocument()
    {
        // The format matters to the tables: swap and copy channel need two channels, and the 8-bit
        // mono rows need a start that is neither.
        NewDocument(16, 2, Ramp(kDataLength, 0), Ramp(8, 0));
        // The application outlives the document, so a clipboard size set by an earlier row would
        // still be there and let a paste through that should be refused.
        app->clipFile.pcmSize = 0;
        Recorder().codes.clear();
        boxes.Clear();
    }

    // Sets both domains together, at 8 data bytes to a peak byte: Select(8, 24) gives peaks 1 to
    // 3. The division rounds down, so byte 60 falls in peak 7. Equal arguments make an empty
    // selection, which serves as the cursor.
    void Select(uint32_t start, uint32_t end)
    {
        doc->selectionStart = start;
        doc->selectionEnd = end;
        doc->peakSelectionStart = start / 8;
        doc->peakSelectionEnd = end / 8;
    }
    // The unset value is copied as it is and not divided, so a missing marker reads as missing in
    // both domains. Set positions are scaled as in Select: 8 and 24 become peaks 1 and 3.
    void Markers(uint32_t begin, uint32_t end)
    {
        doc->beginMarker = begin;
        doc->endMarker = end;
        doc->peakBeginMarker = begin == kUnset ? kUnset : begin / 8;
        doc->peakEndMarker = end == kUnset ? kUnset : end / 8;
    }
    // Changes only the fields that the delete commands look at. The data keeps its bytes and
    // length, so the document is not a consistent 8-bit file and suits only commands whose
    // operation is recorded, not run.
    void EightBitMono(uint32_t viewLength)
    {
        doc->bitsPerSample = 8;
        doc->channels = 1;
        doc->viewLength = viewLength;
    }

    // A command counts as handled even when all it did was show a box. One that is greyed out
    // returns false, so the playback test calls ExecuteCommand directly instead.
    void Run(unsigned id) { EXPECT_TRUE(app->ExecuteCommand(id)); }
};

} // namespace

// No document is made in this test, so each command must stop at its first check. Most say so in a
// box; stop and the view commands stay silent.
TEST_F(EditorAppCommandsTest, WithoutADocumentEachCommandSaysWhatItNeeds)
{
    struct Case {
        unsigned id;
        const char* box; // "" for none
    };
    const Case cases[] = {
        {ID_EDIT_COPY, "Please select an audio file to copy from."},
        {ID_EDIT_COPY_MARKER, "Please select an audio file to copy from."},
        {ID_EDIT_CUT, "Please select an audio file to cut section from."},
        {ID_EDIT_CUT_MARKER, "Please open an audio file to cut section from."},
        {ID_EDIT_DELETE_SECTION, "Please select an audio file to delete section from."},
        {ID_EDIT_DELETE_MARKER, "Please select an audio file to delete section from."},
        {ID_EDIT_PASTE_INSERT, "Please select an audio file to paste audio to."},
        {ID_EDIT_PASTE_INSERT_MARKER, "Please select an audio file to paste audio to."},
        {ID_EDIT_PASTE_OVER, "Please select an audio file to paste audio to."},
        {ID_EDIT_PASTE_OVER_MARKER, "Please select an audio file to paste audio to."},
        {ID_EDIT_PASTE_MIX, "Please select an audio file to paste audio to."},
        {ID_EDITOR_EDIT_MARKER_PASTE_MIX, "Please select an audio file to paste audio to."},
        {ID_EDIT_UNDO, "Please select an audio file to undo last operation on."},
        {ID_EDIT_REDO, "Please select an audio file to redo last operation on."},
        {ID_TOOLS_VOLUME, "Please select an audio file to adjust volume on."},
        {ID_TOOLS_FADE, "Please select an audio file to fade volume on."},
        {ID_TOOLS_MUTE, "Please select an audio file to mute volume on."},
        {ID_TOOLS_INSERT_SILENCE, "Please open an audio file first.  Select 'Open' from the 'File' pulldown menu."},
        {ID_TOOLS_STRETCH_COMPRESS, "Please select an audio file to stretch/compress."},
        {ID_TOOLS_REVERSE, "Please select an audio file to reverse audio on."},
        {ID_TOOLS_SWAP, "Please select an audio file to swap channels on."},
        {ID_TOOLS_COPY_CHANNEL, "Please select an audio file to copy channels on."},
        {ID_TOOLS_INVERT, "Please select an audio file to perform an invert audio operation on."},
        {ID_TOOLS_CHANGE_QUALITY, "Please select an audio file to change quality on."},
        {ID_EFFECTS_ECHO, "Please select an audio file to apply echo effect to."},
        {ID_EFFECTS_REVERB, "Please select an audio file to perform reverb effect on."},
        {ID_EFFECTS_CHORUS, "Please select an audio file to perform the chorus effect on."},
        {ID_EFFECTS_FLANGE, "Please select an audio file to perform the flange effect on."},
        {ID_EFFECTS_MULTI_VOICE, "Please select an audio file to perform multi voice effect on."},
        {ID_EFFECTS_EQUALIZER, "Please select an audio file to perform the equalizer effect on."},
        {ID_TOOLS_PITCH_SHIFT,
         "Please select 'Open' from the 'File' pulldown menu to choose a file to perform the pitch shift effect on."},
        {ID_PLAY, "Please select an audio file to play."},
        {ID_PLAY_LOOP, "Please select an audio file to play."},
        {ID_STOP, ""},
        {ID_REWIND, "Please select an audio file to rewind."},
        {ID_FAST_FORWARD, "Please select an audio file fast foward."},
        {ID_MARKERS_SET_BEGIN, kNoMarkerDocument},
        {ID_MARKERS_SET_END, kNoMarkerDocument},
        {ID_MARKERS_SET_FROM_SELECTION, kNoMarkerDocument},
        {ID_MARKERS_ERASE_BEGIN, kNoMarkerDocument},
        {ID_MARKERS_ERASE_END, kNoMarkerDocument},
        {ID_MARKERS_ERASE_BOTH, kNoMarkerDocument},
        {ID_MARKERS_INPUT_TIMES, kNoMarkerDocument},
        {ID_FILE_SAVE_AUDIO, "Sorry, nothing to save."},
        {ID_FILE_SAVE_AS_AUDIO, "Sorry, nothing to save."},
        {ID_EDIT_TAG_INFO, "Please open an audio file first."},
        {ID_VIEW_ZOOM_IN, ""},
        {ID_VIEW_ZOOM_OUT, ""},
        {ID_VIEW_FULL_VIEW, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        boxes.Clear();
        Run(c.id);
        EXPECT_EQ(boxes.Last(), c.box);
        // Last() alone would miss a command that shows a wrong box before the right one, so the
        // count is bounded as well.
        EXPECT_LE(boxes.Count(), 1u);
        // Masks out the other style bits, so only the information icon is required and the choice
        // of buttons is left open.
        for (const platform::MessageBoxRequest& box : boxes.Boxes())
            EXPECT_EQ(box.style & platform::BoxInformation, unsigned(platform::BoxInformation));
    }
    // The codes are not cleared inside the loop, so this one check after it covers the whole
    // table. The session flag below does the same for the two play commands, which must not leave
    // a session open when they have nothing to play.
    EXPECT_TRUE(Recorder().codes.empty());
    EXPECT_EQ(app->playSessionActive, 0);
}

// Each row starts from a fresh document, so rows can be added or reordered freely. A row expects
// either a box or an operation, never both.
TEST_F(EditorAppCommandsTest, EachCommandChecksItsDocumentThenAsksForItsOperation)
{
    struct Case {
        const char* name;
        unsigned id;
        // Runs after FreshDocument, hence a function and not a value: the changes have to be made
        // to the document that the row is about to use.
        std::function<void(EditorAppCommandsTest&)> arrange;
        const char* box; // "" when the operation runs
        // Most rows expect an OP_ code, but some operations, such as insert silence and the
        // equalizer, are asked for by the command's own id.
        int code;        // the operation asked for, 0 for none
    };
    using T = EditorAppCommandsTest;
    auto nothing = [](T&) {};
    auto selection = [](T& t) { t.Select(8, 24); };
    // Only the size is set and no bytes are written. That is enough to make the clipboard count as
    // filled, because the recording application never reads it. 4 bytes are one 16-bit stereo
    // frame.
    auto clip = [](T& t) { t.app->clipFile.pcmSize = 4; };
    // A clipboard and the tracking bar or the begin marker at `position`.
    auto clipAt = [](uint32_t position) {
        // The position is captured by value, since the outer call has returned long before the row
        // runs.
        return [position](T& t) {
            t.app->clipFile.pcmSize = 4;
            t.Select(position, position);
        };
    };
    auto clipAndBegin = [](uint32_t position) {
        // Leaves the end marker unset on purpose: pasting at a marker needs only the begin marker.
        return [position](T& t) {
            t.app->clipFile.pcmSize = 4;
            t.Markers(position, kUnset);
        };
    };
    // A clipboard, both places at 0 of a document without data.
    auto clipIntoEmptyData = [](T& t) {
        // With no data, position 0 is also the end of the data. The rows using this expect paste
        // over to stay paste over, whereas at byte 64 of 64 it turns into an insert. The position
        // test therefore has to leave out an empty document.
        t.app->clipFile.pcmSize = 4;
        t.Markers(0, kUnset);
        t.doc->dataLength = 0;
    };
    // The delete rows pin an exception: with nothing selected, 8-bit mono data still goes ahead at
    // a view of 64 bytes and is refused at 65. The paste over rows pin the switch to insert: a
    // cursor at 64 of 64 bytes asks for an insert, one at 60 for an overwrite.
    const Case cases[] = {
        {"copy, empty selection", ID_EDIT_COPY, nothing, "Sorry, no audio has been selected to copy.", 0},
        {"copy", ID_EDIT_COPY, selection, "", OP_COPY},
        {"copy markers unset", ID_EDIT_COPY_MARKER, nothing, kNoMarkers, 0},
        {"copy markers equal", ID_EDIT_COPY_MARKER, [](T& t) { t.Markers(8, 8); }, kNoMarkers, 0},
        {"copy begin only", ID_EDIT_COPY_MARKER, [](T& t) { t.Markers(8, kUnset); }, kBothMarkers, 0},
        {"copy end only", ID_EDIT_COPY_MARKER, [](T& t) { t.Markers(kUnset, 8); }, kBothMarkers, 0},
        {"copy markers", ID_EDIT_COPY_MARKER, [](T& t) { t.Markers(8, 24); }, "", OP_COPY_MARKER},
        {"cut, empty selection", ID_EDIT_CUT, nothing, "Sorry, no audio has been selected to cut.", 0},
        {"cut", ID_EDIT_CUT, selection, "", OP_CUT},
        {"cut begin only", ID_EDIT_CUT_MARKER, [](T& t) { t.Markers(8, kUnset); }, kBothMarkers, 0},
        {"cut markers unset", ID_EDIT_CUT_MARKER, nothing, kNoMarkers, 0},
        {"cut markers", ID_EDIT_CUT_MARKER, [](T& t) { t.Markers(8, 24); }, "", OP_CUT_MARKER},
        {"delete, empty selection", ID_EDIT_DELETE_SECTION, nothing, kNothingToDelete, 0},
        {"delete", ID_EDIT_DELETE_SECTION, selection, "", OP_DELETE},
        {"delete, 8-bit mono at 64 bytes", ID_EDIT_DELETE_SECTION, [](T& t) { t.EightBitMono(64); }, "", OP_DELETE},
        {"delete, 8-bit mono at 65 bytes", ID_EDIT_DELETE_SECTION, [](T& t) { t.EightBitMono(65); }, kNothingToDelete,
         0},
        {"delete, 8-bit stereo at 64 bytes", ID_EDIT_DELETE_SECTION,
         [](T& t) {
             // EightBitMono sets one channel, so the second has to be set after it. Size and
             // sample width match the row that is allowed, which leaves the channel count as the
             // only reason for the refusal.
             t.EightBitMono(64);
             t.doc->channels = 2;
         },
         kNothingToDelete, 0},
        {"delete markers unset", ID_EDIT_DELETE_MARKER, nothing, kBothMarkers, 0},
        {"delete begin only", ID_EDIT_DELETE_MARKER, [](T& t) { t.Markers(8, kUnset); }, kBothMarkers, 0},
        {"delete markers equal", ID_EDIT_DELETE_MARKER, [](T& t) { t.Markers(8, 8); }, kNothingToDelete, 0},
        {"delete markers equal, 8-bit mono at 64 bytes", ID_EDIT_DELETE_MARKER,
         [](T& t) {
             // Equal markers are refused in the row above; the 64-byte view in 8-bit mono is what
             // lets this one through.
             t.Markers(8, 8);
             t.EightBitMono(64);
         },
         "", OP_DELETE_MARKER},
        {"delete markers", ID_EDIT_DELETE_MARKER, [](T& t) { t.Markers(8, 24); }, "", OP_DELETE_MARKER},
        {"paste insert, clipboard empty", ID_EDIT_PASTE_INSERT, nothing, kClipboardEmpty, 0},
        {"paste insert", ID_EDIT_PASTE_INSERT, clip, "", OP_PASTE_INSERT},
        {"paste insert at begin, clipboard empty", ID_EDIT_PASTE_INSERT_MARKER, nothing, kClipboardEmpty, 0},
        {"paste insert at begin, unset", ID_EDIT_PASTE_INSERT_MARKER, clip, kNoBeginMarker, 0},
        {"paste insert at begin", ID_EDIT_PASTE_INSERT_MARKER, clipAndBegin(8), "", OP_PASTE_INSERT_MARKER},
        {"paste over, clipboard empty", ID_EDIT_PASTE_OVER, nothing, kClipboardEmpty, 0},
        {"paste over at 0", ID_EDIT_PASTE_OVER, clip, "", OP_PASTE_OVER},
        {"paste over at the end inserts", ID_EDIT_PASTE_OVER, clipAt(kDataLength), "", OP_PASTE_INSERT},
        {"paste over before the end", ID_EDIT_PASTE_OVER, clipAt(kDataLength - 4), "", OP_PASTE_OVER},
        {"paste over into empty data", ID_EDIT_PASTE_OVER, clipIntoEmptyData, "", OP_PASTE_OVER},
        {"paste over at begin, clipboard empty", ID_EDIT_PASTE_OVER_MARKER, [](T& t) { t.Markers(8, kUnset); },
         kClipboardEmpty, 0},
        {"paste over at begin, unset", ID_EDIT_PASTE_OVER_MARKER, clip, kNoBeginMarker, 0},
        {"paste over at begin", ID_EDIT_PASTE_OVER_MARKER, clipAndBegin(8), "", OP_PASTE_OVER_MARKER},
        {"paste over at a begin marker at the end inserts", ID_EDIT_PASTE_OVER_MARKER, clipAndBegin(kDataLength), "",
         OP_PASTE_INSERT_MARKER},
        {"paste over at a begin marker in empty data", ID_EDIT_PASTE_OVER_MARKER, clipIntoEmptyData, "",
         OP_PASTE_OVER_MARKER},
        {"paste mix, clipboard empty", ID_EDIT_PASTE_MIX, nothing, kClipboardEmpty, 0},
        {"paste mix", ID_EDIT_PASTE_MIX, clip, "", OP_MIX_PASTE},
        {"paste mix at begin, clipboard empty", ID_EDITOR_EDIT_MARKER_PASTE_MIX, [](T& t) { t.Markers(8, kUnset); },
         kClipboardEmpty, 0},
        {"paste mix at begin, unset", ID_EDITOR_EDIT_MARKER_PASTE_MIX, clip, kNoBeginMarker, 0},
        {"paste mix at begin", ID_EDITOR_EDIT_MARKER_PASTE_MIX, clipAndBegin(8), "", ID_EDITOR_EDIT_MARKER_PASTE_MIX},
        {"undo, nothing done", ID_EDIT_UNDO, nothing, "Sorry, undo buffer is empty.", 0},
        {"undo", ID_EDIT_UNDO, [](T& t) { t.doc->undoCount = 1; }, "", OP_UNDO},
        {"redo, nothing undone", ID_EDIT_REDO, nothing, "Sorry, nothing to redo.", 0},
        {"redo", ID_EDIT_REDO, [](T& t) { t.doc->redoCount = 1; }, "", OP_REDO},
        {"swap, mono", ID_TOOLS_SWAP, [](T& t) { t.doc->channels = 1; }, "Sorry, file must be stereo to swap channels.",
         0},
        {"swap", ID_TOOLS_SWAP, nothing, "", OP_SWAP},
        {"copy channel, mono", ID_TOOLS_COPY_CHANNEL, [](T& t) { t.doc->channels = 1; },
         "Sorry, file must be stereo to copy a channel.", 0},
        {"copy channel", ID_TOOLS_COPY_CHANNEL, nothing, "", OP_COPY_CHANNEL},
        {"volume", ID_TOOLS_VOLUME, nothing, "", OP_VOLUME},
        {"fade", ID_TOOLS_FADE, nothing, "", OP_FADE},
        {"mute", ID_TOOLS_MUTE, nothing, "", OP_MUTE},
        {"insert silence", ID_TOOLS_INSERT_SILENCE, nothing, "", ID_TOOLS_INSERT_SILENCE},
        {"stretch", ID_TOOLS_STRETCH_COMPRESS, nothing, "", ID_TOOLS_STRETCH_COMPRESS},
        {"reverse", ID_TOOLS_REVERSE, nothing, "", OP_REVERSE},
        {"invert", ID_TOOLS_INVERT, nothing, "", OP_INVERT},
        {"change quality", ID_TOOLS_CHANGE_QUALITY, nothing, "", OP_CHANGE_QUALITY},
        {"echo", ID_EFFECTS_ECHO, nothing, "", OP_ECHO},
        {"reverb", ID_EFFECTS_REVERB, nothing, "", OP_REVERB},
        {"chorus", ID_EFFECTS_CHORUS, nothing, "", ID_EFFECTS_CHORUS},
        {"flange", ID_EFFECTS_FLANGE, nothing, "", ID_EFFECTS_FLANGE},
        {"multi voice", ID_EFFECTS_MULTI_VOICE, nothing, "", OP_MULTI_VOICE},
        {"equalizer", ID_EFFECTS_EQUALIZER, nothing, "", ID_EFFECTS_EQUALIZER},
        {"pitch shift", ID_TOOLS_PITCH_SHIFT, nothing, "", ID_TOOLS_PITCH_SHIFT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshDocument();
        c.arrange(*this);
        // Copied after the row is arranged, so the row's own changes do not count as a difference.
        const DocumentPositions before = *doc;
        Run(c.id);
        EXPECT_EQ(boxes.Last(), c.box);
        EXPECT_EQ(boxes.Count(), c.box[0] ? 1u : 0u);
        // Compares the whole list, so an operation asked for twice, or a second one after the
        // right one, fails too.
        EXPECT_EQ(Recorder().codes, c.code ? std::vector<int>{c.code} : std::vector<int>{});
        // The operation did nothing, so positions that differ here were moved by the command
        // before or after asking for it.
        EXPECT_TRUE(DocumentPositions(*doc) == before);
    }
    // The last row already leaves the size at 0. This keeps it so for TearDown should a row with a
    // clipboard be added at the end, as no bytes stand behind that size.
    app->clipFile.pcmSize = 0;
}

// Covers two rules: begin never lies after end, and an end marker does not stand without a begin
// marker. Markers are set from the selection start, which these rows use as the cursor.
TEST_F(EditorAppCommandsTest, MarkerCommandsKeepBeginBeforeEnd)
{
    struct Case {
        const char* name;
        unsigned id;
        uint32_t begin, end;                 // before
        uint32_t selectionStart, selectionEnd;
        uint32_t dataLength;
        uint32_t newBegin, newEnd;
        const char* box;
    };
    // Setting begin at 48 with markers 8 and 32 replaces the 8, finds 48 past the end and swaps,
    // giving 32 and 48. Setting end at 8 with markers 32 and 48 likewise drops the 48 and gives 8
    // and 32. Erasing begin of 8 and 32 moves 32 into its place and leaves the end unset. Refused
    // commands leave both markers as they were.
    const Case cases[] = {
        {"set begin, no end", ID_MARKERS_SET_BEGIN, kUnset, kUnset, 16, 16, kDataLength, 16, kUnset, ""},
        {"set begin before end", ID_MARKERS_SET_BEGIN, 8, 32, 16, 16, kDataLength, 16, 32, ""},
        {"set begin after end swaps", ID_MARKERS_SET_BEGIN, 8, 32, 48, 48, kDataLength, 32, 48, ""},
        {"set begin, no data", ID_MARKERS_SET_BEGIN, kUnset, kUnset, 0, 0, 0, kUnset, kUnset, "No audio data exists."},
        {"set end, no begin", ID_MARKERS_SET_END, kUnset, kUnset, 16, 16, kDataLength, kUnset, kUnset,
         "You must first set a begin marker."},
        {"set end after begin", ID_MARKERS_SET_END, 8, kUnset, 40, 40, kDataLength, 8, 40, ""},
        {"set end before begin swaps", ID_MARKERS_SET_END, 32, 48, 8, 8, kDataLength, 8, 32, ""},
        {"set end, no data", ID_MARKERS_SET_END, 0, kUnset, 0, 0, 0, 0, kUnset, "No audio data exists."},
        {"selection as markers", ID_MARKERS_SET_FROM_SELECTION, kUnset, kUnset, 8, 40, kDataLength, 8, 40, ""},
        {"empty selection as markers", ID_MARKERS_SET_FROM_SELECTION, 8, 32, 16, 16, kDataLength, 8, 32,
         "Highlighted section does not exist."},
        {"erase begin of two", ID_MARKERS_ERASE_BEGIN, 8, 32, 0, 0, kDataLength, 32, kUnset, ""},
        {"erase the only begin", ID_MARKERS_ERASE_BEGIN, 8, kUnset, 0, 0, kDataLength, kUnset, kUnset, ""},
        {"erase end", ID_MARKERS_ERASE_END, 8, 32, 0, 0, kDataLength, 8, kUnset, ""},
        {"erase both", ID_MARKERS_ERASE_BOTH, 8, 32, 0, 0, kDataLength, kUnset, kUnset, ""},
        {"marker times", ID_MARKERS_INPUT_TIMES, 8, 32, 0, 0, kDataLength, 8, 32, ""},
    };
    // The same scaling as in Markers, with unset kept unset: a begin marker of 48 must come with
    // peak 6.
    auto peakOf = [](uint32_t byte) { return byte == kUnset ? kUnset : byte / 8; };
    // The marker times dialog is left without a change, as Escape leaves it.
    platform::testing::ModalScript escape;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshDocument();
        Markers(c.begin, c.end);
        Select(c.selectionStart, c.selectionEnd);
        // Has to follow FreshDocument, which sets up the full 64 bytes again. Only the two rows
        // without data put 0 here.
        doc->dataLength = c.dataLength;
        Run(c.id);
        EXPECT_EQ(boxes.Last(), c.box);
        EXPECT_EQ(doc->beginMarker, c.newBegin);
        EXPECT_EQ(doc->endMarker, c.newEnd);
        // The peak markers move with their byte markers.
        EXPECT_EQ(doc->peakBeginMarker, peakOf(c.newBegin));
        EXPECT_EQ(doc->peakEndMarker, peakOf(c.newEnd));
        // Marker changes are made directly by the commands and must not go through
        // PerformOperation.
        EXPECT_TRUE(Recorder().codes.empty());
    }
}

TEST_F(EditorAppCommandsTest, PlayEndsItsSessionWheneverThePlayerDoesNotStart)
{
    // Lives to the end of the test, so both commands meet the fake devices in all the rows.
    platform::ScopedHook<std::shared_ptr<platform::WaveBackend>> installed{platform::SetWaveBackend, devices};
    struct Case {
        const char* name;
        std::function<void(EditorAppCommandsTest&)> arrange;
        const char* box;
    };
    using T = EditorAppCommandsTest;
    // A null box means that the wording is not checked, only that exactly one box appears.
    const Case cases[] = {
        {"no document", [](T& t) { t.doc.reset(); }, "Please select an audio file to play."},
        {"no data", [](T& t) { t.doc->dataLength = 0; }, "File has no audio data to play."},
        {"at the end", [](T& t) { t.Select(kDataLength, kDataLength); },
         "Current starting position is at the end of the file.  Please select a new starting position."},
        // The device refuses to open: the player reports it and never starts.
        {"player fails", [](T& t) { t.devices->FailOpen(platform::WaveDirection::Output, 0, 4); }, nullptr},
    };
    for (const Case& c : cases) {
        for (unsigned command : {unsigned(ID_PLAY), unsigned(ID_PLAY_LOOP)}) {
            SCOPED_TRACE(std::string(c.name) + (command == ID_PLAY ? " (play)" : " (loop)"));
            // Brings the document back after the row that drops it, and undoes the first command's
            // arrangement before the second command runs.
            FreshDocument();
            c.arrange(*this);
            // Twice: the first attempt must not leave a session that
            // swallows the second.
            for (int attempt = 0; attempt < 2; ++attempt) {
                // Cleared for each attempt, so a box left from the first cannot pass for the
                // second one's.
                boxes.Clear();
                Run(command);
                if (c.box)
                    EXPECT_EQ(boxes.Last(), c.box);
                else
                    EXPECT_EQ(boxes.Count(), 1u) << "the device's failure, reported each time";
                EXPECT_EQ(app->playSessionActive, 0);
            }
        }
    }
}

// The two flags are set by hand to stand for a running session and a stop under way, so no player
// is needed.
TEST_F(EditorAppCommandsTest, PlayAndStopDoNothingWhileASessionOrAStopIsUnderWay)
{
    // No document, so a Play that ran would say so.
    app->playSessionActive = 1;
    Run(ID_PLAY);
    // No box about the missing document proves that Play returned before it looked for one.
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_EQ(app->playSessionActive, 1);

    // Stop with no document does nothing, and Play still works afterwards.
    app->playSessionActive = 0;
    Run(ID_STOP);
    Run(ID_PLAY);
    // Compares all the texts, so it also shows that Stop added no box of its own.
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Please select an audio file to play."});

    FreshDocument();
    app->stopInProgress = 1;
    app->playSessionActive = 1;
    Run(ID_PLAY);
    // With a stop under way Stop returns early as well, otherwise the session flag would be 0 on
    // the next line. Once stopInProgress is cleared, the same command ends the session.
    Run(ID_STOP);
    EXPECT_EQ(app->playSessionActive, 1);
    app->stopInProgress = 0;
    Run(ID_STOP);
    EXPECT_EQ(app->playSessionActive, 0);
    EXPECT_EQ(app->stopInProgress, 0);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(EditorAppCommandsTest, RewindAndFastForwardMoveTheCursorInBothDomains)
{
    FreshDocument();
    Select(8, 24);
    Run(ID_FAST_FORWARD);
    EXPECT_EQ(doc->selectionStart, kDataLength);
    EXPECT_EQ(doc->selectionEnd, kDataLength);
    // Fast forward collapses the selection of 8 to 24 to an empty one at the end: 64 in bytes, the
    // peak total in peaks. If only one domain moved, the two would name different places.
    EXPECT_EQ(doc->peakSelectionStart, doc->peakTotal);
    EXPECT_EQ(doc->peakSelectionEnd, doc->peakTotal);
    Run(ID_REWIND);
    EXPECT_EQ(doc->selectionStart, 0u);
    EXPECT_EQ(doc->selectionEnd, 0u);
    EXPECT_EQ(doc->peakSelectionStart, 0u);
    EXPECT_EQ(doc->peakSelectionEnd, 0u);
    EXPECT_EQ(boxes.Count(), 0u);
}

TEST_F(EditorAppCommandsTest, RecordEndsWhenItsDialogFails)
{
    // Without a document template File New makes nothing, and the command stops.
    Run(ID_RECORD);
    EXPECT_EQ(boxes.Count(), 0u);
    FreshDocument();
    // The recording file cannot be made: the dialog says so and fails.
    platform::InjectFileFault(platform::FileOp::Open, "temp_a", EACCES);
    Run(ID_RECORD);
    // Cleared before the assertions, because a failing ASSERT leaves the test at once and the
    // fault would stay for the tests after it.
    platform::ClearFileFaults();
    ASSERT_EQ(boxes.Count(), 1u);
    // rfind with position 0 finds only a match at the very start, so this tests the prefix and
    // leaves the rest of the message open.
    EXPECT_EQ(boxes.Last().rfind("OnRecord() - Failed to 'fopen' file for write: ", 0), 0u) << boxes.Last();
    EXPECT_TRUE(Recorder().codes.empty());
    EXPECT_EQ(app->tempFileA.pcmSize, 0u);
}

TEST_F(EditorAppCommandsTest, TagInfoOnlyForTaggedFormats)
{
    const struct {
        const char* path;
        const char* box;
        // Dialog ids expected to open, in order; empty when the command stops at its box. The
        // upper-case WMA row shows that the extension is matched without regard to case, and the
        // empty path is refused like an unsupported format.
        std::vector<int> shown;
    } cases[] = {
        {"/music/song.mp3", "", {IDD_MP3_INFO}},
        {"/music/song.WMA", "", {IDD_WMA_INFO}},
        {"/music/song.ogg", "", {IDD_OGG_INFO}},
        {"/music/song.wav", "Sorry, only MP3, WMA and OGG files have tag info.", {}},
        {"", "Sorry, only MP3, WMA and OGG files have tag info.", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        FreshDocument();
        std::snprintf(doc->documentPath, sizeof doc->documentPath, "%s", c.path);
        // The tag editor of the document's format opens; the script cancels it.
        platform::testing::ModalScript script;
        // The script is made anew for each row, so the dialogs it lists below belong to this
        // command alone.
        Run(ID_EDIT_TAG_INFO);
        EXPECT_EQ(boxes.Last(), c.box);
        EXPECT_EQ(script.Shown(), c.shown);
    }
}

namespace {

// Reports whatever state the test puts in the field, so commands can be checked against playback
// without a device or any audio.
class FakePlayer : public AudioPlayerNonThreaded {
public:
    int GetState() const override { return state; }
    int state = PLAYER_IDLE;
};

} // namespace

TEST_F(EditorAppCommandsTest, OnlyTheListedCommandsWaitForPlayback)
{
    FakePlayer fake;
    app->UsePlayer(&fake);
    const unsigned listed[] = {
        1017,  1018,  1019,  1020,  32788, 32789, 32790, 32793, 32794, 32795, 32798, 32799, 32802, 32803, 32804, 32805,
        32806, 32814, 32815, 32816, 32817, 32818, 32829, 32839, 32840, 32841, 32842, 32844, 32846, 32849, 32855, 32856,
        32857, 32858, 32859, 32860, 32861, 32862, 32863, 32864, 32865, 32867, 32870, 32871, 32872, 32873, 42807, 42811,
        42812, 52808, 52813, 57600, 57601, 57602, 57634, 57635, 57643, 57644, 57664, 57667, 57670,
    };
    // Pins the size of the list, so an id dropped by accident fails here and does not just go
    // untested.
    ASSERT_EQ(std::size(listed), 61u);
    // Playing (2) and starting (7) grey every one; idle (1) and stopping (3) do not.
    for (int state : {1, 2, 3, 7}) {
        fake.state = state;
        for (unsigned id : listed) {
            SCOPED_TRACE(std::to_string(id) + " in state " + std::to_string(state));
            const bool idle = state == 1 || state == 3;
            platform::CCmdUI ui(id);
            // Starts from the opposite of the expected result, so an update rule that leaves the
            // item alone fails. In state 2 the item begins enabled and must end up greyed; in
            // state 1 it begins greyed and must be enabled.
            ui.Enable(!idle);
            EXPECT_TRUE(app->OnCmdMsg(id, platform::CN_UPDATE_COMMAND_UI, &ui));
            EXPECT_EQ(ui.IsEnabled(), idle);
        }
    }
    // A greyed command does not run: no box for the missing document.
    fake.state = PLAYER_PLAYING;
    EXPECT_FALSE(app->ExecuteCommand(ID_EDIT_CUT));
    EXPECT_EQ(boxes.Count(), 0u);
    EXPECT_TRUE(app->ExecuteCommand(ID_STOP));
    // Stop and the split settings have no rule: they stay available while
    // audio plays.
    for (unsigned id : {unsigned(ID_STOP), unsigned(ID_SETTINGS_SPLIT_FILE)}) {
        platform::CCmdUI ui(id);
        // False means that no update rule took the message, which is the difference from the ids
        // in the list above.
        EXPECT_FALSE(app->OnCmdMsg(id, platform::CN_UPDATE_COMMAND_UI, &ui));
        EXPECT_TRUE(app->OnCmdMsg(id, platform::CN_COMMAND, &ui)); // a handler exists
    }
    // The fake is a local of this test and is gone before TearDown runs, so the application must
    // let go of it here or be left with a dangling pointer.
    app->UsePlayer(nullptr);
}
