// Every tool's runner straight on a document, no dialog and no current
// document on the application, against what the document's own command
// makes of the same values left in the tool's dialog.
#include <algorithm>
#include <cstring>
#include <string>

#include "ConvertAudioFile.h"
#include "CopyChannelDialog.h"
#include "DocumentFixture.h"
#include "EchoToolRunner.h"
#include "FXResource.h"
#include "InsertRunner.h"
#include "MixPasteRunner.h"
#include "SampleToolRunner.h"
#include "SorvexToolRunner.h"
#include "TempoToolRunner.h"

namespace {

using Routine = OperationResult (CEditorDoc::*)();

// One tool set up twice to the same values: once in its dialog as a user
// leaves it, once as the record its runner reads.
struct ToolCase {
    const char* what;
    // A pointer to the document's command, which reads its values from the dialog and changes the
    // work file.
    Routine routine;
    // The runner writes a whole new work file, else the changed range alone.
    bool wholeFile;
    // Gives the dialog as its base type, which is enough for the test to set the Apply To choice
    // the same way for every tool.
    CFXDialog& (*dialog)(CEditorDoc& doc);
    void (*setDialog)(CEditorDoc& doc);
    // Holds the same values as setDialog, written out a second time. When one of the two changes
    // the other must follow, or the comparison fails.
    int (*runRunner)(CEditorDoc& doc, int scope, OperationProgress* progress);
};

// Starts from the record's defaults and sets only the range, so each runner names just the values
// its tool needs.
template <typename Record>
Record Scoped(int scope)
{
    Record record;
    record.scope = scope;
    return record;
}

// Sends the output to scratch record B, where RunnerOutput looks for it. The other run helpers use
// the same record.
int RunSample(const SampleTool& tool, CEditorDoc& doc, const SampleToolParameters& record,
              OperationProgress* progress)
{
    return RunSampleTool(tool, doc, record, doc.tempB, progress);
}

SampleToolParameters Channels(int scope, bool left, bool right)
{
    SampleToolParameters record = Scoped<SampleToolParameters>(scope);
    record.left = left;
    record.right = right;
    return record;
}

// Sets the flags along with the numbers, so both channels count as given in percent.
void SetPercent(FXVolumePair& pair, float left, float right)
{
    pair.percent[0] = left;
    pair.percent[1] = right;
    pair.bPercentSet[0] = pair.bPercentSet[1] = 1;
}

// The same values for chorus and flange: gains in percent, so that the
// record holds them as fractions exactly.
void SetPhaser(CFlangeDialog& dialog, float delay)
{
    SetPercent(dialog.m_volume1, 50.0f, 25.0f);
    SetPercent(dialog.m_volume2, 75.0f, 100.0f);
    dialog.m_value3.value[0] = delay;
    dialog.m_value3.value[1] = delay / 2;
    dialog.m_value4.value[0] = dialog.m_value4.value[1] = 2.0f;
    dialog.m_value6.value[0] = dialog.m_value6.value[1] = 3.0f;
    dialog.m_value7.value[0] = 0.0f;
    dialog.m_value7.value[1] = 90.0f;
}

// The record's order isn't the dialog's: the four gains come first, then the values of m_value6
// and m_value7, then the delays and m_value4. The right delay is half the left one, so 30 gives 30
// and 15 for chorus, and 6 gives 6 and 3 for flange.
int RunPhaser(const SorvexTool& tool, CEditorDoc& doc, int scope, OperationProgress* progress, float delay)
{
    SorvexToolParameters record = Scoped<SorvexToolParameters>(scope);
    record.phaser = {0.5f, 0.25f, 0.75f, 1.0f, 3.0f, 3.0f, 0.0f, 90.0f, delay, delay / 2, 2.0f, 2.0f};
    return RunSorvexTool(tool, doc, record, doc.tempB, progress);
}

// Climbs by 15 from 10, so the bands get 10, 25, 40 and so on. No two are alike, which makes a
// gain on the wrong band visible.
float BandPercent(int band)
{
    return float(10 + 15 * band);
}

void SetEqualizer(CEditorDoc& doc)
{
    doc.equalizerDialog.m_nSlope = 1;
    for (int band = 0; band < CEqualizerDialog::BANDS; ++band)
        SetPercent(doc.equalizerDialog.m_bands[band], BandPercent(band), 100.0f);
}

// Matches SetEqualizer: slope 1 is curve mode 1, the left gains are the percentages divided by
// 100, and the right side's 100 percent is a gain of 1.
int RunEqualizer(CEditorDoc& doc, int scope, OperationProgress* progress)
{
    SorvexToolParameters record = Scoped<SorvexToolParameters>(scope);
    record.equalizer.curveMode = 1;
    for (int band = 0; band < CEqualizerDialog::BANDS; ++band) {
        record.equalizer.leftGain[band] = BandPercent(band) / 100.0f;
        record.equalizer.rightGain[band] = 1.0f;
    }
    return RunSorvexTool(EQUALIZER_TOOL, doc, record, doc.tempB, progress);
}

int RunTempo(const TempoTool& tool, CEditorDoc& doc, int scope, OperationProgress* progress, float initial,
             float final)
{
    // The braces build the tempo record in place, with scope, initial and final value in that
    // order.
    return RunTempoTool(tool, doc, {scope, initial, final}, doc.tempB, progress);
}

// A fade out on the left and in on the right, logarithmic, so that each
// channel's own ramp and the slope both show.
void SetFade(CEditorDoc& doc)
{
    SetPercent(doc.fadeDialog.m_volume1, 100.0f, 10.0f);
    SetPercent(doc.fadeDialog.m_volume2, 20.0f, 100.0f);
    doc.fadeDialog.m_nSlope = 1;
}

int RunFade(CEditorDoc& doc, int scope, OperationProgress* progress)
{
    SampleToolParameters record = Scoped<SampleToolParameters>(scope);
    // The pairs stand in the order of m_volume1 and m_volume2, and true is the dialog's slope 1.
    record.fade = {{100.0f, 10.0f}, {20.0f, 100.0f}, true};
    return RunSample(FADE_TOOL, doc, record, progress);
}

// Delays short against the 8000 Hz fixture's ranges, so that the later
// passes land inside them; a dry level below full, so that even a range the
// passes miss changes. Each channel its own values, so that a swap shows.
void SetEchoTool(CEchoToolDialog& dialog)
{
    SetPercent(dialog.m_volume1, 80.0f, 60.0f);
    SetPercent(dialog.m_volume2, 50.0f, 40.0f);
    dialog.m_value3.value[0] = 20.0f;
    dialog.m_value3.value[1] = 35.0f;
    dialog.m_value5.value[0] = 40.0f;
    dialog.m_value5.value[1] = 60.0f;
}

// The pairs follow SetEchoTool in order: m_volume1, m_volume2, m_value3, m_value5. Echo, reverb
// and multi voice share this helper and differ only in kind, name and number of voices.
int RunEcho(CEditorDoc& doc, int scope, OperationProgress* progress, EchoPassKind kind, const char* toolName,
            int voices = 2)
{
    EchoToolParameters record = Scoped<EchoToolParameters>(scope);
    record.passes = {kind, {80.0f, 60.0f}, {50.0f, 40.0f}, {20.0f, 35.0f}, {40.0f, 60.0f}, voices};
    return RunEchoTool(doc, record, doc.tempB, progress, toolName);
}

// Each lambda that hands out a dialog states its reference return type. Without it the type would
// be deduced as a plain value and the test would set up a copy. None of the lambdas captures
// anything, which is what lets them turn into function pointers.
const ToolCase CASES[] = {
    {"fade", &CEditorDoc::UserOpFade, false, [](CEditorDoc& d) -> CFXDialog& { return d.fadeDialog; }, SetFade,
     RunFade},
    {"echo", &CEditorDoc::UserOpEcho, false, [](CEditorDoc& d) -> CFXDialog& { return d.echoDialog; },
     [](CEditorDoc& d) { SetEchoTool(d.echoDialog); },
     [](CEditorDoc& d, int scope, OperationProgress* p) {
         return RunEcho(d, scope, p, EchoPassKind::Echo, "CEchoDialog");
     }},
    {"reverb", &CEditorDoc::UserOpReverb, false, [](CEditorDoc& d) -> CFXDialog& { return d.reverbDialog; },
     [](CEditorDoc& d) { SetEchoTool(d.reverbDialog); },
     [](CEditorDoc& d, int scope, OperationProgress* p) {
         return RunEcho(d, scope, p, EchoPassKind::Reverb, "CReverbDialog");
     }},
    {"multi voice", &CEditorDoc::UserOpMultiVoice, false,
     [](CEditorDoc& d) -> CFXDialog& { return d.multiVoiceDialog; },
     [](CEditorDoc& d) {
         SetEchoTool(d.multiVoiceDialog);
         // This voice count has to equal the 3 that the runner below passes, as the helper's
         // default is 2.
         d.multiVoiceDialog.m_nVoices = 3;
     },
     [](CEditorDoc& d, int scope, OperationProgress* p) {
         return RunEcho(d, scope, p, EchoPassKind::MultiVoice, "CMultiVoiceDialog", 3);
     }},
    {"volume", &CEditorDoc::UserOpVolume, false, [](CEditorDoc& d) -> CFXDialog& { return d.volumeDialog; },
     [](CEditorDoc& d) { SetPercent(d.volumeDialog.m_volume1, 37.5f, 150.0f); },
     [](CEditorDoc& d, int scope, OperationProgress* p) {
         SampleToolParameters record = Scoped<SampleToolParameters>(scope);
         // 37.5 and 150 have exact binary forms, so the double here and the float in the dialog
         // are the same number.
         record.percent[0] = 37.5;
         record.percent[1] = 150.0;
         return RunSample(VOLUME_TOOL, d, record, p);
     }},
    {"mute left", &CEditorDoc::UserOpMute, false, [](CEditorDoc& d) -> CFXDialog& { return d.muteDialog; },
     [](CEditorDoc& d) {
         d.muteDialog.m_bLeft = 1;
         d.muteDialog.m_bRight = 0;
     },
     [](CEditorDoc& d, int scope, OperationProgress* p) { return RunSample(MUTE_TOOL, d, Channels(scope, true, false), p); }},
    {"invert right", &CEditorDoc::UserOpInvert, false, [](CEditorDoc& d) -> CFXDialog& { return d.invertDialog; },
     [](CEditorDoc& d) {
         d.invertDialog.m_bLeft = 0;
         d.invertDialog.m_bRight = 1;
     },
     [](CEditorDoc& d, int scope, OperationProgress* p) { return RunSample(INVERT_TOOL, d, Channels(scope, false, true), p); }},
    {"reverse", &CEditorDoc::UserOpReverse, false, [](CEditorDoc& d) -> CFXDialog& { return d.reverseDialog; },
     [](CEditorDoc& d) { d.reverseDialog.m_bLeft = d.reverseDialog.m_bRight = 1; },
     [](CEditorDoc& d, int scope, OperationProgress* p) { return RunSample(REVERSE_TOOL, d, Channels(scope, true, true), p); }},
    {"swap", &CEditorDoc::UserOpSwap, false, [](CEditorDoc& d) -> CFXDialog& { return d.swapDialog; },
     [](CEditorDoc&) {},
     [](CEditorDoc& d, int scope, OperationProgress* p) { return RunSample(SWAP_TOOL, d, Channels(scope, true, true), p); }},
    {"copy right to left", &CEditorDoc::UserOpCopyChannel, false,
     [](CEditorDoc& d) -> CFXDialog& { return d.copyChannelDialog; },
     [](CEditorDoc& d) {
         d.copyChannelDialog.m_bLeftToRight = 0;
         d.copyChannelDialog.m_bRightToLeft = 1;
     },
     [](CEditorDoc& d, int scope, OperationProgress* p) {
         SampleToolParameters record = Channels(scope, true, true);
         // Names the source channel by index: 1 is the right one, matching the dialog's
         // right-to-left choice.
         record.copyFrom = 1;
         return RunSample(COPY_CHANNEL_TOOL, d, record, p);
     }},
    {"chorus", &CEditorDoc::UserOpChorus, true, [](CEditorDoc& d) -> CFXDialog& { return d.chorusDialog; },
     [](CEditorDoc& d) { SetPhaser(d.chorusDialog, 30.0f); },
     [](CEditorDoc& d, int scope, OperationProgress* p) { return RunPhaser(CHORUS_TOOL, d, scope, p, 30.0f); }},
    {"flange", &CEditorDoc::UserOpFlange, true, [](CEditorDoc& d) -> CFXDialog& { return d.flangeDialog; },
     [](CEditorDoc& d) { SetPhaser(d.flangeDialog, 6.0f); },
     [](CEditorDoc& d, int scope, OperationProgress* p) { return RunPhaser(FLANGE_TOOL, d, scope, p, 6.0f); }},
    {"equalizer", &CEditorDoc::UserOpEqualizer, true, [](CEditorDoc& d) -> CFXDialog& { return d.equalizerDialog; },
     SetEqualizer, RunEqualizer},
    {"stretch slow to fast", &CEditorDoc::UserOpStretchCompress, true,
     [](CEditorDoc& d) -> CFXDialog& { return d.stretchCompressDialog; },
     [](CEditorDoc& d) {
         d.stretchCompressDialog.m_ratio.value[0] = 1.5f;
         d.stretchCompressDialog.m_ratio.value[1] = 0.7f;
     },
     [](CEditorDoc& d, int scope, OperationProgress* p) { return RunTempo(STRETCH_COMPRESS_TOOL, d, scope, p, 1.5f, 0.7f); }},
    {"pitch low to high", &CEditorDoc::UserOpPitchShift, true,
     [](CEditorDoc& d) -> CFXDialog& { return d.pitchShiftDialog; },
     [](CEditorDoc& d) {
         CPitchShiftDialog& pitch = d.pitchShiftDialog;
         // Sets both units to ratio, so that the two ratio fields below are what counts and equal
         // the runner's 0.75 and 1.25.
         pitch.m_nInitialUnit = pitch.m_nFinalUnit = CPitchShiftDialog::RATIO;
         pitch.m_fInitialRatio = 0.75f;
         pitch.m_fFinalRatio = 1.25f;
     },
     [](CEditorDoc& d, int scope, OperationProgress* p) { return RunTempo(PITCH_SHIFT_TOOL, d, scope, p, 0.75f, 1.25f); }},
};

// One range as both sides name it: radio is the dialog's choice and scope the constant for the
// runner. The frames run from firstFrame up to but not including lastFrame, so the selection of
// 300 to 1700 covers 1400 frames.
struct Scope {
    const char* what;
    int radio;
    int scope;
    uint32_t firstFrame, lastFrame;
};

// Length of the test document. The markers and the whole file both end here, so these ranges also
// cover the last frame.
constexpr uint32_t FRAMES = 3000;

// Selection and markers each hold a range of their own, so that the wrong one shows.
const Scope SCOPES[] = {
    {"selection", IDC_FX_APPLY_HIGHLIGHTED, SELECTED_AREA, 300, 1700},
    {"markers", IDC_FX_APPLY_MARKERS, MARKER_AREA, 1500, FRAMES},
    {"whole file", IDC_FX_APPLY_ALL, ENTIRE_FILE, 0, FRAMES},
};

struct Format {
    int bits, channels;
    // Bytes for one sample of every channel: 16 bit stereo gives 16 / 8 * 2 = 4, and 8 bit mono
    // gives 1.
    uint32_t FrameBytes() const { return uint32_t(bits / 8 * channels); }
};

// Open makes a fresh document with both ranges set, and RunnerOutput runs a tool into scratch
// record B and returns the bytes. A test then runs the document's own command on the same document
// and compares. The runner has to go first, because the command changes the work file that both
// read.
class ToolRunnersTest : public DocumentFixture {
public:
    void Open(const Format& f)
    {
        const Bytes pcm = Ramp(FRAMES * f.FrameBytes(), 200);
        NewDocument(f.bits, f.channels, pcm, PeaksFor(pcm.size(), f.bits, f.channels));
        // The document keeps its ranges as byte offsets. In 16 bit stereo the selection is bytes
        // 1200 to 6800 and the markers 6000 to 12000. The first two rows of SCOPES are used by
        // position, so their order must stay.
        doc->selectionStart = SCOPES[0].firstFrame * f.FrameBytes();
        doc->selectionEnd = SCOPES[0].lastFrame * f.FrameBytes();
        doc->beginMarker = SCOPES[1].firstFrame * f.FrameBytes();
        doc->endMarker = SCOPES[1].lastFrame * f.FrameBytes();
        doc->peakSelectionStart = doc->peakSelectionEnd = doc->peakBeginMarker = doc->peakEndMarker = 0;
        // With no current document, a runner or command that reached for it instead of the
        // document it was given would fail here.
        app->currentDocument = nullptr;
    }
    // The runner's output in scratch record B, which is emptied again.
    Bytes RunnerOutput(const ToolCase& c, const Scope& s)
    {
        EXPECT_EQ(c.runRunner(*doc, s.scope, &progress), RESULT_OK);
        // The bytes must be read before the cleanup on the next line empties the record.
        const Bytes out = Contents(doc->tempB->pcmPath, doc->tempB->pcmSize);
        EXPECT_EQ(CleanupTempAudioFile(doc->tempB, 0), RESULT_OK);
        return out;
    }
};

// Tries each tool in four sample formats and three ranges, with a new document every time, since
// the command has altered the last one.
TEST_F(ToolRunnersTest, EveryRunnerWritesWhatItsDialogPathWrites)
{
    for (const ToolCase& c : CASES) {
        for (const Format f : {Format{8, 1}, Format{8, 2}, Format{16, 1}, Format{16, 2}}) {
            for (const Scope& s : SCOPES) {
                SCOPED_TRACE(std::string(c.what) + ", " + s.what + ", " + std::to_string(f.bits) + " bit, " +
                             std::to_string(f.channels) + " channels");
                Open(f);
                const Bytes before = State().pcm;
                const Bytes ran = RunnerOutput(c, s);
                EXPECT_EQ(State().pcm, before) << "the runner leaves the work file alone";
                ExpectScratchEmpty();

                CFXDialog& dialog = c.dialog(*doc);
                // Set before setDialog, which fills in the tool's own values. The radio id picks
                // the range the runner was given as s.scope.
                dialog.m_nApplyTo = s.radio;
                c.setDialog(*doc);
                // The inner parentheses are needed because a call binds tighter than the .*
                // operator.
                ASSERT_EQ(((*doc).*(c.routine))(), RESULT_OK);
                const Bytes after = State().pcm;
                const uint32_t first = s.firstFrame * f.FrameBytes();
                const uint32_t last = s.lastFrame * f.FrameBytes();
                // A whole-file runner must equal the new work file from end to end, as stretching
                // may change its length. For the others only the range is compared with the
                // output, and the bytes on either side must be those from before.
                if (c.wholeFile) {
                    EXPECT_TRUE(after == ran);
                } else {
                    ASSERT_EQ(ran.size(), last - first);
                    EXPECT_TRUE(Slice(after, first, last) == ran);
                    EXPECT_TRUE(Slice(after, 0, first) == Slice(before, 0, first));
                    EXPECT_TRUE(Slice(after, last, after.size()) == Slice(before, last, before.size()));
                }
                // Swap and copy channel leave a mono file as it was.
                if (f.channels == 2) {
                    EXPECT_NE(after, before) << "the values change the audio";
                }
                EXPECT_EQ(boxes.Count(), 0u);
                ExpectScratchEmpty();
            }
        }
    }
}

} // namespace

