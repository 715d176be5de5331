// Chorus, flange and the equalizer applied to a document: the range comes
// out exactly as the effects library makes it from the same blocks, the
// rest of the file unchanged, with undo and redo to the byte; cancel and
// file failures leave the document as it was.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "DocumentFixture.h"
#include "FXResource.h"
#include "Sorvex.h"
#include "platform/FileFaults.h"

namespace {

// A tone with some noise in it, so that every effect has something to change.
Bytes Signal(int bits, int channels, uint32_t frames)
{
    Bytes bytes;
    uint32_t noise = 12345;
    for (uint32_t i = 0; i < frames; ++i) {
        for (int channel = 0; channel < channels; ++channel) {
            noise = noise * 1103515245u + 12345u;
            const double tone = std::sin(double(i) * (0.031 + 0.017 * channel)) * 0.6;
            const double value = tone + double(int(noise >> 16) % 2000 - 1000) / 8000.0;
            if (bits == 8) {
                bytes.push_back(uint8_t(128 + int(value * 120)));
            } else {
                const auto sample = uint16_t(int16_t(value * 26000));
                bytes.push_back(uint8_t(sample & 0xFF));
                bytes.push_back(uint8_t(sample >> 8));
            }
        }
    }
    return bytes;
}

Bytes PeaksFor(size_t pcmBytes, int bits, int channels)
{
    const size_t frames = pcmBytes / size_t(bits / 8 * channels);
    return Ramp(frames > 0 ? (frames - 1) / 32 * 2 * size_t(channels) : 0, 40);
}

// How the program sets up the library for one effect.
struct ChainSetup {
    uint32_t type;
    uint32_t outputFrames;
    uint32_t maxInputFrames;
    std::function<void(CSorvex&, int16_t)> parameters;
    void* init = nullptr;
};

// The range [first, last) of `pcm` through a fresh chain: every call
// passes what the chain asks for, the range and then silence, and keeps
// the chain's output frames, until the range's length is out.
Bytes ThroughLibrary(const Bytes& pcm, int bits, int channels, uint32_t first, uint32_t last, const ChainSetup& setup)
{
    CSorvex chain;
    chain.SetSizeOutputBufferSample(setup.outputFrames);
    chain.SetSizeMaxInputBufferSample(setup.maxInputFrames);
    chain.SetChannels(int16_t(channels));
    int16_t number = -1;
    chain.AddEffect(setup.type, &number, setup.init);
    setup.parameters(chain, number);

    const size_t width = size_t(bits / 8);
    std::vector<int16_t> input;
    for (size_t at = first; at < last; at += width)
        input.push_back(bits == 8 ? int16_t((pcm[at] - 128) * 256) : int16_t(pcm[at] | (pcm[at + 1] << 8)));
    std::vector<int16_t> output;
    size_t taken = 0;
    while (output.size() < input.size()) {
        const uint32_t asked = chain.GetMinSamplesNeededForOutput();
        std::vector<int16_t> block(size_t(std::max(asked, setup.outputFrames)) * size_t(channels), 0);
        const size_t count = std::min(block.size(), std::min(size_t(asked) * size_t(channels), input.size() - taken));
        std::copy_n(input.begin() + long(taken), count, block.begin());
        taken += count;
        chain.ProcessAudio(block.data(), asked);
        output.insert(output.end(), block.begin(), block.begin() + long(setup.outputFrames) * channels);
    }
    output.resize(input.size());

    Bytes result = Slice(pcm, 0, first);
    for (const int16_t sample : output) {
        if (bits == 8) {
            result.push_back(uint8_t((sample >> 8) + 128));
        } else {
            result.push_back(uint8_t(uint16_t(sample) & 0xFF));
            result.push_back(uint8_t(uint16_t(sample) >> 8));
        }
    }
    const Bytes tail = Slice(pcm, last, pcm.size());
    result.insert(result.end(), tail.begin(), tail.end());
    return result;
}

float Percent(float decibels)
{
    float percent = 0.0f;
    DecibelsToPercent(decibels, &percent);
    return percent;
}

using Routine = OperationResult (CEditorDoc::*)();

struct Effect {
    const char* name;
    Routine routine;
    std::function<CFXDialog&(CEditorDoc&)> dialog;
    // Sets the dialog away from its defaults and gives the chain the same values.
    std::function<void(CEditorDoc&)> configure;
    ChainSetup chain;
};

Sorvex_Equalizer_Init equalizerInit = {{60, 170, 310, 600, 1000, 3000, 6000, 12000, 14000, 16000}, 4096};

void ConfigurePhaser(CFlangeDialog& dialog)
{
    dialog.m_volume1.dB[0] = dialog.m_volume1.dB[1] = -3.0f;
    dialog.m_volume2.percent[0] = 70.0f;
    dialog.m_volume2.percent[1] = 40.0f;
    dialog.m_volume2.bPercentSet[0] = dialog.m_volume2.bPercentSet[1] = 1;
    dialog.m_value3.value[0] = 8.0f;
    dialog.m_value3.value[1] = 6.0f;
    dialog.m_value4.value[0] = 5.0f;
    dialog.m_value4.value[1] = 2.0f;
    dialog.m_value6.value[0] = dialog.m_value6.value[1] = 1.5f;
    dialog.m_value7.value[0] = 0.0f;
    dialog.m_value7.value[1] = 90.0f;
}

void PhaserParameters(CSorvex& chain, int16_t number)
{
    Sorvex_Phaser_Parameters p{Percent(-3.0f) / 100.0f, Percent(-3.0f) / 100.0f, 0.7f, 0.4f, 1.5f, 1.5f, 0.0f, 90.0f,
                               8.0f, 6.0f, 5.0f, 2.0f};
    chain.SetEffectParameters(number, &p);
}

const float EQ_GAINS[10] = {6.0f, -3.0f, 0.0f, -12.0f, 2.5f, -90.0f, 4.0f, 0.0f, -6.0f, 10.0f};

void ConfigureEqualizer(CEqualizerDialog& dialog)
{
    dialog.m_nSlope = 1;
    for (int band = 0; band < 10; ++band) {
        dialog.m_bands[band].dB[0] = EQ_GAINS[band];
        dialog.m_bands[band].percent[1] = Percent(-EQ_GAINS[band] / 2.0f);
        dialog.m_bands[band].bPercentSet[1] = 1;
    }
}

void EqualizerParameters(CSorvex& chain, int16_t number)
{
    Sorvex_Equalizer_Parameters p{};
    p.curveMode = 1;
    for (int band = 0; band < 10; ++band) {
        p.leftGain[band] = Percent(EQ_GAINS[band]) / 100.0f;
        p.rightGain[band] = Percent(-EQ_GAINS[band] / 2.0f) / 100.0f;
    }
    chain.SetEffectParameters(number, &p);
}

const Effect EFFECTS[] = {
    {"chorus", &CEditorDoc::UserOpChorus, [](CEditorDoc& d) -> CFXDialog& { return d.chorusDialog; },
     [](CEditorDoc& d) {
         ConfigurePhaser(d.chorusDialog);
         d.chorusDialog.m_value3.value[0] = 30.0f;
         d.chorusDialog.m_value3.value[1] = 20.0f;
         d.chorusDialog.m_value4.value[0] = 25.0f;
         d.chorusDialog.m_value4.value[1] = 2.0f;
     },
     {3, 16384, 16384,
      [](CSorvex& chain, int16_t number) {
          Sorvex_Phaser_Parameters p{Percent(-3.0f) / 100.0f, Percent(-3.0f) / 100.0f, 0.7f, 0.4f, 1.5f, 1.5f, 0.0f,
                                     90.0f, 30.0f, 20.0f, 25.0f, 2.0f};
          chain.SetEffectParameters(number, &p);
      }}},
    {"flange", &CEditorDoc::UserOpFlange, [](CEditorDoc& d) -> CFXDialog& { return d.flangeDialog; },
     [](CEditorDoc& d) { ConfigurePhaser(d.flangeDialog); }, {4, 16384, 16384, PhaserParameters}},
    {"equalizer", &CEditorDoc::UserOpEqualizer, [](CEditorDoc& d) -> CFXDialog& { return d.equalizerDialog; },
     [](CEditorDoc& d) { ConfigureEqualizer(d.equalizerDialog); },
     {6, 88200, 96392, EqualizerParameters, &equalizerInit}},
};

// Records where each progress message began, to tell the effect's own
// positions from those of the peak drawing and the undo copy after it.
class PhasedProgress : public FakeOperationDialog {
public:
    void SetMessage(const char* text, int resetPercent) override
    {
        FakeOperationDialog::SetMessage(text, resetPercent);
        phaseStarts.push_back(positions.size());
    }
    std::vector<size_t> phaseStarts;
};

class EditorDocEffectsTest : public DocumentFixture {
public:
    void Open(int bits, int channels, const Bytes& pcm)
    {
        NewDocument(bits, channels, pcm, PeaksFor(pcm.size(), bits, channels));
        app->currentDocument = doc.get();
        for (const Effect& effect : EFFECTS)
            effect.dialog(*doc).m_nApplyTo = IDC_FX_APPLY_ALL;
    }
};

struct Format {
    int bits, channels;
};
const Format FORMATS[] = {{8, 1}, {8, 2}, {16, 1}, {16, 2}};

TEST_F(EditorDocEffectsTest, TheWholeFileComesOutAsTheLibraryMakesIt)
{
    for (const Effect& effect : EFFECTS) {
        // Two rounds of the effect, the last one short.
        const uint32_t frames = effect.chain.outputFrames + 5000;
        for (const Format f : FORMATS) {
            SCOPED_TRACE(std::string(effect.name) + ", " + std::to_string(f.bits) + " bit, " +
                         std::to_string(f.channels) + " channels");
            const Bytes pcm = Signal(f.bits, f.channels, frames);
            Open(f.bits, f.channels, pcm);
            effect.configure(*doc);
            const Bytes expected = ThroughLibrary(pcm, f.bits, f.channels, 0, uint32_t(pcm.size()), effect.chain);
            ASSERT_NE(expected, pcm);
            ASSERT_EQ((doc.get()->*effect.routine)(), RESULT_OK);
            EXPECT_TRUE(State().pcm == expected);
            EXPECT_EQ(doc->bitsPerSample, f.bits);
            EXPECT_EQ(doc->channels, f.channels);
            EXPECT_EQ(doc->undoCount, 1);
            EXPECT_EQ(boxes.Count(), 0u);
            ExpectScratchEmpty();
            ExpectUndoAndRedo(pcm, expected);
        }
    }
}

// The range alone goes through the library; the audio before and after it
// is copied unchanged, and a range shorter than one block (or than the
// equalizer's latency) still gives exactly its own length.
TEST_F(EditorDocEffectsTest, OnlyTheApplyToRangeGoesThroughTheLibrary)
{
    struct Place {
        const char* what;
        int radio;
        uint32_t firstFrame, lastFrame;
    };
    const uint32_t frames = 20000;
    const Place places[] = {
        {"selection in the middle", IDC_FX_APPLY_HIGHLIGHTED, 9000, 19000},
        {"short selection at the start", IDC_FX_APPLY_HIGHLIGHTED, 0, 700},
        {"markers at the end", IDC_FX_APPLY_MARKERS, 18500, frames},
    };
    for (const Effect& effect : EFFECTS) {
        for (const Format f : {Format{8, 2}, Format{16, 1}}) {
            for (const Place& p : places) {
                SCOPED_TRACE(std::string(effect.name) + ", " + p.what + ", " + std::to_string(f.bits) + " bit");
                const uint32_t frameSize = uint32_t(f.bits / 8 * f.channels);
                const Bytes pcm = Signal(f.bits, f.channels, frames);
                Open(f.bits, f.channels, pcm);
                effect.configure(*doc);
                const uint32_t first = p.firstFrame * frameSize;
                const uint32_t last = p.lastFrame * frameSize;
                // The other range holds a decoy, so that the wrong one shows.
                const bool markers = p.radio == IDC_FX_APPLY_MARKERS;
                doc->selectionStart = markers ? 4 * frameSize : first;
                doc->selectionEnd = markers ? 900 * frameSize : last;
                doc->beginMarker = markers ? first : 4 * frameSize;
                doc->endMarker = markers ? last : 900 * frameSize;
                effect.dialog(*doc).m_nApplyTo = p.radio;
                const Bytes expected = ThroughLibrary(pcm, f.bits, f.channels, first, last, effect.chain);
                ASSERT_EQ((doc.get()->*effect.routine)(), RESULT_OK);
                EXPECT_TRUE(State().pcm == expected);
                EXPECT_EQ(doc->selectionStart, doc->selectionEnd);
                ExpectScratchEmpty();
            }
        }
    }
}

// The bar moves with the bytes written, so it ends full for every format.
TEST_F(EditorDocEffectsTest, ProgressCountsTheBytesWritten)
{
    for (const Effect& effect : EFFECTS) {
        for (const Format f : FORMATS) {
            SCOPED_TRACE(std::string(effect.name) + ", " + std::to_string(f.bits) + " bit, " +
                         std::to_string(f.channels) + " channels");
            const Bytes pcm = Signal(f.bits, f.channels, effect.chain.outputFrames + 5000);
            Open(f.bits, f.channels, pcm);
            PhasedProgress phased;
            doc->progress = &phased;
            ASSERT_EQ((doc.get()->*effect.routine)(), RESULT_OK);
            ASSERT_GE(phased.phaseStarts.size(), 2u);
            ASSERT_EQ(phased.messages[0], std::string("Performing ") + effect.name + " operation...");
            const std::vector<uint32_t> own(phased.positions.begin() + long(phased.phaseStarts[0]),
                                            phased.positions.begin() + long(phased.phaseStarts[1]));
            ASSERT_FALSE(own.empty());
            EXPECT_TRUE(std::is_sorted(own.begin(), own.end()));
            EXPECT_EQ(own.back(), pcm.size() / 100);
            EXPECT_LE(own.back(), phased.ranges[0]);
        }
    }
}

// Cancelled at progress steps spread over the run (the audio before the
// range, the range, the audio after it, the peaks, the undo copy), the run
// leaves the document exactly as it was.
TEST_F(EditorDocEffectsTest, CancelAtAnyPointLeavesTheDocumentAsItWas)
{
    for (const Effect& effect : EFFECTS) {
        const uint32_t frames = effect.chain.outputFrames * 2;
        const Bytes pcm = Signal(16, 2, frames);
        bool finished = false;
        for (int call = 1; !finished; call += 1 + call / 2) {
            SCOPED_TRACE(std::string(effect.name) + ", cancelled at progress call " + std::to_string(call));
            Open(16, 2, pcm);
            doc->selectionStart = frames / 4 * 4;
            doc->selectionEnd = frames / 4 * 3 * 4 + 400;
            effect.dialog(*doc).m_nApplyTo = IDC_FX_APPLY_HIGHLIGHTED;
            const DocumentState before = State();
            progress.setPosCalls = 0;
            progress.m_bCancel = 0;
            progress.CancelAtCall(call);
            const int result = (doc.get()->*effect.routine)();
            progress.CancelAtCall(0);
            finished = result == RESULT_OK;
            if (!finished) {
                EXPECT_EQ(result, RESULT_CANCELLED);
                EXPECT_TRUE(State() == before);
            }
            EXPECT_EQ(boxes.Count(), 0u);
            ExpectScratchEmpty();
            ASSERT_LT(call, 1000);
        }
    }
}

ino_t InodeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// An hour of audio is no time to copy it for undo: the work file's own files
// become the undo entry and the effect's output becomes the work file, by
// renames, and the undo hands the output to the redo ring the same way.
// Whichever rename fails, the document keeps its files, bytes and maps and
// the scratch records are empty; the next try goes through.
TEST_F(EditorDocEffectsTest, AWholeFileRunAndItsUndoHandTheWorkFileOnByRenames)
{
    // Runs `step` with each rename failing in turn until it goes through;
    // the inodes of the work file it started with.
    const auto failEachRename = [&](const std::function<int()>& step) -> std::pair<ino_t, ino_t> {
        const std::pair<ino_t, ino_t> work{InodeOf(doc->workFile.pcmPath), InodeOf(doc->workFile.peakPath)};
        int failures = 0;
        for (int skip = 0;; ++skip) {
            SCOPED_TRACE("after " + std::to_string(skip) + " renames");
            const DocumentState before = State();
            boxes.Clear();
            platform::InjectFileFault(platform::FileOp::Move, "", EIO, 1, skip);
            const int result = step();
            platform::ClearFileFaults();
            ExpectScratchEmpty();
            if (result == RESULT_OK)
                break;
            ++failures;
            EXPECT_EQ(result, RESULT_FAILED);
            EXPECT_EQ(boxes.Count(), 1u);
            EXPECT_TRUE(State() == before);
            EXPECT_EQ(InodeOf(doc->workFile.pcmPath), work.first);
            EXPECT_TRUE(doc->workFile.pcmView && doc->workFile.peakView);
            if (skip >= 20) {
                ADD_FAILURE() << "the step never went through";
                break;
            }
        }
        // Each file of the work file and of what takes its place.
        EXPECT_GE(failures, 4);
        return work;
    };
    for (const Effect& effect : EFFECTS) {
        SCOPED_TRACE(effect.name);
        const Bytes pcm = Signal(16, 2, effect.chain.outputFrames + 5000);
        Open(16, 2, pcm);
        effect.configure(*doc);
        const auto original = failEachRename([&] { return (doc.get()->*effect.routine)(); });
        const UndoEntry& undo = doc->undoRing[doc->undoTop];
        EXPECT_EQ(InodeOf(undo.file.pcmPath), original.first);
        EXPECT_EQ(InodeOf(undo.file.peakPath), original.second);
        const Bytes output = State().pcm;
        ASSERT_NE(output, pcm);
        const auto changed = failEachRename([&] { return doc->UserOpUndo(); });
        const UndoEntry& redo = doc->redoRing[doc->redoTop];
        EXPECT_EQ(InodeOf(redo.file.pcmPath), changed.first);
        EXPECT_EQ(InodeOf(redo.file.peakPath), changed.second);
        EXPECT_TRUE(State().pcm == pcm);
        ASSERT_EQ(doc->UserOpRedo(), RESULT_OK);
        ExpectUndoAndRedo(pcm, output);
    }
}

// A target that cannot be made, written (before, in or after the range)
// or closed ends the run with a message naming it; nothing is left behind
// and the document is as it was.
TEST_F(EditorDocEffectsTest, ATargetThatCannotBeWrittenFailsWithItsPath)
{
    struct Fault {
        platform::FileOp op;
        const char* text;
        bool everyCall; // each call in turn until the run goes through
    };
    const Fault faults[] = {
        {platform::FileOp::Open, "Failed to create target file: ", false},
        {platform::FileOp::Write, "Failed to write to target file: ", true},
        {platform::FileOp::Close, "Failed to close target file: ", false},
    };
    const char* classes[] = {"CChorusDialog", "CFlangeDialog", "CEqualizerDialog"};
    for (size_t e = 0; e < std::size(EFFECTS); ++e) {
        const Effect& effect = EFFECTS[e];
        const uint32_t frames = effect.chain.outputFrames * 3;
        const Bytes pcm = Signal(8, 1, frames);
        for (const Fault& fault : faults) {
            for (int skip = 0; skip == 0 || fault.everyCall; ++skip) {
                SCOPED_TRACE(std::string(effect.name) + ", file operation " + std::to_string(int(fault.op)) +
                             " after " + std::to_string(skip));
                Open(8, 1, pcm);
                doc->selectionStart = frames / 3;
                doc->selectionEnd = frames / 3 * 2;
                effect.dialog(*doc).m_nApplyTo = IDC_FX_APPLY_HIGHLIGHTED;
                const DocumentState before = State();
                const std::string path = doc->tempB->pcmPath;
                boxes.Clear();
                platform::InjectFileFault(fault.op, path, ENOSPC, 1, skip);
                const int result = (doc.get()->*effect.routine)();
                platform::ClearFileFaults();
                if (result == RESULT_OK) {
                    EXPECT_GT(skip, 0);
                    EXPECT_EQ(boxes.Count(), 0u);
                    break;
                }
                EXPECT_EQ(result, RESULT_FAILED);
                ASSERT_EQ(boxes.Count(), 1u);
                EXPECT_EQ(boxes.Texts()[0], std::string(classes[e]) + " - Perform Action: " + fault.text + path);
                EXPECT_TRUE(State() == before);
                ExpectScratchEmpty();
                ASSERT_LT(skip, 20);
            }
        }
    }
}

} // namespace
