#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "FXResource.h"
#include "platform/FileFaults.h"

namespace {

struct Format {
    int bits;
    int channels;
};

constexpr Format FORMATS[] = {{8, 1}, {8, 2}, {16, 1}, {16, 2}};

// The data an undo must give back: bytes, lengths and format.
struct Audio {
    Bytes pcm;
    Bytes peaks;
    int16_t bits;
    int16_t channels;
    uint32_t dataLength;
    uint32_t peakTotal;
    bool operator==(const Audio&) const = default;
};

class EditorDocUndoTest : public DocumentFixture {
public:
    Audio Current() const
    {
        const DocumentState state = State();
        return {state.pcm, state.peaks, state.bits, state.channels, doc->dataLength, doc->peakTotal};
    }
    int Run(int opCode) { return opCode == OP_UNDO ? doc->UserOpUndo() : doc->UserOpRedo(); }

    // A source made while arranging, so that no fault reaches its making.
    TempAudioFile* source = nullptr;
};

using Edit = std::function<int(EditorDocUndoTest&)>;

// Which file a path names: a rename keeps it, a copy makes another.
ino_t InodeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

} // namespace

TEST_F(EditorDocUndoTest, UndoThenRedoGivesBackWorkAndPeakFilesByteForByte)
{
    struct Case {
        const char* what;
        std::function<int(DocumentFixture&)> edit;
    };
    const Case cases[] = {
        {"cut in the middle", [](DocumentFixture& f) { return f.Cut(16, 32, 2, 4); }},
        {"cut to the end", [](DocumentFixture& f) { return f.Cut(48, 64, 6, 8); }},
        {"paste insert", [](DocumentFixture& f) { return f.PasteInsert(f.Source(Ramp(12, 90), {7}), 8, 1); }},
        {"paste over inside", [](DocumentFixture& f) { return f.PasteOver(f.Source(Ramp(8, 90), {7, 8}), 16, 2); }},
        {"paste over past the end", [](DocumentFixture& f) { return f.PasteOver(f.Source(Ramp(24, 90), {7, 8, 9}), 56, 7); }},
        {"replace in another format",
         [](DocumentFixture& f) { return f.Replace(f.Source(Ramp(40, 90), {1, 2, 3, 4}, 16, 2, 44100)); }},
    };
    for (const Format format : FORMATS) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(format.bits) + "/" + std::to_string(format.channels));
            NewDocument(format.bits, format.channels, Ramp(64, 0), Ramp(8, 200));
            const Audio before = Current();
            ASSERT_EQ(c.edit(*this), RESULT_OK);
            const Audio edited = Current();
            ASSERT_FALSE(edited == before);
            ASSERT_EQ(doc->UserOpUndo(), RESULT_OK);
            EXPECT_TRUE(Current() == before);
            ASSERT_EQ(doc->UserOpRedo(), RESULT_OK);
            EXPECT_TRUE(Current() == edited);
            ASSERT_EQ(doc->UserOpUndo(), RESULT_OK);
            EXPECT_TRUE(Current() == before);
            EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
            for (TempAudioFile* scratch : {doc->tempA, doc->tempB}) {
                EXPECT_EQ(scratch->pcmSize, 0u);
                EXPECT_EQ(scratch->peakSize, 0u);
            }
        }
    }
}

