// Pitch shift and stretch/compress applied to a document: the range goes
// through the tempo library in the blocks it asks for, the rest of the file
// stays as it was, and every way out leaves the document whole.
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "DocumentFixture.h"
#include "FXResource.h"
#include "TempoToolRunner.h"
#include "ToneSignal.h"
#include "platform/FileFaults.h"
#include "quenlit.h"

namespace {

// Picks three things together in the helpers below: the library call in SetRatio, the dialog
// fields in SetGlide and the operation in Run.
enum class Tool { Pitch, Stretch };

struct Format {
    int bits;
    int channels;
    int rate;
};

// One sample of each channel: 1 byte for 8-bit mono, 4 for 16-bit stereo. A byte offset has to be
// a multiple of this to fall between two frames.
uint32_t FrameBytes(const Format& f)
{
    return uint32_t(f.bits / 8 * f.channels);
}

// The tone signal in the document's format; 8-bit is the 16-bit signal's
// high byte, centred on 128.
Bytes ToneBytes(const Format& f, uint32_t frames)
{
    // The peak of 12000 is what the pitch test measures its amplitude limits against. In 8 bits
    // the top becomes (12000 >> 8) + 128 = 174 and the bottom (-12000 >> 8) + 128 = 81.
    const std::vector<int16_t> samples = ToneSignal::Make(int(frames), f.channels, f.rate, 12000.0);
    if (f.bits == 16)
        return BytesOf(samples);
    Bytes bytes;
    for (int16_t sample : samples)
        bytes.push_back(uint8_t((sample >> 8) + 128));
    return bytes;
}

// Brings document bytes to the 16-bit samples the library works on. An 8-bit value is centred on
// zero and scaled by 256, so 128 gives 0, 0 gives -32768 and 255 gives 32512. Narrowed turns these
// back into the same bytes.
std::vector<int16_t> Widened(const Format& f, const Bytes& bytes)
{
    if (f.bits == 16)
        return SamplesOf(bytes);
    std::vector<int16_t> samples;
    for (uint8_t byte : bytes)
        samples.push_back(int16_t((int(byte) - 128) * 256));
    return samples;
}

// The way back from the library's samples to document bytes; count is samples over all channels,
// not frames. The shift rounds down instead of toward zero: -1 becomes 127, while 0 to 255 become
// 128.
Bytes Narrowed(const Format& f, const int16_t* samples, size_t count)
{
    if (f.bits == 16)
        return BytesOf(std::vector<int16_t>(samples, samples + count));
    Bytes bytes;
    for (size_t i = 0; i < count; ++i)
        bytes.push_back(uint8_t((samples[i] >> 8) + 128));
    return bytes;
}

// The ratio at the start and at the end of the range; two equal values mean a constant ratio.
struct Glide {
    float initial;
    float final;
};

// The two tools hand the library the ratio in opposite senses. A pitch ratio of 2 goes in as its
// reciprocal, 0.5, while a stretch ratio goes in as it is, and one above 1 makes the range longer.
void SetRatio(CQuenlit& q, Tool tool, float ratio)
{
    if (tool == Tool::Pitch)
        q.SetPitch(1.0f / ratio);
    else
        q.SetTempo(ratio);
}

// What the library makes of [start, end) of `pcm` when it is given, block
// by block, what it asks for (never more than the tool's input buffer
// holds: 32768 frames of 16-bit audio, 16384 of 8-bit), the ratio set after
// each block from the share consumed, then drained; the rest of `pcm`
// around it unchanged. *largestAsk receives the most it asked for at once.
Bytes LibraryOutput(Tool tool, const Format& f, const Bytes& pcm, uint32_t start, uint32_t end, Glide glide,
                    uint32_t* largestAsk = nullptr)
{
    CQuenlit q;
    q.m_channels = int16_t(f.channels);
    q.m_outputBlock = 2048;
    // Set before Init and before the first block, so that the audio at the very start of the range
    // already runs at the initial ratio.
    SetRatio(q, tool, glide.initial);
    q.m_frequency = uint32_t(f.rate);
    EXPECT_EQ(q.Init(), 0u);
    const uint32_t frameBytes = FrameBytes(f);
    const uint32_t capacity = f.bits == 16 ? 32768 : 16384;
    Bytes out = Slice(pcm, 0, start);
    // Room for 2048 frames of all channels, the same number as m_outputBlock above and the limit
    // given to FlushStorage below. The three have to change together, or the library may write
    // past the vector.
    std::vector<int16_t> block(2048 * size_t(f.channels));
    uint32_t asked = 0;
    // The range must be a whole number of frames. With less than one frame left the division below
    // gives 0, the position stops moving and the loop does not end.
    for (uint32_t at = start; at < end;) {
        const uint32_t ask = q.GetMinSamplesNeededForOutput();
        // The ask is noted before it is cut down to the capacity, so the caller can tell whether
        // the limit came into play at all.
        asked = std::max(asked, ask);
        const uint32_t frames = std::min({ask, capacity, (end - at) / frameBytes});
        std::vector<int16_t> in = Widened(f, Slice(pcm, at, at + frames * frameBytes));
        at += frames * frameBytes;
        uint32_t made = 0;
        in.push_back(0); // never a null block
        EXPECT_EQ(q.ProcessAudio(in.data(), frames, block.data(), &made), 1u);
        // The library counts its output in frames, so the number of samples to convert is made
        // times the channels.
        const Bytes part = Narrowed(f, block.data(), size_t(made) * f.channels);
        out.insert(out.end(), part.begin(), part.end());
        // The position has already moved past this block, so the ratio worked out here holds for
        // the next one. After 400 of 800 bytes of a glide from 0.75 to 1.25 it is 0.75 + 0.5 * 0.5
        // = 1.0.
        const float share = float(at - start) / float(end - start);
        // At the end the final ratio is taken as given instead of being computed, since float
        // rounding could miss it by a little. It is also the ratio in force while the library is
        // drained.
        SetRatio(q, tool, at == end ? glide.final : glide.initial + share * (glide.final - glide.initial));
    }
    // A full block means that more may be waiting, a shorter one that the library is empty.
    // Starting at 2048 gets the loop going; if the rest is an exact multiple of 2048 frames, one
    // more call brings 0 and adds nothing.
    for (uint32_t made = 2048; made == 2048;) {
        q.FlushStorage(block.data(), 2048, &made);
        const Bytes part = Narrowed(f, block.data(), size_t(made) * f.channels);
        out.insert(out.end(), part.begin(), part.end());
    }
    const Bytes tail = Slice(pcm, end, pcm.size());
    out.insert(out.end(), tail.begin(), tail.end());
    if (largestAsk)
        *largestAsk = asked;
    return out;
}

// Every ratio a run of the recording stretch gives the library.
std::vector<float> recordedRatios;

// Keeps the stretch tool's name and passes each ratio on to the real tool, so the run does what an
// ordinary stretch does. The ratios land in a variable shared by the whole file, which a test must
// clear before it runs this.
const TempoTool RECORDING_STRETCH{"CStretchCompressDialog", [](CQuenlit& engine, float ratio) {
                                      recordedRatios.push_back(ratio);
                                      STRETCH_COMPRESS_TOOL.applyRatio(engine, ratio);
                                  }};

class EditorDocTempoToolsTest : public DocumentFixture {
public:
    void Open(const Format& f, const Bytes& pcm)
    {
        const size_t frames = pcm.size() / FrameBytes(f);
        // One group of two bytes per channel for every 32 frames, counted from frames - 1: 12000
        // stereo frames give 11999 / 32 = 374 groups, or 1496 bytes. The test for zero is needed
        // because frames is unsigned, and 0 - 1 would wrap to a huge size.
        NewDocument(f.bits, f.channels, pcm, Ramp(frames > 0 ? (frames - 1) / 32 * 2 * size_t(f.channels) : 0, 9),
                    f.rate);
        app->currentDocument = doc.get();
        // Both tools start out on the whole file, so a test that makes no selection runs over all
        // of the audio.
        for (CFXDialog* dialog : {static_cast<CFXDialog*>(&doc->pitchShiftDialog),
                                  static_cast<CFXDialog*>(&doc->stretchCompressDialog)})
            dialog->m_nApplyTo = IDC_FX_APPLY_ALL;
    }
    // Takes byte offsets, not frames, and puts both dialogs on the selection so that either tool
    // can follow. It has to come after Open, which sets them back to the whole file.
    void Select(uint32_t first, uint32_t last)
    {
        doc->selectionStart = first;
        doc->selectionEnd = last;
        doc->pitchShiftDialog.m_nApplyTo = doc->stretchCompressDialog.m_nApplyTo = IDC_FX_APPLY_HIGHLIGHTED;
    }
    void SetGlide(Tool tool, Glide glide)
    {
        if (tool == Tool::Stretch) {
            doc->stretchCompressDialog.m_ratio.value[0] = glide.initial;
            doc->stretchCompressDialog.m_ratio.value[1] = glide.final;
            return;
        }
        CPitchShiftDialog& pitch = doc->pitchShiftDialog;
        // The ratio fields are to be used at both ends, so both units are switched. The semitone
        // test leaves the units alone and fills in the semitone fields instead.
        pitch.m_nInitialUnit = pitch.m_nFinalUnit = CPitchShiftDialog::RATIO;
        pitch.m_fInitialRatio = glide.initial;
        pitch.m_fFinalRatio = glide.final;
    }
    int Run(Tool tool) { return tool == Tool::Pitch ? doc->UserOpPitchShift() : doc->UserOpStretchCompress(); }
    // Holds after a finished run as well as after a cancelled or failed one: the three scratch
    // files have no samples and no peaks left, and neither of their files is still mapped.
    void ExpectScratchEmpty() const
    {
        for (const TempAudioFile* scratch : {doc->tempA, doc->tempB, doc->tempC}) {
            EXPECT_EQ(scratch->pcmSize + scratch->peakSize, 0u) << scratch->pcmPath;
            EXPECT_FALSE(IsTempAudioFileMapped(scratch, PCM_FILE) || IsTempAudioFileMapped(scratch, PEAK_FILE));
        }
    }
};

TEST_F(EditorDocTempoToolsTest, TheRangeIsTheLibrarysOutputForTheSameBlocksAndUndoesToTheByte)
{
    struct Case {
        const char* what;
        Tool tool;
        Format format;
        Glide glide;
        bool selection; // the middle half, else all audio
    };
    const Case cases[] = {
        {"pitch up a tone, 16-bit stereo", Tool::Pitch, {16, 2, 8000}, {1.1225f, 1.1225f}, false},
        {"pitch low to high, 8-bit mono", Tool::Pitch, {8, 1, 8000}, {0.75f, 1.25f}, true},
        {"pitch high to low, 8-bit stereo", Tool::Pitch, {8, 2, 11025}, {1.25f, 0.75f}, false},
        {"pitch down, 16-bit mono, selection", Tool::Pitch, {16, 1, 8000}, {0.5f, 0.5f}, true},
        {"stretch fast to slow, 16-bit stereo", Tool::Stretch, {16, 2, 8000}, {0.65f, 1.35f}, true},
        {"speed up, 8-bit mono", Tool::Stretch, {8, 1, 8000}, {0.75f, 0.75f}, false},
        {"slow down, 8-bit stereo, selection", Tool::Stretch, {8, 2, 8000}, {2.0f, 2.0f}, true},
        {"unchanged, 16-bit mono", Tool::Stretch, {16, 1, 22050}, {1.0f, 1.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One and a half seconds of audio, 12000 frames at 8000 Hz.
        const uint32_t frames = uint32_t(c.format.rate) * 3 / 2;
        const Bytes pcm = ToneBytes(c.format, frames);
        Open(c.format, pcm);
        uint32_t start = 0, end = uint32_t(pcm.size());
        if (c.selection) {
            // Dividing before multiplying keeps both ends on frame boundaries. For 12000 frames of
            // 16-bit stereo the selection runs from 3000 * 4 = 12000 to 9000 * 4 = 36000 bytes.
            start = frames / 4 * FrameBytes(c.format);
            end = frames * 3 / 4 * FrameBytes(c.format);
            Select(start, end);
        }
        SetGlide(c.tool, c.glide);
        ASSERT_EQ(Run(c.tool), RESULT_OK);
        // Worked out from the untouched pcm with the same glide, so the document must agree with a
        // plain library run down to the last byte, the rounding of its ratios and the drained end
        // included.
        const Bytes expected = LibraryOutput(c.tool, c.format, pcm, start, end, c.glide);
        const Bytes result = State().pcm;
        // The sizes are compared on their own first, since the comparison of the contents tells
        // only that something differs, not by how much.
        EXPECT_EQ(result.size(), expected.size());
        EXPECT_TRUE(result == expected);
        EXPECT_EQ(doc->bitsPerSample, c.format.bits);
        EXPECT_EQ(doc->channels, c.format.channels);
        EXPECT_EQ(doc->dataLength, expected.size());
        // A finished run leaves nothing selected, whether or not it was given a selection.
        EXPECT_EQ(doc->selectionStart, doc->selectionEnd);
        EXPECT_EQ(boxes.Count(), 0u);
        ExpectScratchEmpty();
        ASSERT_EQ(app->PerformOperation(OP_UNDO, doc.get()), RESULT_OK);
        EXPECT_TRUE(State().pcm == pcm);
        ASSERT_EQ(app->PerformOperation(OP_REDO, doc.get()), RESULT_OK);
        EXPECT_TRUE(State().pcm == expected);
    }
}

TEST_F(EditorDocTempoToolsTest, PitchShiftKeepsTheLengthAndMovesTheToneByTheRatio)
{
    const Format f{16, 2, 22050};
    const uint32_t frames = 22050;
    const Bytes pcm = ToneBytes(f, frames);
    // One shift up and one down: 7 semitones are a ratio of about 1.498, -5 semitones one of about
    // 0.749.
    for (const float semitones : {7.0f, -5.0f}) {
        SCOPED_TRACE(semitones);
        Open(f, pcm);
        doc->pitchShiftDialog.m_fInitialSemitones = doc->pitchShiftDialog.m_fFinalSemitones = semitones;
        ASSERT_EQ(Run(Tool::Pitch), RESULT_OK);
        const std::vector<int16_t> out = SamplesOf(State().pcm);
        // The samples of the two channels alternate, so half their number is the number of frames.
        const double outFrames = double(out.size()) / 2;
        EXPECT_NEAR(outFrames, frames, frames * 0.01) << "the length stays, give or take the library's rounding";
        const double ratio = std::pow(2.0, semitones / 12.0);
        // The middle, away from the start-up and the unspliced end.
        const int16_t* middle = out.data() + size_t(outFrames / 4) * 2;
        // Half of the output, from the first quarter to the third. The start above is a frame
        // count times 2, which keeps channel 0 first.
        const size_t span = size_t(outFrames / 2);
        for (int channel = 0; channel < 2; ++channel) {
            // The frequency is looked up per channel, so a channel that was left behind shows on
            // its own.
            const double hz = ToneSignal::FrequencyOf(channel);
            const double moved = ToneAmplitude(middle, span, 2, channel, hz * ratio, f.rate);
            const double stayed = ToneAmplitude(middle, span, 2, channel, hz, f.rate);
            // The tone must be found at its new pitch with at least 8400 of its 12000, and less
            // than 1200 may remain at the old one. The second check catches a result that merely
            // mixes the shifted sound with the original.
            EXPECT_GT(moved, 12000.0 * 0.7) << "channel " << channel;
            EXPECT_LT(stayed, 12000.0 * 0.1) << "channel " << channel;
        }
    }
}

TEST_F(EditorDocTempoToolsTest, StretchChangesTheRangesLengthByTheRatioWithinOneSplice)
{
    const Format f{16, 2, 8000};
    const uint32_t frames = 16000;
    const Bytes pcm = ToneBytes(f, frames);
    // The splice window: 82 ms.
    const double window = std::trunc(82.0 * f.rate / 1000.0 + 0.5);
    for (const float ratio : {0.5f, 0.75f, 1.25f, 2.0f}) {
        SCOPED_TRACE(ratio);
        Open(f, pcm);
        // Frames times 4 bytes: 8000 of the 16000 frames are stretched, and 4000 stay on either
        // side.
        const uint32_t start = 4000 * 4, end = 12000 * 4;
        Select(start, end);
        doc->stretchCompressDialog.m_ratio.value[0] = doc->stretchCompressDialog.m_ratio.value[1] = ratio;
        ASSERT_EQ(Run(Tool::Stretch), RESULT_OK);
        const Bytes out = State().pcm;
        // What remains after taking off the 32000 bytes outside the range. At ratio 0.5 an output
        // of 48000 bytes leaves 16000, or 4000 frames, and the window of 656 frames is the error
        // allowed.
        const double rangeFrames = double(out.size() - (pcm.size() - (end - start))) / 4;
        EXPECT_NEAR(rangeFrames, 8000.0 * ratio, window);
        EXPECT_TRUE(Slice(out, 0, start) == Slice(pcm, 0, start));
        // The tail is looked up from the end of the output, because the stretched length before it
        // is known only to within the window.
        EXPECT_TRUE(Slice(out, out.size() - (pcm.size() - end), out.size()) == Slice(pcm, end, pcm.size()))
            << "the audio after the range follows directly";
    }
}

// The markers stand at the same moments of the audio after a stretch of all
// of it, in bytes and in peaks, and come back with its undo.
TEST_F(EditorDocTempoToolsTest, AStretchOfAllTheAudioMovesTheMarkersWithIt)
{
    const Format f{16, 2, 8000};
    const Bytes pcm = ToneBytes(f, 16000);
    for (const float ratio : {0.5f, 2.0f}) {
        SCOPED_TRACE(ratio);
        Open(f, pcm);
        doc->beginMarker = 4000 * 4;
        doc->endMarker = 12000 * 4;
        // In 16-bit stereo, 32 frames are 128 bytes of audio and 4 bytes of peaks, so a peak
        // offset is the byte offset divided by 32: 16000 becomes 500.
        doc->peakBeginMarker = doc->beginMarker / 32;
        doc->peakEndMarker = doc->endMarker / 32;
        doc->stretchCompressDialog.m_ratio.value[0] = doc->stretchCompressDialog.m_ratio.value[1] = ratio;
        ASSERT_EQ(Run(Tool::Stretch), RESULT_OK);
        const double length = double(doc->dataLength);
        // If the length had not changed, markers that were left where they stood would pass the
        // checks below.
        ASSERT_NE(length, double(pcm.size()));
        // The markers stood at a quarter and three quarters of the audio and must still do so. The
        // tolerance of 4 is one frame in bytes and one stereo group in peaks.
        EXPECT_NEAR(doc->beginMarker, length / 4, 4);
        EXPECT_NEAR(doc->endMarker, length * 3 / 4, 4);
        EXPECT_NEAR(doc->peakBeginMarker, double(doc->peakTotal) / 4, 4);
        EXPECT_NEAR(doc->peakEndMarker, double(doc->peakTotal) * 3 / 4, 4);
        ASSERT_EQ(app->PerformOperation(OP_UNDO, doc.get()), RESULT_OK);
        EXPECT_TRUE(State().pcm == pcm);
        EXPECT_EQ(doc->beginMarker, 4000u * 4);
        EXPECT_EQ(doc->endMarker, 12000u * 4);
    }
}

TEST_F(EditorDocTempoToolsTest, AGlideStartsAtTheInitialRatioAndEndsExactlyAtTheFinal)
{
    const Format f{16, 1, 8000};
    Open(f, ToneBytes(f, 12000));
    // In float, 0.54 + (1.57 - 0.54) is not 1.57.
    const Glide glide{0.54f, 1.57f};
    recordedRatios.clear();
    const TempoToolParameters record{ENTIRE_FILE, glide.initial, glide.final};
    // Calls the tool directly instead of through the document's operation, so the output stays in
    // tempB and the test clears it away itself at the end.
    ASSERT_EQ(RunTempoTool(RECORDING_STRETCH, *doc, record, doc->tempB, &progress), RESULT_OK);
    // Three ratios at least, so that there is one between the first and the last and the order
    // check has something to compare.
    ASSERT_GE(recordedRatios.size(), 3u);
    EXPECT_EQ(recordedRatios.front(), glide.initial);
    EXPECT_EQ(recordedRatios.back(), glide.final);
    for (size_t i = 1; i < recordedRatios.size(); ++i)
        EXPECT_LE(recordedRatios[i - 1], recordedRatios[i]);
    EXPECT_EQ(CleanupTempAudioFile(doc->tempB, 0), RESULT_OK);

    // Single steps of the glide, compared exactly: both ends, in both directions, give the stated
    // ratio and not one a rounding error away, and halfway from 0.75 to 1.25 gives 1.0.
    struct Step {
        Glide glide;
        uint32_t done, total;
        float ratio;
    };
    for (const Step& s : {Step{{0.54f, 1.57f}, 800, 800, 1.57f}, Step{{1.57f, 0.54f}, 800, 800, 0.54f},
                          Step{{0.75f, 1.25f}, 0, 800, 0.75f}, Step{{0.75f, 1.25f}, 400, 800, 1.0f},
                          Step{{0.65f, 1.35f}, 200, 800, 0.65f + 0.25f * 0.7f}}) {
        EXPECT_EQ(GlideRatio(s.glide.initial, s.glide.final, s.done, float(s.total)), s.ratio);
    }
}

TEST_F(EditorDocTempoToolsTest, CancelInTheHeadTheRangeOrTheTailLeavesTheDocumentAsItWas)
{
    const Format f{16, 2, 8000};
    const Bytes pcm = ToneBytes(f, 40000);
    // The range is bytes 40000 to 120000 of 160000. The positions below come to 200, 800 and 1400,
    // that is, bytes 20000, 80000 and 140000: the middles of the head, the range and the tail.
    const uint32_t start = 10000 * 4, end = 30000 * 4;
    // Positions are in units of 100 bytes of the work file consumed.
    for (const uint32_t at : {start / 200, (start + end) / 200, (end + uint32_t(pcm.size())) / 200}) {
        for (const Tool tool : {Tool::Pitch, Tool::Stretch}) {
            SCOPED_TRACE(at);
            Open(f, pcm);
            Select(start, end);
            SetGlide(tool, {1.5f, 0.7f});
            const DocumentState before = State();
            // The progress object serves all the rounds, so its cancel flag and position are set
            // anew for each.
            progress.m_bCancel = 0;
            progress.CancelAtPosition(at);
            EXPECT_EQ(Run(tool), RESULT_CANCELLED);
            progress.CancelAtPosition(0);
            EXPECT_TRUE(State() == before);
            EXPECT_EQ(boxes.Count(), 0u);
            ExpectScratchEmpty();
        }
    }
}

// A target that cannot be made or written ends the run with a message
// naming it, wherever the write fails: head, range, drain or tail.
TEST_F(EditorDocTempoToolsTest, ATargetThatCannotBeMadeOrWrittenEndsTheRunWithAMessage)
{
    const Format f{8, 1, 8000};
    const Bytes pcm = ToneBytes(f, 300000);
    struct Fault {
        // The operation that fails, and how many of its kind go through first. The count decides
        // which part of the run is hit.
        platform::FileOp op;
        int skip;
        uint32_t first, last; // the selection
        const char* text;
    };
    // With the first selection the head takes 8 writes and the range about
    // 90; with the second the range and the drain take about 10, and the
    // tail 35.
    const Fault faults[] = {
        {platform::FileOp::Open, 0, 60000, 240000, "Failed to create target file: "},
        {platform::FileOp::Write, 0, 60000, 240000, "Failed to write to target file: "},
        {platform::FileOp::Write, 20, 60000, 240000, "Failed to write to target file: "},
        {platform::FileOp::Write, 30, 0, 16384, "Failed to write to target file: "},
        {platform::FileOp::Close, 0, 60000, 240000, "Failed to close target file: "},
    };
    for (const Fault& fault : faults) {
        for (const Tool tool : {Tool::Pitch, Tool::Stretch}) {
            SCOPED_TRACE(std::string(fault.text) + std::to_string(fault.skip));
            Open(f, pcm);
            Select(fault.first, fault.last);
            SetGlide(tool, {0.8f, 1.2f});
            const DocumentState before = State();
            boxes.Clear();
            // The fault is tied to the target's path, so operations on other files go through, and
            // the same path must then appear in the message.
            const std::string path = doc->tempB->pcmPath;
            platform::InjectFileFault(fault.op, path, ENOSPC, 1, fault.skip);
            EXPECT_EQ(Run(tool), RESULT_FAILED);
            // Cleared before the checks, so that reading the state cannot run into the fault.
            platform::ClearFileFaults();
            EXPECT_TRUE(State() == before);
            ExpectScratchEmpty();
            ASSERT_EQ(boxes.Count(), 1u);
            const std::string name = tool == Tool::Pitch ? "CPitchShiftDialog" : "CStretchCompressDialog";
            // Only the beginning is compared; what follows the path is left open.
            EXPECT_EQ(boxes.Texts()[0].rfind(name + " - Perform Action: " + fault.text + path, 0), 0u)
                << boxes.Texts()[0];
        }
    }
}

// The tempo library refuses a set-up it cannot run (here a sample rate
// beyond its limit); the run ends instead of asking it again and again.
TEST_F(EditorDocTempoToolsTest, ARefusedSetUpEndsTheRun)
{
    const Format f{16, 1, 2000000};
    // The audio is made at an ordinary rate, since only the rate stored in the document matters
    // here.
    Open(f, ToneBytes({16, 1, 8000}, 4000));
    const DocumentState before = State();
    EXPECT_EQ(Run(Tool::Pitch), RESULT_FAILED);
    EXPECT_TRUE(State() == before);
    ExpectScratchEmpty();
}

// At high sample rates the library asks for more than the input buffer
// holds; it gets what fits, 8-bit audio (half as many frames) included.
TEST_F(EditorDocTempoToolsTest, HighSampleRatesNeverOverrunTheInputBuffer)
{
    for (const Format f : {Format{8, 1, 96000}, Format{16, 1, 192000}}) {
        SCOPED_TRACE(f.bits);
        const Bytes pcm = ToneBytes(f, uint32_t(f.rate) / 2);
        Open(f, pcm);
        SetGlide(Tool::Pitch, {2.0f, 2.0f});
        ASSERT_EQ(Run(Tool::Pitch), RESULT_OK);
        uint32_t largestAsk = 0;
        EXPECT_TRUE(State().pcm == LibraryOutput(Tool::Pitch, f, pcm, 0, uint32_t(pcm.size()), {2.0f, 2.0f},
                                                 &largestAsk));
        // Without an ask above the capacity the run would pass without the limit having been put
        // to use.
        EXPECT_GT(largestAsk, f.bits == 16 ? 32768u : 16384u) << "the case this is about";
    }
}

} // namespace
