/*
 * Runs the echo, reverb and multi voice routines of a document and checks the samples, progress,
 * cancelling and undo. Each test opens a document through the fixture, sets the matching dialog's
 * values directly and calls the routine through a member pointer. Two kinds of expected result
 * back each other up: hand-worked taps for an impulse, and the pass engine run separately over the
 * same range. The opened document replaces the fixture's previous one, so dialog values and ranges
 * have to be set after it.
 */
#include <cmath>
#include <limits>
#include <vector>

#include "DocumentFixture.h"
#include "EchoPasses.h"
#include "FXResource.h"
#include "SampleLayout.h"

namespace {

using Routine = OperationResult (CEditorDoc::*)();

// Ties a tool's trace name to its document routine and to the kind that selects its dialog.
struct EchoTool {
    const char* name;
    Routine routine;
    EchoPassKind kind;
};

// The impulse test indexes this table with the numeric value of the kind, so the entries must stay
// in the order of the enumerator values.
const EchoTool TOOLS[] = {
    {"echo", &CEditorDoc::UserOpEcho, EchoPassKind::Echo},
    {"reverb", &CEditorDoc::UserOpReverb, EchoPassKind::Reverb},
    {"multi voice", &CEditorDoc::UserOpMultiVoice, EchoPassKind::MultiVoice},
};

class EditorDocEchoToolsTest : public DocumentFixture {
public:
    // Returns a reference into the current document, so writes change what the routine will read.
    // Echo is the fall-through case, which a new kind would also get until it has its own branch.
    CEchoToolDialog& Dialog(EchoPassKind kind) const
    {
        if (kind == EchoPassKind::Reverb)
            return doc->reverbDialog;
        if (kind == EchoPassKind::MultiVoice)
            return doc->multiVoiceDialog;
        return doc->echoDialog;
    }
    // The default rate of 8000 makes 1 ms exactly 8 frames, so tests can work out delays in whole
    // frames. All three dialogs are set to the whole file; a test wanting another scope changes it
    // after this call.
    void Open(int bits, int channels, const Bytes& pcm, int rate = 8000)
    {
        NewDocument(bits, channels, pcm, PeaksFor(pcm.size(), bits, channels), rate);
        for (const EchoPassKind kind : {EchoPassKind::Echo, EchoPassKind::Reverb, EchoPassKind::MultiVoice})
            Dialog(kind).m_nApplyTo = IDC_FX_APPLY_ALL;
    }
    // Dry 100 %, wet 50 %, decline 50 %, both channels, the delays in ms.
    void Levels(CEchoToolDialog& dialog, float leftDelay, float rightDelay)
    {
        // Both channels are filled even for mono documents, so one helper serves every layout.
        for (int channel = 0; channel < 2; ++channel) {
            dialog.m_volume1.percent[channel] = 100;
            dialog.m_volume1.bPercentSet[channel] = 1;
            dialog.m_volume2.percent[channel] = 50;
            dialog.m_volume2.bPercentSet[channel] = 1;
            dialog.m_value5.value[channel] = 50;
        }
        dialog.m_value3.value[0] = leftDelay;
        dialog.m_value3.value[1] = rightDelay;
    }
};

// An impulse of 10000 at 8000 Hz, 16-bit mono, a 1 ms delay (8 frames):
// the taps land at frames 0, 8, 16, 24 and 32 of the whole file.
TEST_F(EditorDocEchoToolsTest, AnImpulseGivesEachToolsTaps)
{
    // With the dry level at 100 % and the wet level at 50 %, the first repeat is 10000 * 0.5 =
    // 5000. Echo then halves each further repeat: 2500, 1250, 625. Multi voice gives its two
    // repeats the same level, and the zeros check that nothing follows them.
    const struct {
        EchoPassKind kind;
        std::vector<int> taps;
    } cases[] = {
        {EchoPassKind::Echo, {10000, 5000, 2500, 1250, 625}},
        {EchoPassKind::Reverb, {10000, 5000, 2500, 2500, 1875}},
        {EchoPassKind::MultiVoice, {10000, 5000, 5000, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // Forty frames hold the taps at 0 to 32; a further one would land at frame 40, just past
        // the end.
        std::vector<int> impulse(40, 0);
        impulse[0] = 10000;
        Open(16, 1, Pcm16(impulse));
        Levels(Dialog(c.kind), 1, 1);
        const Routine routine = TOOLS[int(c.kind)].routine;
        ASSERT_EQ((doc.get()->*routine)(), RESULT_OK);
        std::vector<int> expected(40, 0);
        for (size_t k = 0; k < c.taps.size(); ++k)
            expected[k * 8] = c.taps[k];
        // Comparing all the frames also proves that the ones between the taps stay silent.
        EXPECT_EQ(Samples16Of(State().pcm), expected);
        EXPECT_EQ(boxes.Count(), 0u);
        ExpectScratchEmpty();
        ExpectUndoAndRedo(Pcm16(impulse), Pcm16(expected));
    }
}

// Every tool on every layout and scope writes what the pass engine gives
// for the range, leaves the rest alone, and undoes and redoes to the byte.
TEST_F(EditorDocEchoToolsTest, EveryToolLayoutAndScopeRewritesOnlyItsRange)
{
    // Ranges are half open, with the last frame excluded. Markers in 16-bit stereo, at 4 bytes a
    // frame, cover bytes 2800 up to 11800, a length of 9000.
    const struct {
        int radio;
        uint32_t first, last; // in frames
    } scopes[] = {{IDC_FX_APPLY_ALL, 0, 3000}, {IDC_FX_APPLY_HIGHLIGHTED, 100, 2100}, {IDC_FX_APPLY_MARKERS, 700, 2950}};
    for (const EchoTool& tool : TOOLS)
        for (const SampleLayout layout : std::vector<SampleLayout>{{8, 1}, {8, 2}, {16, 1}, {16, 2}})
            for (const auto& s : scopes) {
                SCOPED_TRACE(std::string(tool.name) + " " + std::to_string(layout.bits) + "-bit " +
                             std::to_string(layout.Channels()) + " scope " + std::to_string(s.radio));
                const uint32_t frame = layout.FrameBytes();
                const Bytes original = Ramp(3000 * frame, 17);
                Open(layout.bits, layout.channels, original);
                CEchoToolDialog& dialog = Dialog(tool.kind);
                // Different delays for left and right make a mix-up of the channels show in the
                // stereo layouts.
                Levels(dialog, 3, 5);
                dialog.m_nApplyTo = s.radio;
                // The other scope holds a decoy range, so that the wrong one shows.
                const bool markers = s.radio == IDC_FX_APPLY_MARKERS;
                // Positions in the document are byte offsets, so frame numbers are multiplied by
                // the frame size.
                doc->selectionStart = (markers ? 10 : s.first) * frame;
                doc->selectionEnd = (markers ? 20 : s.last) * frame;
                doc->beginMarker = (markers ? s.first : 30) * frame;
                doc->endMarker = (markers ? s.last : 40) * frame;
                ASSERT_EQ((doc.get()->*tool.routine)(), RESULT_OK);

                Bytes expected = original;
                // The plan uses the dialog's own parameters, so this test checks the choice of
                // range and the copying around it; the impulse test checks the arithmetic.
                const EchoPassPlan plan =
                    MakeEchoPassPlan(dialog.Parameters().passes, layout, uint32_t(doc->bytesPerSecond));
                const uint32_t first = s.first * frame;
                const uint32_t length = (s.last - s.first) * frame;
                Bytes range(length, 0);
                // The engine sees the range alone: no repeat of earlier audio enters it, and its
                // own repeats are cut off at its end.
                RunEchoPasses(plan, original.data() + first, range.data(), length);
                std::copy(range.begin(), range.end(), expected.begin() + first);
                EXPECT_EQ(State().pcm, expected);
                // Guards against an empty success: if the effect changed nothing, a routine that
                // merely copied the file would pass the check above.
                EXPECT_NE(range, Slice(original, first, first + length));
                ExpectScratchEmpty();
                ExpectUndoAndRedo(original, expected);
            }
}

// The range for the progress counts every byte each pass steps through,
// and the position moves on each 8192 bytes of that count.
TEST_F(EditorDocEchoToolsTest, ProgressCountsEveryPass)
{
    Open(16, 2, Ramp(40000, 3));
    CEchoToolDialog& dialog = doc->echoDialog;
    Levels(dialog, 100, 100); // 800 frames, 3200 bytes a delay
    // 50 % declining by 50 %: six passes, k delays short each.
    uint64_t total = 0;
    // The sum is 6 * 40000 - 15 * 3200 = 192000 bytes.
    for (uint64_t k = 0; k < 6; ++k)
        total += 40000 - k * 3200;
    ASSERT_EQ(doc->UserOpEcho(), RESULT_OK);
    ASSERT_GE(progress.ranges.size(), 2u);
    // Progress is kept in hundredths of the byte count, here 1920. The walk's range is the second
    // one set, after the operation's own.
    EXPECT_EQ(progress.ranges[1], uint32_t(total / 100));
    // The operation's start, the walk's start, then each boundary.
    std::vector<uint32_t> expected{0, 0};
    // Gives 81, 163 and so on up to 1884 for byte 188416, which is 23 boundaries.
    for (uint64_t at = 8192; at <= total; at += 8192)
        expected.push_back(uint32_t(at / 100));
    ASSERT_GE(progress.positions.size(), expected.size());
    // Only the leading positions are compared, because later steps of the operation may report
    // more.
    EXPECT_EQ(std::vector<uint32_t>(progress.positions.begin(), progress.positions.begin() + long(expected.size())),
              expected);
}

TEST_F(EditorDocEchoToolsTest, CancelAtAnyPointLeavesTheDocumentAsItWas)
{
    for (const EchoTool& tool : TOOLS)
        for (const int call : {1, 2, 5, 9}) {
            SCOPED_TRACE(std::string(tool.name) + " at call " + std::to_string(call));
            Open(16, 2, Ramp(40000, 5));
            Levels(Dialog(tool.kind), 10, 20);
            const DocumentState before = State();
            // The progress object outlives each document, so a cancel flag or call count left from
            // the previous round would spoil this one.
            progress.m_bCancel = 0;
            progress.setPosCalls = 0;
            progress.CancelAtCall(call);
            EXPECT_EQ((doc.get()->*tool.routine)(), RESULT_CANCELLED);
            // Disarms the cancel before the next round.
            progress.CancelAtCall(0);
            EXPECT_TRUE(State() == before);
            EXPECT_EQ(boxes.Count(), 0u);
            ExpectScratchEmpty();
        }
}

// Whatever the values that reach the run (a damaged preset file, a caller
// of its own), the passes end and the samples stay in range.
TEST_F(EditorDocEchoToolsTest, OutlandishValuesStillRunAndEnd)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A delay of 1e6 ms at 8000 Hz is 8 million frames, far beyond the 2000 frames of this
    // document.
    const struct {
        const char* what;
        float decline;
        float delay;
        int voices;
    } cases[] = {
        {"decline 0", 0, 1, 2},      {"decline -5", -5, 1, 2},    {"decline NaN", nan, 1, 2},
        {"decline 1e9", 1e9f, 1, 2}, {"delay past the range", 50, 1e6f, 2},
        {"delay NaN", 50, nan, 2},   {"no voices", 50, 1, 0},     {"99 voices", 50, 1, 99},
    };
    for (const EchoTool& tool : TOOLS)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(tool.name) + " " + c.what);
            Open(8, 2, Ramp(4000, 0));
            CEchoToolDialog& dialog = Dialog(tool.kind);
            Levels(dialog, c.delay, c.delay);
            // Has to follow the call that sets the levels, which writes a decline of 50.
            dialog.m_value5.value[0] = dialog.m_value5.value[1] = c.decline;
            doc->multiVoiceDialog.m_nVoices = c.voices;
            // Strange values are expected to give a normal result with no message box and an
            // unchanged length; the samples themselves are not compared.
            EXPECT_EQ((doc.get()->*tool.routine)(), RESULT_OK);
            EXPECT_EQ(State().pcm.size(), 4000u);
            EXPECT_EQ(boxes.Count(), 0u);
        }
}

} // namespace