TEST_F(EditorDocUndoTest, RingsKeepFourEntriesAndWrap)
{
    NewDocument(8, 1, Ramp(64, 0), Ramp(8, 200));
    // Five cuts of 4 bytes at the start: the first cannot be undone.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(Cut(0, 4, 0, 0), RESULT_OK);
    EXPECT_EQ(doc->undoCount, 4);
    EXPECT_EQ(doc->undoTop, 1); // 0, 1, 2, 3, then wrapped to 0, now 1
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(doc->UserOpUndo(), RESULT_OK);
    EXPECT_EQ(doc->undoCount, 0);
    EXPECT_EQ(doc->undoTop, 1);
    EXPECT_EQ(doc->dataLength, 60u);
    EXPECT_EQ(doc->redoCount, 4);
    EXPECT_EQ(doc->redoTop, 0); // 1, 2, 3, then wrapped
    const DocumentState before = State();
    EXPECT_EQ(doc->UserOpUndo(), RESULT_CANCELLED);
    EXPECT_TRUE(State() == before);
    EXPECT_EQ(progress.messages.size(), 4u);

    // Two edits, two undos, one redo and one more undo: the last undo takes
    // back the redone edit from the same slot, and the redo ring holds two.
    NewDocument(8, 1, Ramp(64, 0), Ramp(8, 200));
    ASSERT_EQ(Cut(0, 4, 0, 0), RESULT_OK);
    ASSERT_EQ(Cut(8, 16, 1, 2), RESULT_OK);
    const Audio afterTwo = Current();
    ASSERT_EQ(doc->UserOpUndo(), RESULT_OK);
    ASSERT_EQ(doc->UserOpUndo(), RESULT_OK);
    ASSERT_EQ(doc->UserOpRedo(), RESULT_OK);
    EXPECT_EQ(doc->undoCount, 1);
    EXPECT_EQ(doc->redoCount, 1);
    ASSERT_EQ(doc->UserOpUndo(), RESULT_OK);
    EXPECT_EQ(doc->undoCount, 0);
    EXPECT_EQ(doc->redoCount, 2);
    EXPECT_EQ(doc->dataLength, 64u);
    ASSERT_EQ(doc->UserOpRedo(), RESULT_OK);
    ASSERT_EQ(doc->UserOpRedo(), RESULT_OK);
    EXPECT_TRUE(Current() == afterTwo);
    EXPECT_EQ(doc->UserOpRedo(), RESULT_CANCELLED);
}

// A failure injected at each file step in turn, of each kind, until the
// operation gets through: every failed run leaves the document, its files
// and both rings as they were, with a message, and the scratch records empty.
TEST_F(EditorDocUndoTest, AFailureAtEveryStepLeavesTheDocumentAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(EditorDocUndoTest&)> arrange;
        std::function<int(EditorDocUndoTest&)> run;
    };
    const auto twoEdits = [](EditorDocUndoTest& f) {
        f.NewDocument(16, 2, Ramp(256, 0), Ramp(8, 200));
        ASSERT_EQ(f.Cut(16, 32, 0, 1), RESULT_OK);
        ASSERT_EQ(f.PasteOver(f.Source(Ramp(8, 90), {7, 8}), 32, 2), RESULT_OK);
    };
    const auto fullRing = [](EditorDocUndoTest& f) {
        f.NewDocument(8, 1, Ramp(64, 0), Ramp(8, 200));
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(f.Cut(0, 4, 0, 1), RESULT_OK);
    };
    const Case cases[] = {
        {"cut with a full ring", fullRing, [](EditorDocUndoTest& f) { return f.Cut(4, 12, 1, 2); }},
        {"paste insert",
         [&](EditorDocUndoTest& f) {
             twoEdits(f);
             f.source = f.Source(Ramp(12, 90), {7});
         },
         [](EditorDocUndoTest& f) { return f.PasteInsert(f.source, 8, 1); }},
        {"undo of a paste over", twoEdits, [](EditorDocUndoTest& f) { return f.Run(OP_UNDO); }},
        {"undo of a cut", [&](EditorDocUndoTest& f) { twoEdits(f); ASSERT_EQ(f.Run(OP_UNDO), RESULT_OK); },
         [](EditorDocUndoTest& f) { return f.Run(OP_UNDO); }},
        {"redo of a cut", [&](EditorDocUndoTest& f) {
             twoEdits(f);
             ASSERT_EQ(f.Run(OP_UNDO), RESULT_OK);
             ASSERT_EQ(f.Run(OP_UNDO), RESULT_OK);
         },
         [](EditorDocUndoTest& f) { return f.Run(OP_REDO); }},
        {"undo of a replace", [](EditorDocUndoTest& f) {
             f.NewDocument(8, 1, Ramp(64, 0), Ramp(4, 200));
             ASSERT_EQ(f.Replace(f.Source(Ramp(40, 90), {1, 2, 3, 4}, 16, 2, 44100)), RESULT_OK);
         },
         [](EditorDocUndoTest& f) { return f.Run(OP_UNDO); }},
        {"redo of a replace", [](EditorDocUndoTest& f) {
             f.NewDocument(8, 1, Ramp(64, 0), Ramp(4, 200));
             ASSERT_EQ(f.Replace(f.Source(Ramp(40, 90), {1, 2, 3, 4}, 16, 2, 44100)), RESULT_OK);
             ASSERT_EQ(f.Run(OP_UNDO), RESULT_OK);
         },
         [](EditorDocUndoTest& f) { return f.Run(OP_REDO); }},
    };
    const platform::FileOp ops[] = {platform::FileOp::Open,    platform::FileOp::Close,  platform::FileOp::Move,
                                    platform::FileOp::Map,     platform::FileOp::MapView, platform::FileOp::Unmap,
                                    platform::FileOp::CloseMapping};
    for (const Case& c : cases) {
        for (const platform::FileOp op : ops) {
            int failures = 0;
            for (int skip = 0;; ++skip) {
                SCOPED_TRACE(std::string(c.what) + ", file operation " + std::to_string(int(op)) + ", after "
                             + std::to_string(skip));
                c.arrange(*this);
                const DocumentState before = State();
                boxes.Clear();
                platform::InjectFileFault(op, "", EIO, 1, skip);
                const int result = c.run(*this);
                platform::ClearFileFaults();
                if (result == RESULT_OK && boxes.Count() == 0)
                    break;
                ++failures;
                EXPECT_NE(result, RESULT_OK);
                EXPECT_TRUE(State() == before);
                EXPECT_GE(boxes.Count(), 1u);
                EXPECT_EQ(doc->tempA->pcmSize + doc->tempB->pcmSize, 0u);
                ASSERT_LT(skip, 60);
            }
            if (op != platform::FileOp::Close && op != platform::FileOp::Open) {
                EXPECT_GT(failures, 0) << c.what;
            }
        }
    }
}

