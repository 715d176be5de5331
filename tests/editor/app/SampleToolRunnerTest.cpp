/*
 * Runs each sample tool by two routes over the same bytes and requires the same result.
 * RunSampleTool takes a parameter record and writes to a scratch record; the document's own
 * command takes its settings from a dialog and changes the document in place. The runner therefore
 * goes first, while the data is still untouched. Seven tool setups, four formats and three ranges
 * give 84 combinations, each on a newly opened document.
 */
#include <functional>
#include <string>

#include "CopyChannelDialog.h"
#include "DocumentFixture.h"
#include "FXResource.h"
#include "SampleToolDialog.h"
#include "SampleToolRunner.h"

namespace {

using Routine = OperationResult (CEditorDoc::*)();

// One tool set up twice to the same values: once in its dialog as a user
// leaves it, once as the record its runner reads.
struct RunnerCase {
    const char* what;
    const SampleTool& tool;
    Routine routine;
    // Picks the dialog out of a document given later, since the table is built before any document
    // exists.
    CSampleToolDialog& (*dialog)(CEditorDoc& doc);
    std::function<void(CSampleToolDialog&)> setDialog;
    // Its scope is left unset here; RunnerOutput fills it in for each range.
    SampleToolParameters record;
};

// Index 0 of the percentages is the left channel, 1 the right; copyFrom counts the same way, so 1
// copies from the right.
SampleToolParameters Record(bool left, bool right, double leftPercent = 100.0, double rightPercent = 100.0,
                            int copyFrom = 0)
{
    SampleToolParameters parameters;
    parameters.left = left;
    parameters.right = right;
    parameters.percent[0] = leftPercent;
    parameters.percent[1] = rightPercent;
    parameters.copyFrom = copyFrom;
    return parameters;
}

void Channels(CSampleToolDialog& dialog, int left, int right)
{
    dialog.m_bLeft = left;
    dialog.m_bRight = right;
}

const RunnerCase CASES[] = {
    {"volume", VOLUME_TOOL, &CEditorDoc::UserOpVolume, [](CEditorDoc& d) -> CSampleToolDialog& { return d.volumeDialog; },
     [](CSampleToolDialog& d) {
         // 37.5 and 150 are exact in binary, so the dialog's floats and the record's doubles hold
         // equal values and rounding cannot make the routes differ.
         d.m_volume1.percent[0] = 37.5f;
         d.m_volume1.percent[1] = 150.0f;
     },
     Record(true, true, 37.5, 150.0)},
    {"mute left", MUTE_TOOL, &CEditorDoc::UserOpMute, [](CEditorDoc& d) -> CSampleToolDialog& { return d.muteDialog; },
     [](CSampleToolDialog& d) { Channels(d, 1, 0); }, Record(true, false)},
    {"invert right", INVERT_TOOL, &CEditorDoc::UserOpInvert, [](CEditorDoc& d) -> CSampleToolDialog& { return d.invertDialog; },
     [](CSampleToolDialog& d) { Channels(d, 0, 1); }, Record(false, true)},
    {"reverse both", REVERSE_TOOL, &CEditorDoc::UserOpReverse, [](CEditorDoc& d) -> CSampleToolDialog& { return d.reverseDialog; },
     [](CSampleToolDialog& d) { Channels(d, 1, 1); }, Record(true, true)},
    {"reverse left", REVERSE_TOOL, &CEditorDoc::UserOpReverse, [](CEditorDoc& d) -> CSampleToolDialog& { return d.reverseDialog; },
     [](CSampleToolDialog& d) { Channels(d, 1, 0); }, Record(true, false)},
    {"swap", SWAP_TOOL, &CEditorDoc::UserOpSwap, [](CEditorDoc& d) -> CSampleToolDialog& { return d.swapDialog; }, [](CSampleToolDialog&) {},
     Record(true, true)},
    {"copy right to left", COPY_CHANNEL_TOOL, &CEditorDoc::UserOpCopyChannel, [](CEditorDoc& d) -> CSampleToolDialog& { return d.copyChannelDialog; },
     [](CSampleToolDialog& d) {
         // The direction flags exist only in the derived dialog; the cast holds because this
         // case's selector returns copyChannelDialog.
         auto& copy = static_cast<CCopyChannelDialog&>(d);
         copy.m_bLeftToRight = 0;
         copy.m_bRightToLeft = 1;
     },
     Record(true, true, 100.0, 100.0, 1)},
};

// One range named both ways: radio is the button the dialog path reads, scope the value the
// runner's record takes.
struct Scope {
    const char* what;
    int radio;
    int scope;
    // Byte offsets, with last excluded: 8 to 40 is 32 bytes. All are multiples of 4, the largest
    // frame used here, so no format has a frame split.
    uint32_t first, last;
};

// Selection and markers each hold a range of their own, so that the wrong one shows.
const Scope SCOPES[] = {
    {"selection", IDC_FX_APPLY_HIGHLIGHTED, SELECTED_AREA, 8, 40},
    {"markers", IDC_FX_APPLY_MARKERS, MARKER_AREA, 48, 96},
    {"whole file", IDC_FX_APPLY_ALL, ENTIRE_FILE, 0, 96},
};

class SampleToolRunnerTest : public DocumentFixture {
public:
    void Open(int bits, int channels)
    {
        // The length must match the end of the whole-file entry in SCOPES; 96 bytes are 24 frames
        // of 16-bit stereo.
        const Bytes pcm = Ramp(96, 200);
        NewDocument(bits, channels, pcm, PeaksFor(pcm.size(), bits, channels));
        doc->selectionStart = SCOPES[0].first;
        doc->selectionEnd = SCOPES[0].last;
        doc->beginMarker = SCOPES[1].first;
        doc->endMarker = SCOPES[1].last;
        doc->peakSelectionStart = doc->peakSelectionEnd = doc->peakBeginMarker = doc->peakEndMarker = 0;
    }
    // The runner's output in scratch record B, which is emptied again.
    Bytes RunnerOutput(const RunnerCase& c, const Scope& s)
    {
        SampleToolParameters record = c.record;
        record.scope = s.scope;
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(RunSampleTool(c.tool, *doc, record, doc->tempB, &progress), RESULT_OK);
        // Copied out before the cleanup empties the record the view belongs to.
        const Bytes out(doc->tempB->pcmView, doc->tempB->pcmView + doc->tempB->pcmSize);
        EXPECT_EQ(CleanupTempAudioFile(doc->tempB, 0), RESULT_OK);
        return out;
    }
};

// The runner, given only the document and the record, writes what the
// document's own command writes over the range through the dialog, with no
// current document on the application to find.
TEST_F(SampleToolRunnerTest, TheRunnerWritesWhatTheDialogPathWrites)
{
    struct Format {
        int bits, channels;
    };
    for (const RunnerCase& c : CASES) {
        for (const Format f : {Format{8, 1}, Format{8, 2}, Format{16, 1}, Format{16, 2}}) {
            for (const Scope& s : SCOPES) {
                SCOPED_TRACE(std::string(c.what) + ", " + s.what + ", " + std::to_string(f.bits) + " bit, " +
                             std::to_string(f.channels) + " channels");
                // Opened again for each combination, since the command below changes the
                // document's data.
                Open(f.bits, f.channels);
                const Bytes before = State().pcm;
                const Bytes ran = RunnerOutput(c, s);
                ASSERT_EQ(ran.size(), s.last - s.first);
                // The runner may write only to the scratch record.
                EXPECT_EQ(State().pcm, before);

                CSampleToolDialog& dialog = c.dialog(*doc);
                dialog.m_nApplyTo = s.radio;
                c.setDialog(dialog);
                // The command has to work on the document it is called on, not on one looked up
                // through the application; the pointer is put back afterwards.
                app->currentDocument = nullptr;
                ASSERT_EQ(((*doc).*(c.routine))(), RESULT_OK);
                app->currentDocument = doc.get();
                const Bytes after = State().pcm;
                EXPECT_EQ(Slice(after, s.first, s.last), ran);
                // Bytes outside the range must stay as they were; for the whole file both outer
                // slices are empty.
                EXPECT_EQ(Slice(after, 0, s.first), Slice(before, 0, s.first));
                EXPECT_EQ(Slice(after, s.last, after.size()), Slice(before, s.last, before.size()));
                ExpectScratchEmpty();
            }
        }
    }
}

} // namespace
