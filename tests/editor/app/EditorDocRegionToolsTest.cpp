/*
 * Runs the region tools on a document: fade and pan, mix paste, insert silence and the sine wave
 * insert. A test opens a document, fills in the dialog fields as a user would have left them and
 * calls the operation directly. A successful run goes through ExpectAppliedWithUndo, which
 * compares the bytes, looks for left-over scratch data and then tries undo and redo. Refused and
 * cancelled runs are compared with a state taken beforehand. Small cases spell out sample values,
 * while long ones take the expected bytes from the same kernel run once over the whole range.
 */
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "FXResource.h"
#include "InsertRunner.h"
#include "SineWave.h"
#include "tests/editor/tools/KernelSamples.h"

namespace {

constexpr const char* CLIPBOARD_EMPTY = "Clipboard is empty.  Nothing to paste.";

// Lets the tables speak in sample values. 8-bit samples are unsigned around 128, so 228 is 100
// above silence; 16-bit samples are signed around 0.
Bytes Pcm(int bits, int channels, const std::vector<int>& samples)
{
    return SampleBytes(SampleLayout{bits, channels}, samples);
}

// The percent flags are cleared with the levels, so that nothing an earlier setting left in them
// stands beside the new dB values.
void SetVolumes(FXVolumePair& pair, float left, float right)
{
    pair.dB[0] = left;
    pair.dB[1] = right;
    pair.bPercentSet[0] = pair.bPercentSet[1] = 0;
}

// Index 0 is the left channel and 1 the right. A slope of 0 is linear and 1 logarithmic.
struct FadeSetting {
    float start[2];
    float end[2];
    int slope;
};

constexpr FadeSetting FADE_IN_LINEAR{{-90, -90}, {0, 0}, 0};
constexpr FadeSetting FADE_OUT_LOGARITHMIC{{0, 0}, {-90, -90}, 1};
constexpr FadeSetting PAN_LEFT_TO_RIGHT{{0, -90}, {-90, 0}, 0};
constexpr FadeSetting PLUS_TEN_DB{{10, 10}, {10, 10}, 0};

class EditorDocRegionToolsTest : public DocumentFixture {
public:
    // The app's current document has to be the one just opened, so it is set after NewDocument.
    // The fade scope starts as the whole file; tests that want another range set the radio value
    // after this call.
    void Open(int bits, int channels, const Bytes& pcm)
    {
        NewDocument(bits, channels, pcm, PeaksFor(pcm.size(), bits, channels));
        app->currentDocument = doc.get();
        doc->fadeDialog.m_nApplyTo = IDC_FX_APPLY_ALL;
    }
    void Fade(const FadeSetting& setting)
    {
        SetVolumes(doc->fadeDialog.m_volume1, setting.start[0], setting.start[1]);
        SetVolumes(doc->fadeDialog.m_volume2, setting.end[0], setting.end[1]);
        doc->fadeDialog.m_nSlope = setting.slope;
    }
    // The clipboard as a copy leaves it.
    void Clip(int bits, int channels, const Bytes& pcm)
    {
        // Source writes to a scratch record, and the store moves that record into the clipboard,
        // so later checks for empty scratch records still hold. ASSERT_EQ leaves only this helper:
        // the calling test goes on after a failure.
        ASSERT_EQ(doc->ClipboardStore(Source(pcm, PeaksFor(pcm.size(), bits, channels), bits, channels),
                                      int16_t(bits), int16_t(channels), 8000),
                  RESULT_OK);
    }
    // Inserts nothing by itself. It sets the length in bytes and the place that
    // UserOpInsertSilence will read from the dialog.
    void Insert(uint32_t length, int position)
    {
        doc->insertSilenceDialog.m_nLength = length;
        doc->insertSilenceDialog.m_nPosition = position;
    }
    // Runs `operation`, which must be refused with `message` and change nothing.
    template <typename Operation>
    void ExpectRefused(Operation operation, const std::string& message)
    {
        // The state is taken and the messages cleared before the call, so exactly one message, the
        // given one, may appear during it.
        const DocumentState before = State();
        boxes.Clear();
        EXPECT_EQ(operation(), RESULT_FAILED);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{message});
        EXPECT_TRUE(State() == before);
        ExpectScratchEmpty();
    }
    // Mix paste builds the new work file in D as well.
    void ExpectScratchDEmpty() const
    {
        EXPECT_EQ(doc->tempD->pcmSize, 0u);
        EXPECT_FALSE(IsTempAudioFileMapped(doc->tempD, PCM_FILE));
        EXPECT_FALSE(IsTempAudioFileMapped(doc->tempD, PEAK_FILE));
    }
    // The operation has already run when this is entered, as its result is an argument. No message
    // may have been shown. The undo check comes last because it changes the document: undo has to
    // bring back `in` and redo `out`.
    void ExpectAppliedWithUndo(int result, const Bytes& in, const Bytes& out)
    {
        ASSERT_EQ(result, RESULT_OK);
        EXPECT_EQ(State().pcm, out);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
        ExpectScratchEmpty();
        ExpectScratchDEmpty();
        ExpectUndoAndRedo(in, out);
    }
};