// After an undo the selection, the view and the markers are where they were
// before the edit; after a redo, where they were before the undo. Taken
// from the range alone they went astray: an insert at the begin marker,
// undone, put the begin marker on the end marker's place and lost the end
// marker.
TEST_F(EditorDocUndoTest, UndoAndRedoPutTheSelectionViewAndMarkersBack)
{
    using Routine = OperationResult (CEditorDoc::*)();
    const auto user = [](Routine routine) { return [routine](EditorDocUndoTest& f) { return (f.doc.get()->*routine)(); }; };
    const struct {
        const char* what;
        uint32_t selectionStart;
        uint32_t selectionEnd;
        std::function<int(EditorDocUndoTest&)> edit;
    } cases[] = {
        {"cut", 100, 200, user(&CEditorDoc::UserOpCut)},
        {"delete between the markers", 100, 200, user(&CEditorDoc::UserOpDeleteMarker)},
        {"paste insert at the cursor", 100, 100, user(&CEditorDoc::UserOpPasteInsert)},
        {"paste insert at the begin marker", 100, 100, user(&CEditorDoc::UserOpPasteInsertMarker)},
        {"paste over", 100, 100, user(&CEditorDoc::UserOpPasteOver)},
        {"paste over past the end", 380, 380, user(&CEditorDoc::UserOpPasteOver)},
        {"region tool", 100, 200, user(&CEditorDoc::UserOpInvert)},
        {"whole-file replace", 100, 200,
         [](EditorDocUndoTest& f) { return f.Replace(f.Source(Ramp(96, 90), {1, 2, 3, 4}, 16, 2, 22050)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewDocument(8, 1, Ramp(400, 0), Ramp(24, 150));
        app->currentDocument = doc.get();
        doc->invertDialog.m_nApplyTo = IDC_FX_APPLY_HIGHLIGHTED;
        // 64 bytes on the clipboard, then a zoomed view, a selection and
        // both markers.
        doc->selectionStart = 0;
        doc->selectionEnd = 64;
        ASSERT_EQ(doc->UserOpCopy(), RESULT_OK);
        static_cast<DocumentPositions&>(*doc) = {.peakSelectionStart = 6, .peakSelectionEnd = 6, .peakViewStart = 2,
                                                 .peakViewEnd = 22, .peakTotal = 24, .peakViewLength = 20,
                                                 .peakBeginMarker = 6, .peakEndMarker = 18,
                                                 .selectionStart = c.selectionStart, .selectionEnd = c.selectionEnd,
                                                 .viewStart = 40, .viewEnd = 360, .dataLength = 400,
                                                 .selectionLength = c.selectionEnd - c.selectionStart,
                                                 .viewLength = 320, .beginMarker = 100, .endMarker = 300};
        const DocumentState before = State();
        ASSERT_EQ(c.edit(*this), RESULT_OK);
        const DocumentState edited = State();
        ASSERT_EQ(doc->UserOpUndo(), RESULT_OK);
        EXPECT_TRUE(State().positions == before.positions);
        EXPECT_EQ(State().pcm, before.pcm);
        ASSERT_EQ(doc->UserOpRedo(), RESULT_OK);
        EXPECT_TRUE(State().positions == edited.positions);
        EXPECT_EQ(State().pcm, edited.pcm);
        ASSERT_EQ(doc->UserOpUndo(), RESULT_OK);
        EXPECT_TRUE(State().positions == before.positions);
        EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
    }
}

// What the user does between an undo and a redo stays: the redo moves the
// view and the markers the user has now as the edit moved them, rather than
// putting back where they stood before the undo.
TEST_F(EditorDocUndoTest, RedoKeepsTheViewAndMarkersTheUserSetAfterTheUndo)
{
    using Routine = OperationResult (CEditorDoc::*)();
    const struct {
        const char* what;
        uint32_t selectionStart;
        uint32_t selectionEnd;
        Routine edit;
        uint32_t userViewStart, userViewEnd, userBegin; // set after the undo
        uint32_t viewStart, viewEnd, beginMarker, endMarker; // after the redo
    } cases[] = {
        // 100 bytes out: the view fits the shorter data, markers after the cut move back.
        {"cut", 100, 200, &CEditorDoc::UserOpCut, 0, 200, 250, 0, 200, 150, 200},
        {"cut, the view past the new end", 100, 200, &CEditorDoc::UserOpCut, 120, 400, 20, 120, 300, 20, 200},
        // 64 bytes in at 100: markers after it move on, the view stays.
        {"paste insert", 100, 100, &CEditorDoc::UserOpPasteInsert, 200, 400, 250, 200, 400, 314, 364},
        // The length stays: so do the view and the markers.
        {"region tool", 100, 200, &CEditorDoc::UserOpInvert, 0, 100, 10, 0, 100, 10, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewDocument(8, 1, Ramp(400, 0), Ramp(24, 150));
        app->currentDocument = doc.get();
        doc->invertDialog.m_nApplyTo = IDC_FX_APPLY_HIGHLIGHTED;
        doc->selectionStart = 0;
        doc->selectionEnd = 64;
        ASSERT_EQ(doc->UserOpCopy(), RESULT_OK);
        static_cast<DocumentPositions&>(*doc) = {.peakViewStart = 2, .peakViewEnd = 22, .peakTotal = 24,
                                                 .peakViewLength = 20, .peakBeginMarker = 6, .peakEndMarker = 18,
                                                 .selectionStart = c.selectionStart, .selectionEnd = c.selectionEnd,
                                                 .viewStart = 40, .viewEnd = 360, .dataLength = 400,
                                                 .selectionLength = c.selectionEnd - c.selectionStart,
                                                 .viewLength = 320, .beginMarker = 100, .endMarker = 300};
        ASSERT_EQ((doc.get()->*c.edit)(), RESULT_OK);
        ASSERT_EQ(doc->UserOpUndo(), RESULT_OK);
        doc->viewStart = c.userViewStart;
        doc->viewEnd = c.userViewEnd;
        doc->viewLength = c.userViewEnd - c.userViewStart;
        doc->beginMarker = c.userBegin;
        ASSERT_EQ(doc->UserOpRedo(), RESULT_OK);
        EXPECT_EQ(doc->viewStart, c.viewStart);
        EXPECT_EQ(doc->viewEnd, c.viewEnd);
        EXPECT_EQ(doc->viewLength, c.viewEnd - c.viewStart);
        EXPECT_EQ(doc->beginMarker, c.beginMarker);
        EXPECT_EQ(doc->endMarker, c.endMarker);
        EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
    }
}

// The first data of an empty document is shown whole; undone, the document
// is empty again, and redone, the data is shown whole again, not through
// the empty view of the empty document.
TEST_F(EditorDocUndoTest, DataPastedIntoAnEmptyDocumentShowsWholeAgainWhenRedone)
{
    using Routine = OperationResult (CEditorDoc::*)();
    const struct {
        const char* what;
        Routine paste;
    } cases[] = {
        {"paste insert", &CEditorDoc::UserOpPasteInsert},
        {"paste over", &CEditorDoc::UserOpPasteOver},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        NewDocument(8, 1, Ramp(100, 0), Ramp(4, 150));
        doc->selectionEnd = 100;
        ASSERT_EQ(doc->UserOpCopy(), RESULT_OK);
        NewDocument(8, 1, {}, {});
        ASSERT_EQ((doc.get()->*c.paste)(), RESULT_OK);
        const DocumentPositions shown = *doc;
        EXPECT_EQ(shown.viewEnd, 100u);
        ASSERT_EQ(doc->UserOpUndo(), RESULT_OK);
        EXPECT_EQ(doc->dataLength, 0u);
        EXPECT_EQ(doc->viewEnd, 0u);
        EXPECT_EQ(doc->hasAudio, 0);
        ASSERT_EQ(doc->UserOpRedo(), RESULT_OK);
        EXPECT_EQ(doc->dataLength, 100u);
        EXPECT_TRUE(DocumentPositions(*doc) == shown);
        EXPECT_EQ(doc->hasAudio, 1);
        EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
    }
}

// A whole file changes hands by renames, never by a copy of hundreds of
// megabytes: the undo of a whole-file replace gives its redo entry the work
// file itself, and the redo installs that entry's file as the work file.
// The undo entry keeps its own file, which the redo regains.
TEST_F(EditorDocUndoTest, UndoAndRedoOfAReplaceHandWholeFilesOnByRenames)
{
    NewDocument(8, 1, Ramp(64, 0), Ramp(4, 200));
    const Audio before = Current();
    ASSERT_EQ(Replace(Source(Ramp(40, 90), {1, 2, 3, 4}, 16, 2, 44100)), RESULT_OK);
    const Audio after = Current();
    const ino_t replaced[] = {InodeOf(doc->workFile.pcmPath), InodeOf(doc->workFile.peakPath)};
    const UndoEntry& undo = doc->undoRing[doc->undoTop];
    const ino_t undoFiles[] = {InodeOf(undo.file.pcmPath), InodeOf(undo.file.peakPath)};

    ASSERT_EQ(Run(OP_UNDO), RESULT_OK);
    EXPECT_TRUE(Current() == before);
    const UndoEntry& redo = doc->redoRing[doc->redoTop];
    EXPECT_EQ(InodeOf(redo.file.pcmPath), replaced[0]);
    EXPECT_EQ(InodeOf(redo.file.peakPath), replaced[1]);

    ASSERT_EQ(Run(OP_REDO), RESULT_OK);
    EXPECT_TRUE(Current() == after);
    EXPECT_EQ(InodeOf(doc->workFile.pcmPath), replaced[0]);
    EXPECT_EQ(InodeOf(doc->workFile.peakPath), replaced[1]);
    EXPECT_EQ(InodeOf(undo.file.pcmPath), undoFiles[0]);
    EXPECT_EQ(InodeOf(undo.file.peakPath), undoFiles[1]);
    ASSERT_EQ(Run(OP_UNDO), RESULT_OK);
    EXPECT_TRUE(Current() == before);
    ExpectScratchEmpty();
    EXPECT_EQ(boxes.Count(), 0u);
}