namespace {

// The tools that have no Apply To scope: each writes a whole new work file.
struct WholeFileCase {
    const char* what;
    Routine routine;
    void (*setDialog)(CEditorDoc& doc);
    int (*runRunner)(CEditorDoc& doc, OperationProgress* progress);
};

// Makes the expected growth easy to see: the 3000 frames of the document become 3500.
constexpr uint32_t INSERTED_FRAMES = 500;

// At the begin marker, which is not where the selection starts, so that
// the wrong place shows.
InsertParameters SilenceAtMarker(const CEditorDoc& doc)
{
    // The length is in bytes, so it grows with the frame size: 500 frames of 16 bit stereo are
    // 2000 bytes. The true selects the begin marker.
    return {INSERTED_FRAMES * uint32_t(doc.blockAlign), true};
}

int RunInsertSilence(CEditorDoc& doc, OperationProgress* progress)
{
    // 8 bit PCM is unsigned and rests at 128, while 16 bit samples rest at 0. Both can be written
    // with memset, as the two bytes of a 16 bit zero are alike.
    const int silence = doc.bitsPerSample == 8 ? 128 : 0;
    return RunInsert(
        "CInsertSilenceDialog", doc, SilenceAtMarker(doc),
        [silence](uint8_t* out, uint32_t, uint32_t count) { std::memset(out, silence, count); }, doc.tempB,
        progress);
}

// Every format changes: the rate always, the channels mixed down to one.
constexpr int16_t NEW_BITS = 16, NEW_CHANNELS = 1;
constexpr int32_t NEW_RATE = 11025;

int RunChangeQuality(CEditorDoc& doc, OperationProgress* progress)
{
    // Reads the document's work file and writes to the scratch record, leaving the document as it
    // is.
    const int converted = ConvertAudioFile(&doc.workFile, doc.tempB, NEW_BITS, NEW_CHANNELS, NEW_RATE, 1, progress, 1);
    if (converted != RESULT_OK)
        return converted;
    // The record is still open after a conversion and is closed here, before the test reads its
    // file by path. The close reports success as 1, which is turned into the result code the test
    // expects.
    return CloseMemMapFile(doc.tempB, BOTH_FILES) == 1 ? RESULT_OK : RESULT_FAILED;
}

const WholeFileCase WHOLE_FILE_CASES[] = {
    {"insert silence", &CEditorDoc::UserOpInsertSilence,
     [](CEditorDoc& d) {
         // Takes the length from the same helper as the runner, so the two can't drift apart.
         d.insertSilenceDialog.m_nLength = SilenceAtMarker(d).length;
         d.insertSilenceDialog.m_nPosition = CInsertAudioDialog::AT_BEGIN_MARKER;
     },
     RunInsertSilence},
    {"change quality", &CEditorDoc::UserOpChangeQuality,
     [](CEditorDoc& d) {
         d.changeQualityDialog.m_nNewBits = NEW_BITS;
         d.changeQualityDialog.m_nNewChannels = NEW_CHANNELS;
         d.changeQualityDialog.m_nNewSampleRate = NEW_RATE;
         d.changeQualityDialog.m_bMix = 1;
     },
     RunChangeQuality},
};

TEST_F(ToolRunnersTest, EveryUnscopedRunnerWritesWhatItsDialogPathWrites)
{
    // These tools always write a whole file, so the comparison needs no range: the work file after
    // the command must equal the runner's output byte for byte.
    for (const WholeFileCase& c : WHOLE_FILE_CASES) {
        for (const Format f : {Format{8, 1}, Format{8, 2}, Format{16, 1}, Format{16, 2}}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(f.bits) + " bit, " +
                         std::to_string(f.channels) + " channels");
            Open(f);
            const Bytes before = State().pcm;
            EXPECT_EQ(c.runRunner(*doc, &progress), RESULT_OK);
            const Bytes ran = Contents(doc->tempB->pcmPath, doc->tempB->pcmSize);
            EXPECT_EQ(CleanupTempAudioFile(doc->tempB, 0), RESULT_OK);
            EXPECT_EQ(State().pcm, before) << "the runner leaves the work file alone";
            ExpectScratchEmpty();

            c.setDialog(*doc);
            ASSERT_EQ(((*doc).*(c.routine))(), RESULT_OK);
            EXPECT_TRUE(State().pcm == ran);
            EXPECT_NE(State().pcm, before) << "the values change the audio";
            EXPECT_EQ(boxes.Count(), 0u);
            ExpectScratchEmpty();
        }
    }
}

} // namespace