TEST_F(EditorDocRegionToolsTest, FadeAndPanGiveThePartsExamplesAndUndo)
{
    struct Case {
        const char* what;
        FadeSetting fade;
        int bits, channels;
        std::vector<int> in, out;
    };
    // The ramp position is frame / frame count, so four frames stand at 0, 0.25, 0.5 and 0.75 and
    // the end level is not reached: 10000 becomes 0, 2500, 5000, 7500. +10 dB is a factor of about
    // 3.16, so 20000 would become 63246 and is held at 32700. At 8 bits 250 lies 122 above silence
    // and ends at 255, while 2 lies 126 below and ends at 1.
    const Case cases[] = {
        {"Fade In - Linear", FADE_IN_LINEAR, 16, 1, {10000, 10000, 10000, 10000}, {0, 2500, 5000, 7500}},
        {"Fade Out - Logarithmic, t = 0.5 is the third", FADE_OUT_LOGARITHMIC, 16, 1, {10000, 10000, 10000, 10000},
         {10000, 4881, 2596, 1107}},
        {"+10 dB is held to the 16-bit limit", PLUS_TEN_DB, 16, 1, {20000, -20000}, {32700, -32700}},
        {"+10 dB is held to the 8-bit limit", PLUS_TEN_DB, 8, 2, {250, 2}, {255, 1}},
        {"8-bit silence stays 128", FADE_OUT_LOGARITHMIC, 8, 2, {128, 128, 128, 128}, {128, 128, 128, 128}},
        {"Pan Left to Right", PAN_LEFT_TO_RIGHT, 16, 2, {8000, 8000, 8000, 8000, 8000, 8000, 8000, 8000},
         {8000, 0, 6000, 2000, 4000, 4000, 2000, 6000}},
        {"Fade In - Linear, 8-bit stereo", FADE_IN_LINEAR, 8, 2, {228, 28, 228, 28}, {128, 128, 178, 78}},
        {"a mono document takes the left ramp", PAN_LEFT_TO_RIGHT, 8, 1, {228, 228}, {228, 178}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes in = Pcm(c.bits, c.channels, c.in);
        Open(c.bits, c.channels, in);
        Fade(c.fade);
        ExpectAppliedWithUndo(doc->UserOpFade(), in, Pcm(c.bits, c.channels, c.out));
    }
}

// The ramp runs over the chosen range alone, from its first frame, in every
// format.
TEST_F(EditorDocRegionToolsTest, FadeRampsOverTheChosenRangeOnly)
{
    struct Place {
        const char* what;
        int radio;
        uint32_t first, last;
    };
    // The offsets are multiples of 4, the largest frame here, so they fall on frame borders in
    // every layout.
    const Place places[] = {
        {"selection", IDC_FX_APPLY_HIGHLIGHTED, 8, 24},
        {"markers", IDC_FX_APPLY_MARKERS, 16, 40},
        {"whole file", IDC_FX_APPLY_ALL, 0, 48},
    };
    // Must describe the same ramp as the Fade call below. The expected bytes come from the kernel
    // itself, so this test is about which bytes change and where the ramp starts; the values are
    // pinned down by the examples above.
    FadeRampParameters ramp;
    ramp.startPercent = {PercentOf(-90), PercentOf(0)};
    ramp.endPercent = {PercentOf(0), PercentOf(-90)};
    ramp.logarithmic = true;
    for (const SampleLayout& layout : EveryLayout()) {
        for (const Place& p : places) {
            SCOPED_TRACE(std::string(p.what) + ", " + std::to_string(layout.bits) + " bit, " +
                         std::to_string(layout.channels) + " channels");
            const Bytes in = Ramp(48, 90);
            Open(layout.bits, layout.channels, in);
            Fade({{-90, 0}, {0, -90}, 1});
            doc->fadeDialog.m_nApplyTo = p.radio;
            // The other scope holds a decoy range, so that the wrong one shows.
            const bool markers = p.radio == IDC_FX_APPLY_MARKERS;
            doc->selectionStart = markers ? 0 : p.first;
            doc->selectionEnd = markers ? 4 : p.last;
            doc->beginMarker = markers ? p.first : 40;
            doc->endMarker = markers ? p.last : 44;
            // Starts as a copy of the input, since bytes outside the range must come through
            // unchanged.
            Bytes expected = in;
            ApplyFadeRamp(ramp, layout, in.data() + p.first, expected.data() + p.first, p.last - p.first);
            ExpectAppliedWithUndo(doc->UserOpFade(), in, expected);
        }
    }
}

// A long range is walked in parts between the progress reports; the ramp
// runs on across them as over one piece.
TEST_F(EditorDocRegionToolsTest, FadeOfALongRangeIsOneRampAndCancelsCleanly)
{
    const SampleLayout layout{16, 2};
    // Every sample has the same value, so the output follows the ramp alone, and a ramp that
    // started again at a part's border would show. The 20000 samples are 10000 stereo frames, or
    // 40000 bytes.
    const Bytes in = Pcm(16, 2, std::vector<int>(20000, 12345));
    FadeRampParameters ramp;
    ramp.startPercent = {PercentOf(0), PercentOf(-90)};
    ramp.endPercent = {PercentOf(-90), PercentOf(0)};
    Bytes expected(in.size());
    ApplyFadeRamp(ramp, layout, in.data(), expected.data(), uint32_t(in.size()));
    Open(16, 2, in);
    Fade(PAN_LEFT_TO_RIGHT);
    ExpectAppliedWithUndo(doc->UserOpFade(), in, expected);

    for (int call : {1, 3}) {
        SCOPED_TRACE(call);
        Open(16, 2, in);
        const DocumentState before = State();
        progress.CancelAtCall(call);
        // The count has gone on through the fade above, so it is set back to let the trigger count
        // from the start of this operation.
        progress.setPosCalls = 0;
        EXPECT_EQ(doc->UserOpFade(), RESULT_CANCELLED);
        progress.CancelAtCall(0);
        EXPECT_TRUE(State() == before);
        ExpectScratchEmpty();
    }
}

TEST_F(EditorDocRegionToolsTest, MixPasteGivesThePartsExamplesAndUndo)
{
    struct Case {
        const char* what;
        int bits, channels;
        std::vector<int> document, clipboard;
        uint32_t selectionStart, beginMarker;
        bool atMarker;
        float documentDb, clipboardDb;
        std::vector<int> out;
    };
    // Positions are in bytes. In the case past the end, byte 2 is the second sample: 200 + 1 =
    // 201, and then 2 and 3 stand alone, so two samples grow to four. -6.0206 dB halves the
    // document: 500 + 1000 = 1500. At 8 bits the distances from 128 are added, 72 + 72 = 144, and
    // the sum is held at 255. Marker byte 8 is the third 16-bit stereo frame, which gives 11 and
    // -9.
    const Case cases[] = {
        {"20000 + 20000 is held, not wrapped", 16, 1, {20000, 20000, 5}, {20000}, 0, 4, false, 0, 0, {32700, 20000, 5}},
        {"8-bit 200 + 200", 8, 1, {200, 200}, {200}, 0, 1, false, 0, 0, {255, 200}},
        {"8-bit silence stays 128", 8, 2, {128, 128, 128, 128}, {128, 128}, 2, 0, false, -6, 3, {128, 128, 128, 128}},
        {"the document at -90 dB is replaced", 16, 1, {30000, -1000}, {5, -7}, 0, 0, false, -90, 0, {5, -7}},
        {"each side at its own volume per channel", 16, 2, {1000, 1000}, {1000, 1000}, 0, 0, false, -6.0206f, 0,
         {1500, 1500}},
        {"past the end the clipboard stands alone", 16, 1, {100, 200}, {1, 2, 3}, 2, 0, false, 0, 0, {100, 201, 2, 3}},
        {"at the begin marker whatever the selection", 16, 2, {1, 1, 1, 1, 1, 1}, {10, -10}, 0, 8, true, 0, 0,
         {1, 1, 1, 1, 11, -9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes in = Pcm(c.bits, c.channels, c.document);
        Open(c.bits, c.channels, in);
        Clip(c.bits, c.channels, Pcm(c.bits, c.channels, c.clipboard));
        // Start and end are equal, so there is a position and no selected range.
        doc->selectionStart = doc->selectionEnd = c.selectionStart;
        doc->beginMarker = c.beginMarker;
        SetVolumes(doc->mixPasteDialog.m_volume1, c.documentDb, c.documentDb);
        SetVolumes(doc->mixPasteDialog.m_volume2, c.clipboardDb, c.clipboardDb);
        const int result = c.atMarker ? doc->UserOpMixPasteMarker() : doc->UserOpMixPaste();
        ExpectAppliedWithUndo(result, in, Pcm(c.bits, c.channels, c.out));
    }
}

TEST_F(EditorDocRegionToolsTest, MixPasteCancelledAtAnyPointChangesNothing)
{
    const Bytes in = Ramp(30000, 1);
    // A clipboard of another format adds a conversion before the mix, so the same cancel points
    // fall in other stages. Both clipboards run past the document's end: 16000 + 20000 is more
    // than 30000, and 10000 mono frames become 40000 bytes of 16-bit stereo.
    for (const bool converted : {false, true}) {
        for (int call : {1, 2, 3, 4}) {
            SCOPED_TRACE(std::to_string(call) + (converted ? ", converted" : ""));
            Open(16, 2, in);
            if (converted)
                Clip(8, 1, Ramp(10000, 5));
            else
                Clip(16, 2, Ramp(20000, 7));
            doc->selectionStart = doc->selectionEnd = 16000;
            const DocumentState before = State();
            // Opening and filling the clipboard must not use up calls, so the count starts here.
            progress.setPosCalls = 0;
            progress.CancelAtCall(call);
            EXPECT_EQ(doc->UserOpMixPaste(), RESULT_CANCELLED);
            progress.CancelAtCall(0);
            EXPECT_TRUE(State() == before);
            EXPECT_EQ(boxes.Count(), 0u);
            ExpectScratchEmpty();
            ExpectScratchDEmpty();
        }
    }
}

// A clipboard of another format is mixed as the document's: silence at 8
// bits is silence at 16, and the converted copy goes again afterwards.
TEST_F(EditorDocRegionToolsTest, MixPasteConvertsAClipboardOfAnotherFormat)
{
    const Bytes in = Pcm(16, 2, {300, -300, 400, -400, 500, -500});
    Open(16, 2, in);
    Clip(8, 1, Bytes(2, 128));
    // Two 8-bit mono frames of 128 turn into two stereo frames of zeros, so the mix gives back its
    // input. Raw bytes of 128 taken as 16-bit samples would not.
    ExpectAppliedWithUndo(doc->UserOpMixPaste(), in, in);
    // The clipboard itself keeps its own format; only the copy made for the mix is converted.
    EXPECT_EQ(doc->clipFile->bitsPerSample, 8);
}

// The commands refuse an empty clipboard before the dialog; the operation
// refuses it as well, so a clipboard of no format never reaches the mix.
TEST_F(EditorDocRegionToolsTest, MixPasteRefusesWhatItCannotMix)
{
    const Bytes in = Pcm(16, 1, {1, 2, 3, 4});
    Open(16, 1, in);
    // A clipboard that was never filled has a rate of 0, which makes it one of no format.
    ASSERT_EQ(doc->clipFile->sampleRate, 0);
    ExpectRefused([&] { return doc->UserOpMixPaste(); }, CLIPBOARD_EMPTY);
    ExpectRefused([&] { return doc->UserOpMixPasteMarker(); }, CLIPBOARD_EMPTY);

    // The clipboard now holds a sample, so the marker operation gets past its first check and
    // reaches the one for the begin marker.
    Clip(16, 1, Pcm(16, 1, {5}));
    doc->beginMarker = MARKER_NOT_SET;
    ExpectRefused([&] { return doc->UserOpMixPasteMarker(); },
                  "Sorry, no begin marker set.  Please use the 'Markers' pulldown menu to do so.");

    // A document a little short of 4 GB, as far as the mix can tell.
    const uint32_t realLength = doc->dataLength;
    // Only the fields are changed; the file stays at 8 bytes. Pasting 2 bytes at 4294967294 gives
    // 4294967296, which wraps to 0 in 32 bits, so the sum has to be checked before anything is
    // written.
    doc->dataLength = doc->workFile.pcmSize = doc->selectionStart = 0xFFFFFFFE;
    boxes.Clear();
    EXPECT_EQ(doc->UserOpMixPaste(), RESULT_FAILED);
    // The true lengths go back before State() is taken, as a state under the false length would
    // not describe the file. That is also why ExpectRefused is not used here.
    doc->dataLength = doc->workFile.pcmSize = realLength;
    doc->selectionStart = 0;
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Sorry, the audio cannot grow past 4 GB.  Please paste less."});
    EXPECT_EQ(State().pcm, in);
    EXPECT_EQ(doc->undoCount, 0);
    ExpectScratchEmpty();
}

TEST_F(EditorDocRegionToolsTest, InsertSilencePutsTheSilenceWhereAskedAndUndoes)
{
    constexpr int TRACKER = CInsertAudioDialog::AT_TRACKER;
    constexpr int MARKER = CInsertAudioDialog::AT_BEGIN_MARKER;
    struct Case {
        const char* what;
        int bits, channels;
        uint32_t length;
        int position;
        uint32_t selectionStart, beginMarker;
        uint32_t at; // where the silence goes
    };
    // The selection and the marker differ in each case, so a wrong choice between them puts the
    // silence in the wrong place. A marker that is not set falls back to the selection start
    // instead of being refused, unlike in mix paste.
    const Case cases[] = {
        {"at the start", 16, 2, 8, TRACKER, 0, 4, 0},
        {"at the tracking bar", 16, 1, 4, TRACKER, 6, 2, 6},
        {"at the begin marker", 8, 2, 6, MARKER, 6, 2, 2},
        {"at the very end", 8, 1, 3, TRACKER, 16, 0, 16},
        {"at an erased begin marker goes to the tracking bar", 16, 2, 4, MARKER, 8, MARKER_NOT_SET, 8},
        {"5764 bytes, more than a chunk of neither", 16, 2, 5764, TRACKER, 12, 0, 12},
        {"20000 bytes of 8-bit silence, in chunks", 8, 1, 20000, MARKER, 0, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes in = Ramp(16, 1);
        Open(c.bits, c.channels, in);
        doc->selectionStart = doc->selectionEnd = c.selectionStart;
        doc->beginMarker = c.beginMarker;
        Insert(c.length, c.position);
        // Silence is byte 128 at 8 bits and 0 at 16 bits, and the length counts bytes, not frames.
        const Bytes silence(c.length, c.bits == 8 ? 128 : 0);
        const Bytes out = Cat({Slice(in, 0, c.at), silence, Slice(in, c.at, in.size())});
        ExpectAppliedWithUndo(doc->UserOpInsertSilence(), in, out);
    }
}

TEST_F(EditorDocRegionToolsTest, InsertSilenceCancelledAtAnyPointOrTooLargeChangesNothing)
{
    const Bytes in = Ramp(20000, 3);
    // The insert at 10000 leaves data before and after the silence, and each of the first five
    // reports is tried as the cancel point.
    for (int call : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(call);
        Open(16, 1, in);
        doc->selectionStart = doc->selectionEnd = 10000;
        Insert(20000, CInsertAudioDialog::AT_TRACKER);
        const DocumentState before = State();
        progress.setPosCalls = 0;
        progress.CancelAtCall(call);
        EXPECT_EQ(doc->UserOpInsertSilence(), RESULT_CANCELLED);
        progress.CancelAtCall(0);
        EXPECT_TRUE(State() == before);
        ExpectScratchEmpty();
    }

    // A document a little short of 4 GB, as far as the insert can tell.
    Open(16, 1, in);
    Insert(8, CInsertAudioDialog::AT_TRACKER);
    // 4294967290 + 8 is 2 more than 32 bits can count. As in the mix test, the true length is put
    // back before the document is compared.
    doc->dataLength = doc->workFile.pcmSize = 0xFFFFFFFA;
    boxes.Clear();
    EXPECT_EQ(doc->UserOpInsertSilence(), RESULT_FAILED);
    doc->dataLength = doc->workFile.pcmSize = uint32_t(in.size());
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{INSERT_TOO_LARGE_MESSAGE});
    EXPECT_EQ(State().pcm, in);
    EXPECT_EQ(doc->undoCount, 0);
    ExpectScratchEmpty();
}

// Nothing in the program opens the sine wave; its operation runs it
// directly. A wave written in chunks is the wave written at once, and a
// level of 0 dB at 8 bits is held to 255 at the crest instead of wrapping.
TEST_F(EditorDocRegionToolsTest, SineWaveInsertIsOneWaveAndStaysInRange)
{
    struct Case {
        const char* what;
        int bits, channels;
        float levelDb, frequency, phase;
        uint32_t length;
    };
    const Case cases[] = {
        {"0 dB at 8 bits, crest first", 8, 1, 0, 2000, 90, 20000},
        {"0 dB at 16 bits", 16, 2, 0, 440, 0, 20000},
        {"the default level", 16, 1, -5, 220, 0, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes in = Ramp(8, 1);
        Open(c.bits, c.channels, in);
        CSineWaveDialog& sine = doc->sineWaveDialog;
        SetVolumes(sine.m_volume1, c.levelDb, c.levelDb);
        // m_value6 holds the frequency and m_value7 the phase in degrees, one value for each
        // channel; both channels get the same here.
        sine.m_value6.value[0] = sine.m_value6.value[1] = c.frequency;
        sine.m_value7.value[0] = sine.m_value7.value[1] = c.phase;
        sine.m_nLength = c.length;
        sine.m_nPosition = CInsertAudioDialog::AT_TRACKER;
        // Byte 4 is a frame border in all three formats, and the 8-byte document is split into
        // equal halves around the wave.
        doc->selectionStart = doc->selectionEnd = 4;
        Bytes wave(c.length);
        // One call writes the whole wave, taken from the dialog after its fields are set. A phase
        // or sample count lost between the operation's chunks would make the two differ.
        WriteSineWave(sine.WaveParameters(), SampleLayout{c.bits, c.channels}, wave.data(), c.length);
        // At phase 90 the first sample is the crest: 128 + 128 = 256 does not fit a byte and must
        // become 255, not 0. At 2000 Hz sample 2 is the trough, 128 - 128 = 0.
        if (c.bits == 8) {
            EXPECT_EQ(wave[0], 255);
            EXPECT_EQ(wave[2], 0);
        }
        ExpectAppliedWithUndo(doc->UserOpSineWave(), in, Cat({Slice(in, 0, 4), wave, Slice(in, 4, 8)}));
    }
}

} // namespace