namespace {

// Mix paste reads the clipboard, not a scope: it starts at the selection
// start or the begin marker and runs the clipboard's length, past the end
// of the document when the clipboard reaches there.
struct MixPasteCase {
    const char* what;
    Routine routine;
    // Taken from SCOPES, so it matches the selection start and begin marker that Open puts into
    // the document.
    uint32_t startFrame;
};

// Chosen to give both outcomes: from frame 300 the clipboard ends at 2300, inside the 3000 frames,
// and from 1500 it ends at 3500, which is 500 past the end.
constexpr uint32_t CLIPBOARD_FRAMES = 2000;

const MixPasteCase MIX_PASTE_CASES[] = {
    {"at the selection start, inside the document", &CEditorDoc::UserOpMixPaste, SCOPES[0].firstFrame},
    {"at the begin marker, past the end", &CEditorDoc::UserOpMixPasteMarker, SCOPES[1].firstFrame},
};

// Each side at its own volume per channel, so that a side or channel
// mixed at the wrong one shows.
void SetMixPaste(CMixPasteDialog& dialog)
{
    // The first pair belongs to the document and the second to the clipboard, as in RunMixPasteAt
    // below. All four numbers differ.
    SetPercent(dialog.m_volume1, 60.0f, 30.0f);
    SetPercent(dialog.m_volume2, 45.0f, 90.0f);
}

// The start is a byte offset handed in by the caller, so the runner doesn't choose between
// selection and marker itself. The command makes that choice through its two routines.
int RunMixPasteAt(CEditorDoc& doc, uint32_t start, OperationProgress* progress)
{
    MixPasteParameters parameters;
    parameters.documentPercent = {60.0f, 30.0f};
    parameters.clipboardPercent = {45.0f, 90.0f};
    return RunMixPaste(doc, parameters, start, doc.clipFile, doc.tempB, progress);
}

TEST_F(ToolRunnersTest, MixPasteRunnerWritesWhatItsDialogPathWrites)
{
    for (const MixPasteCase& c : MIX_PASTE_CASES) {
        for (const Format f : {Format{8, 1}, Format{8, 2}, Format{16, 1}, Format{16, 2}}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(f.bits) + " bit, " +
                         std::to_string(f.channels) + " channels");
            Open(f);
            // Made with another second argument than the document's audio in Open, so that the two
            // sides of the mix can be told apart.
            const Bytes clipboard = Ramp(CLIPBOARD_FRAMES * f.FrameBytes(), 77);
            // Stored after Open, on the document that both paths then use. The command takes its
            // audio from this clipboard, as the runner does from doc.clipFile.
            ASSERT_EQ(doc->ClipboardStore(Source(clipboard, PeaksFor(clipboard.size(), f.bits, f.channels), f.bits,
                                                 f.channels),
                                          int16_t(f.bits), int16_t(f.channels), 8000),
                      RESULT_OK);
            const Bytes before = State().pcm;
            const uint32_t start = c.startFrame * f.FrameBytes();
            EXPECT_EQ(RunMixPasteAt(*doc, start, &progress), RESULT_OK);
            const Bytes ran = Contents(doc->tempB->pcmPath, doc->tempB->pcmSize);
            EXPECT_EQ(CleanupTempAudioFile(doc->tempB, 0), RESULT_OK);
            EXPECT_EQ(State().pcm, before) << "the runner leaves the work file alone";
            ExpectScratchEmpty();

            SetMixPaste(doc->mixPasteDialog);
            ASSERT_EQ(((*doc).*(c.routine))(), RESULT_OK);
            const Bytes after = State().pcm;
            // In 16 bit stereo the clipboard is 8000 bytes. From the selection start this is 1200
            // + 8000 = 9200, and from the marker 6000 + 8000 = 14000, beyond the document's 12000.
            const size_t end = start + clipboard.size();
            // The runner writes only the mixed stretch, and writes it in full even where it runs
            // past the document's end.
            ASSERT_EQ(ran.size(), clipboard.size());
            ASSERT_EQ(after.size(), std::max(end, before.size()));
            EXPECT_TRUE(Slice(after, start, end) == ran);
            EXPECT_TRUE(Slice(after, 0, start) == Slice(before, 0, start));
            // Only when the paste ends inside the document is there a tail to compare. Past the
            // end, the slice of the old bytes would start beyond their last one.
            if (end < before.size()) {
                EXPECT_TRUE(Slice(after, end, after.size()) == Slice(before, end, before.size()));
            }
            EXPECT_NE(Slice(after, start, end), clipboard) << "the document's audio is mixed in";
            EXPECT_EQ(boxes.Count(), 0u);
            ExpectScratchEmpty();
        }
    }
}

} // namespace
