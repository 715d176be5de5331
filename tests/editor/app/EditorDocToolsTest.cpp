/*
 * Drives the sample tools of a document (volume, mute, invert, reverse, swap and channel copy) and
 * compares the resulting bytes with values written out or computed in the test. The fixture opens
 * a document, sets the dialogs' range and options, and a test then runs a UserOp routine, which
 * works through scratch files before the result is installed. Most tests follow a run with undo
 * and redo, or with the check that a cancelled or failed run changed nothing. Open has to come
 * first in each round, as it replaces the document and puts the dialogs back on the whole file.
 * Faults are injected one operation further along on each pass until a run gets through untouched.
 */
#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "DocumentFixture.h"
#include "FXResource.h"
#include "SampleToolDialog.h"
#include "platform/FileFaults.h"

namespace {

// Writes the samples as little-endian 16-bit data. The cast to uint16_t wraps negative numbers
// into two's complement, so -5 is 0xFFFB and is stored as FB FF.
Bytes Samples16(std::initializer_list<int> samples)
{
    Bytes bytes;
    for (int sample : samples) {
        bytes.push_back(uint8_t(uint16_t(sample) & 0xFF));
        bytes.push_back(uint8_t(uint16_t(sample) >> 8));
    }
    return bytes;
}

// 16-bit samples at 50 %, truncated toward zero.
Bytes HalfVolume16(const Bytes& pcm)
{
    Bytes half = pcm;
    for (size_t at = 0; at + 1 < pcm.size(); at += 2) {
        const int16_t sample = int16_t(uint16_t(pcm[at] | (pcm[at + 1] << 8)));
        // Division rounds toward zero, where a shift would round down: -3 gives -1, not -2. The
        // tool is expected to do the same.
        const uint16_t halved = uint16_t(int16_t(sample / 2));
        half[at] = uint8_t(halved & 0xFF);
        half[at + 1] = uint8_t(halved >> 8);
    }
    return half;
}

using Routine = OperationResult (CEditorDoc::*)();
using Setup = std::function<void(CEditorDoc&)>;

void Channels(CFXDialog& dialog, int left, int right)
{
    dialog.m_bLeft = left;
    dialog.m_bRight = right;
}

void Volume(CEditorDoc& doc, float left, float right)
{
    doc.volumeDialog.m_volume1.percent[0] = left;
    doc.volumeDialog.m_volume1.percent[1] = right;
}

// One run of a tool: the routine, what to change in its dialog beforehand, and the bytes before
// and after. The setup is applied after the document is opened, so it works on that document's
// dialogs.
struct ToolCase {
    const char* what;
    Routine routine;
    Setup setup;
    int bits;
    int channels;
    Bytes in;
    Bytes out;
};

class EditorDocToolsTest : public DocumentFixture {
public:
    void Open(int bits, int channels, const Bytes& pcm)
    {
        // The peaks are made to fit the data's length and format.
        NewDocument(bits, channels, pcm, PeaksFor(pcm.size(), bits, channels));
        app->currentDocument = doc.get();
        for (CFXDialog* dialog : Dialogs())
            dialog->m_nApplyTo = IDC_FX_APPLY_ALL;
    }
    // Gathered from the current document on each call, because the dialogs belong to it and Open
    // brings in another. A tool missing from this list would not have its range set by Open or
    // Scope.
    std::vector<CFXDialog*> Dialogs() const
    {
        return {&doc->volumeDialog, &doc->muteDialog,  &doc->invertDialog,
                &doc->reverseDialog, &doc->swapDialog, &doc->copyChannelDialog};
    }
    void Scope(int radio)
    {
        for (CFXDialog* dialog : Dialogs())
            dialog->m_nApplyTo = radio;
    }
    // Takes byte offsets. The peak offsets are simply set to 0, as these tests judge the tools by
    // the sample range.
    void Select(uint32_t first, uint32_t last)
    {
        doc->selectionStart = first;
        doc->selectionEnd = last;
        doc->peakSelectionStart = doc->peakSelectionEnd = 0;
    }
    void Mark(uint32_t first, uint32_t last)
    {
        doc->beginMarker = first;
        doc->endMarker = last;
        doc->peakBeginMarker = doc->peakEndMarker = 0;
    }
};

const Setup NONE = [](CEditorDoc&) {};

TEST_F(EditorDocToolsTest, EachToolRewritesTheWholeFileByteForByte)
{
    // The odd values mark the edges. Inverting 8-bit audio takes a byte to 256 minus itself, so 1
    // and 255 change places while 0 wraps back to 0; in 16 bits -32768 likewise stays as it is.
    // For 8-bit volume the scaling is around 128: at 50 % 125 becomes 128 - 1 = 127, and at 200 %
    // 250 would be 372 and stops at 255.
    const ToolCase cases[] = {
        {"mute 8 mono", &CEditorDoc::UserOpMute, NONE, 8, 1, {0, 100, 255}, {128, 128, 128}},
        {"mute 16 stereo left", &CEditorDoc::UserOpMute, [](CEditorDoc& d) { Channels(d.muteDialog, 1, 0); }, 16,
         2, Samples16({1000, -5, -32768, 7}), Samples16({0, -5, 0, 7})},
        {"mute 8 stereo neither", &CEditorDoc::UserOpMute, [](CEditorDoc& d) { Channels(d.muteDialog, 0, 0); }, 8,
         2, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"invert 8 mono", &CEditorDoc::UserOpInvert, NONE, 8, 1, {128, 0, 255, 1}, {128, 0, 1, 255}},
        {"invert 16 mono", &CEditorDoc::UserOpInvert, NONE, 16, 1, Samples16({-32768, 1, -3, 32767}),
         Samples16({-32768, -1, 3, -32767})},
        {"invert 16 stereo right", &CEditorDoc::UserOpInvert,
         [](CEditorDoc& d) { Channels(d.invertDialog, 0, 1); }, 16, 2, Samples16({5, 5, -7, -7}),
         Samples16({5, -5, -7, 7})},
        {"reverse 8 stereo", &CEditorDoc::UserOpReverse, NONE, 8, 2, {1, 2, 3, 4, 5, 6}, {5, 6, 3, 4, 1, 2}},
        {"reverse 16 stereo left", &CEditorDoc::UserOpReverse,
         [](CEditorDoc& d) { Channels(d.reverseDialog, 1, 0); }, 16, 2, Samples16({1, 2, 3, 4, 5, 6}),
         Samples16({5, 2, 3, 4, 1, 6})},
        {"reverse 16 mono", &CEditorDoc::UserOpReverse, NONE, 16, 1, Samples16({1, -2, 3}), Samples16({3, -2, 1})},
        {"swap 8 stereo", &CEditorDoc::UserOpSwap, NONE, 8, 2, {1, 2, 3, 4}, {2, 1, 4, 3}},
        {"swap 16 stereo", &CEditorDoc::UserOpSwap, NONE, 16, 2, Samples16({100, -100, 5, 6}),
         Samples16({-100, 100, 6, 5})},
        {"copy left to right 16", &CEditorDoc::UserOpCopyChannel, NONE, 16, 2, Samples16({1, 2, 3, 4}),
         Samples16({1, 1, 3, 3})},
        {"copy right to left 8", &CEditorDoc::UserOpCopyChannel,
         [](CEditorDoc& d) {
             // Left to right is what the dialog starts with, as the case above shows, so it has to
             // be switched off as well.
             d.copyChannelDialog.m_bLeftToRight = 0;
             d.copyChannelDialog.m_bRightToLeft = 1;
         },
         8, 2, {1, 2, 3, 4}, {2, 2, 4, 4}},
        {"copy channel mono", &CEditorDoc::UserOpCopyChannel, NONE, 8, 1, {1, 2, 3}, {1, 2, 3}},
        // The 16-bit limits hold even at 100 %.
        {"volume 100 %", &CEditorDoc::UserOpVolume, NONE, 16, 2, Samples16({-32768, 32767, 3, -3}),
         Samples16({-32700, 32700, 3, -3})},
        {"volume 100 % 8", &CEditorDoc::UserOpVolume, NONE, 8, 2, {0, 255, 128, 7}, {1, 255, 128, 7}},
        {"volume 200 % 16", &CEditorDoc::UserOpVolume, [](CEditorDoc& d) { Volume(d, 200, 200); }, 16, 1,
         Samples16({20000, -20000, 3, -3}), Samples16({32700, -32700, 6, -6})},
        {"volume 50 % 16", &CEditorDoc::UserOpVolume, [](CEditorDoc& d) { Volume(d, 50, 50); }, 16, 1,
         Samples16({-3, 3, 101}), Samples16({-1, 1, 50})},
        {"volume 200 % 8", &CEditorDoc::UserOpVolume, [](CEditorDoc& d) { Volume(d, 200, 200); }, 8, 1,
         {250, 128, 0}, {255, 128, 1}},
        {"volume 50 % 8", &CEditorDoc::UserOpVolume, [](CEditorDoc& d) { Volume(d, 50, 50); }, 8, 1, {125, 131},
         {127, 129}},
        {"volume mono takes the left", &CEditorDoc::UserOpVolume, [](CEditorDoc& d) { Volume(d, 50, 300); }, 8,
         1, {138}, {133}},
        {"volume per channel, right in dB", &CEditorDoc::UserOpVolume,
         [](CEditorDoc& d) {
             // The right channel is then switched from percent to decibels. 0 dB is a factor of 1,
             // so it keeps its 100 while the left one is halved.
             Volume(d, 50, 100);
             d.volumeDialog.m_volume1.bPercentSet[1] = 0;
             d.volumeDialog.m_volume1.dB[1] = 0.0f;
         },
         16, 2, Samples16({100, 100}), Samples16({50, 100})},
    };
    for (const ToolCase& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.bits, c.channels, c.in);
        c.setup(*doc);
        // A run adds one undo step even if it changes no byte, as with muting neither channel or
        // copying channels in mono.
        const int16_t undoBefore = doc->undoCount;
        ASSERT_EQ((doc.get()->*c.routine)(), RESULT_OK);
        EXPECT_EQ(State().pcm, c.out);
        EXPECT_EQ(doc->undoCount, undoBefore + 1);
        EXPECT_EQ(boxes.Count(), 0u);
        ExpectScratchEmpty();
        ExpectUndoAndRedo(c.in, c.out);
    }
}

// Every sample value of both widths against the product taken in long
// double and truncated toward zero, at percentages and decibels a user sets
// in the dialog (the dB ones through the dialog's own conversion).
TEST_F(EditorDocToolsTest, VolumeIsTheExactProductTruncatedForEverySampleValue)
{
    const struct {
        float value;
        bool decibels;
    } settings[] = {{33.33f, false}, {66.67f, false}, {12.5f, false}, {99.99f, false}, {250.0f, false},
                    {-6.0f, true},   {-0.1f, true},   {-20.0f, true}, {3.5f, true},    {10.0f, true}};
    // All 65536 values of a 16-bit sample in one mono document, so that a single run covers them.
    Bytes all16;
    for (int value = -32768; value <= 32767; ++value) {
        all16.push_back(uint8_t(uint16_t(value) & 0xFF));
        all16.push_back(uint8_t(uint16_t(value) >> 8));
    }
    Bytes all8;
    for (int value = 0; value <= 255; ++value)
        all8.push_back(uint8_t(value));
    for (const auto& setting : settings) {
        for (const int bits : {16, 8}) {
            SCOPED_TRACE(testing::Message() << setting.value << (setting.decibels ? " dB, " : " %, ") << bits << " bits");
            Open(bits, 1, bits == 16 ? all16 : all8);
            FXVolumePair& volume = doc->volumeDialog.m_volume1;
            // Chooses which of the two arrays the dialog reads; the value is then written to that
            // same array.
            volume.bPercentSet[0] = setting.decibels ? 0 : 1;
            (setting.decibels ? volume.dB : volume.percent)[0] = setting.value;
            // Taken from the dialog after the setting is in place, so decibels go through the same
            // conversion as in the tool, and only the multiplication is being compared.
            const long double percent = volume.Percent(0);
            Bytes expected;
            if (bits == 16) {
                for (int value = -32768; value <= 32767; ++value) {
                    // The cast drops the fraction toward zero: at 33.33 % both 100 and -100 end at
                    // 33 in size, with their signs kept.
                    const long long scaled = (long long)(value * percent / 100.0L);
                    // The limit is applied while the value is still wide. At 250 % the sample
                    // 32767 comes to 81917, which would wrap if it were narrowed to 16 bits first.
                    const uint16_t sample = uint16_t(int16_t(std::clamp(scaled, -32700LL, 32700LL)));
                    expected.push_back(uint8_t(sample & 0xFF));
                    expected.push_back(uint8_t(sample >> 8));
                }
            } else {
                // Eight-bit values are scaled as distances from 128 and held between 1 and 255. At
                // 250 % a byte of 0 gives 128 - 320 = -192 and ends at 1.
                for (int value = 0; value <= 255; ++value)
                    expected.push_back(
                        uint8_t(std::clamp(128 + (long long)((value - 128) * percent / 100.0L), 1LL, 255LL)));
            }
            ASSERT_EQ(doc->UserOpVolume(), RESULT_OK);
            const Bytes out = State().pcm;
            ASSERT_EQ(out.size(), expected.size());
            // Differences are counted and checked once, so a wrong rounding gives one line per
            // setting instead of one for each sample.
            size_t wrong = 0;
            for (size_t at = 0; at < out.size(); ++at)
                wrong += out[at] != expected[at] ? 1 : 0;
            EXPECT_EQ(wrong, 0u);
        }
    }
}

// The chosen range alone changes, at the start, in the middle and at the end
// of the data, and undo brings back exactly that range.
TEST_F(EditorDocToolsTest, OnlyTheApplyToRangeChanges)
{
    // A range in bytes and the choice in the dialog that selects it.
    struct Place {
        const char* what;
        int radio;
        uint32_t first, last;
    };
    // The offsets are multiples of 4, the largest frame here, so each range holds whole frames in
    // all four formats.
    const Place places[] = {
        {"selection at the start", IDC_FX_APPLY_HIGHLIGHTED, 0, 8},
        {"selection in the middle", IDC_FX_APPLY_HIGHLIGHTED, 20, 32},
        {"markers at the end", IDC_FX_APPLY_MARKERS, 52, 64},
        {"markers in the middle", IDC_FX_APPLY_MARKERS, 4, 12},
        {"whole file", IDC_FX_APPLY_ALL, 0, 64},
        {"selection of all the data", IDC_FX_APPLY_HIGHLIGHTED, 0, 64},
    };
    struct Format {
        int bits, channels;
    };
    for (const Format f : {Format{8, 1}, Format{8, 2}, Format{16, 1}, Format{16, 2}}) {
        for (const Place& p : places) {
            SCOPED_TRACE(std::string(p.what) + ", " + std::to_string(f.bits) + " bit, " +
                         std::to_string(f.channels) + " channels");
            const Bytes original = Ramp(64, 1);
            Open(f.bits, f.channels, original);
            Scope(p.radio);
            // The other scope holds a decoy range, so that the wrong one shows.
            Select(p.radio == IDC_FX_APPLY_MARKERS ? 40 : p.first, p.radio == IDC_FX_APPLY_MARKERS ? 48 : p.last);
            Mark(p.radio == IDC_FX_APPLY_MARKERS ? p.first : 40, p.radio == IDC_FX_APPLY_MARKERS ? p.last : 48);
            ASSERT_EQ(doc->UserOpReverse(), RESULT_OK);
            const uint32_t align = uint32_t(f.bits / 8 * f.channels);
            Bytes expected = original;
            const uint32_t frames = (p.last - p.first) / align;
            // Frames change places but the bytes inside a frame keep their order. For 20 to 32 in
            // 16-bit stereo there are three frames: bytes 28 to 31 move to 20, the middle frame
            // stays, and 20 to 23 move to 28.
            for (uint32_t i = 0; i < frames; ++i)
                for (uint32_t b = 0; b < align; ++b)
                    expected[p.first + i * align + b] = original[p.first + (frames - 1 - i) * align + b];
            EXPECT_EQ(State().pcm, expected);
            ExpectScratchEmpty();
            ExpectUndoAndRedo(original, expected);
        }
    }
}

TEST_F(EditorDocToolsTest, CancelLeavesTheDocumentAsItWas)
{
    const Bytes pcm = Ramp(20000, 0);
    for (const Routine routine : {&CEditorDoc::UserOpVolume, &CEditorDoc::UserOpReverse}) {
        Open(16, 2, pcm);
        const DocumentState before = State();
        progress.m_bCancel = 0;
        // The first report comes at 8192 bytes as position 81, already beyond 1, so the run is
        // stopped there.
        progress.CancelAtPosition(1);
        EXPECT_EQ((doc.get()->*routine)(), RESULT_CANCELLED);
        progress.CancelAtPosition(0);
        EXPECT_TRUE(State() == before);
        EXPECT_EQ(boxes.Count(), 0u);
        ExpectScratchEmpty();
        // Progress is reported on the 8192-byte boundaries only.
        ASSERT_FALSE(progress.positions.empty());
        // The last report is still the first boundary, 81. Had the walk gone on, the boundary at
        // 16384 would have added 163.
        EXPECT_EQ(progress.positions.back(), 8192u / 100);
    }
}

// The walk reports (p - start) / 100 each time the source position p, or
// for reverse the output offset, lands on a multiple of 8192, whatever the
// range's start; a start off the frames never lands on one.
TEST_F(EditorDocToolsTest, TheWalkReportsOnTheBoundariesOfItsPosition)
{
    struct Walk {
        const char* what;
        bool reverse;
        int bits, channels;
        uint32_t start, length;
    };
    // The starts shift where the boundaries fall. From 4097 the first one is reached after 4095
    // bytes and reported as 40; from 8190 it comes after a single 2-byte sample and is reported as
    // 0.
    const Walk walks[] = {
        {"volume from 0", false, 16, 2, 0, 40000},
        {"volume from an odd frame", false, 16, 2, 100, 40000},
        {"reverse from an odd frame", true, 16, 2, 100, 40000},
        {"volume 8-bit mono", false, 8, 1, 4097, 30001},
        {"volume 16-bit mono", false, 16, 1, 8190, 20000},
        {"volume from inside a frame", false, 16, 2, 102, 40000},
        {"reverse from inside a frame", true, 16, 2, 102, 40000},
    };
    for (const Walk& w : walks) {
        SCOPED_TRACE(w.what);
        // The 64 bytes beyond the selection keep its end apart from the end of the data.
        Open(w.bits, w.channels, Ramp(w.start + w.length + 64, 9));
        Scope(IDC_FX_APPLY_HIGHLIGHTED);
        Select(w.start, w.start + w.length);
        const uint32_t align = uint32_t(w.bits / 8 * w.channels);
        std::vector<uint32_t> expected;
        // Starts at one frame, because the position is looked at after a frame has been processed,
        // so the start of the range itself is not reported.
        for (uint32_t offset = align; offset <= w.length; offset += align) {
            // For volume the range's start counts: from 102 in steps of 4 the position is always 2
            // more than a multiple of 4 and misses the boundaries. For reverse only the output
            // offset counts, so the same start still reports 81, 163, 245 and 327.
            if ((w.reverse ? offset : w.start + offset) % 8192 == 0)
                expected.push_back(offset / 100);
        }
        // The peak drawing of the output reports after the walk.
        for (uint32_t done = 8192; done <= w.length / align * align; done += 8192)
            expected.push_back(done / 100);
        // Earlier rounds report to the same object, so its list is emptied just before the run.
        progress.positions.clear();
        CSampleToolDialog& dialog = w.reverse ? static_cast<CSampleToolDialog&>(doc->reverseDialog)
                                              : static_cast<CSampleToolDialog&>(doc->volumeDialog);
        // The dialog is run on its own, without the document's operation around it, so only the
        // walk and the peak drawing report. Its output stays in tempB and is cleared away below.
        ASSERT_EQ(dialog.PerformAction(&progress), RESULT_OK);
        EXPECT_EQ(progress.positions, expected);
        EXPECT_EQ(CleanupTempAudioFile(doc->tempB, 0), RESULT_OK);
    }
}

// A run over the whole data hands the work file to the undo ring and puts
// the tool's output in its place by renames, and its undo hands the work
// file to the redo ring. Whichever rename fails, the work file keeps its
// files, its bytes and its map and the rings keep their entries; the next
// try goes through, and undo and redo give the data back to the byte.
TEST_F(EditorDocToolsTest, AFailedRenameOfAWholeDataRunOrItsUndoLeavesTheDocumentAndItsFiles)
{
    const Bytes pcm = Ramp(4096, 3);
    Open(16, 2, pcm);
    ASSERT_EQ(doc->UserOpInvert(), RESULT_OK);
    const Bytes inverted = State().pcm;
    Volume(*doc, 50, 50);
    const std::string workPath = doc->workFile.pcmPath;
    const std::string peakPath = doc->workFile.peakPath;
    // Repeats the run with the first rename failing, then the second, and so on. Once skip exceeds
    // the number of renames in the run the fault is not reached, the run succeeds and the loop
    // ends, so on return the operation has been done exactly once.
    const auto failEachRename = [&](const std::function<int()>& run, const char* storeText) {
        int failures = 0;
        for (int skip = 0;; ++skip) {
            SCOPED_TRACE(std::string(storeText) + ", after " + std::to_string(skip) + " renames");
            const DocumentState before = State();
            boxes.Clear();
            platform::InjectFileFault(platform::FileOp::Move, "", EIO, 1, skip);
            const int result = run();
            platform::ClearFileFaults();
            if (result == RESULT_OK)
                break;
            ++failures;
            EXPECT_EQ(result, RESULT_FAILED);
            ASSERT_EQ(boxes.Count(), 1u);
            const std::string text = boxes.Texts()[0];
            // A failure may fall while the old files are being stored or while the new ones are
            // put in place. Either message will do, but there must be just one.
            EXPECT_TRUE(text.rfind(storeText, 0) == 0 ||
                        text.rfind("DocFinalize: Failed to move the new working file in", 0) == 0)
                << text;
            EXPECT_TRUE(State() == before);
            // The state tells about the contents; these checks add that the work file still goes
            // by its own names and is still mapped for reading.
            EXPECT_EQ(doc->workFile.pcmPath, workPath);
            EXPECT_EQ(doc->workFile.peakPath, peakPath);
            EXPECT_TRUE(doc->workFile.pcmView && doc->workFile.peakView);
            ExpectScratchEmpty();
            // Stops a run that fails without end. Inside the lambda it leaves only the lambda, not
            // the test.
            ASSERT_LT(skip, 20);
        }
        // Each file of the work file, of the output and of the slot set aside.
        EXPECT_GE(failures, 4);
    };
    failEachRename([&] { return doc->UserOpVolume(); }, "UndoStore: Failed to move files");
    const Bytes halved = State().pcm;
    EXPECT_EQ(halved, HalfVolume16(inverted));
    // One step for the invert and one for the volume; the failed attempts have added none.
    EXPECT_EQ(doc->undoCount, 2);
    failEachRename([&] { return doc->UserOpUndo(); }, "RedoStore: Failed to move files");
    EXPECT_EQ(State().pcm, inverted);
    EXPECT_EQ(doc->redoCount, 1);
    ASSERT_EQ(doc->UserOpRedo(), RESULT_OK);
    EXPECT_EQ(State().pcm, halved);
    ExpectUndoAndRedo(inverted, halved);
    // The helper before this ends with the document undone, at the inverted data, so one more undo
    // reaches the first step and the original bytes.
    ASSERT_EQ(doc->UserOpUndo(), RESULT_OK);
    EXPECT_EQ(State().pcm, pcm);
}

// One failing file operation at each step in turn: the run ends with a
// message and the document unchanged, or it went through and undoes.
TEST_F(EditorDocToolsTest, FileFaultsLeaveTheDocumentWholeOrUndoable)
{
    const Bytes pcm = Ramp(200, 0);
    const platform::FileOp ops[] = {platform::FileOp::Open,    platform::FileOp::Close,  platform::FileOp::Move,
                                    platform::FileOp::Map,     platform::FileOp::MapView, platform::FileOp::Unmap,
                                    platform::FileOp::CloseMapping};
    // A run without faults supplies the bytes that any installed result must have.
    Open(8, 1, pcm);
    ASSERT_EQ(doc->UserOpInvert(), RESULT_OK);
    const Bytes edited = State().pcm;
    bool toolMessage = false;
    for (const platform::FileOp op : ops) {
        // Each pass lets one more operation of this kind go through before the failure. The kind
        // is finished when a run succeeds without a message, which means the fault was no longer
        // reached.
        for (int skip = 0;; ++skip) {
            SCOPED_TRACE("file operation " + std::to_string(int(op)) + ", after " + std::to_string(skip));
            // Opened anew on each pass, so that what one failure leaves behind cannot affect the
            // next.
            Open(8, 1, pcm);
            const DocumentState before = State();
            const uint32_t installs = doc->installs;
            boxes.Clear();
            platform::InjectFileFault(op, "", EIO, 1, skip);
            const int result = doc->UserOpInvert();
            platform::ClearFileFaults();
            // Both conditions are needed: a run that reports success but shows a message goes on
            // to the check below and fails there.
            if (result == RESULT_OK && boxes.Count() == 0)
                break;
            EXPECT_NE(result, RESULT_OK);
            EXPECT_GE(boxes.Count(), 1u);
            // Collected over all the kinds of operation: at least one of the failures must have
            // been reported by the tool itself and not only by the steps around it.
            for (const std::string& text : boxes.Texts())
                toolMessage |= text.rfind("CInvertDialog - Perform Action: Failed to ", 0) == 0;
            // The install count tells on which side of the exchange the fault fell. Unchanged, the
            // old document must be intact; otherwise the new data is in, and although the run
            // reported a failure, it must be complete and undo to the original.
            if (doc->installs == installs) {
                EXPECT_TRUE(State() == before);
            } else {
                EXPECT_EQ(State().pcm, edited);
                ASSERT_EQ(doc->UserOpUndo(), RESULT_OK);
                EXPECT_EQ(State().pcm, pcm);
            }
            ASSERT_LT(skip, 80);
        }
    }
    EXPECT_TRUE(toolMessage);
}

// A whole-file tool of the test's own: it makes a 16-bit stereo file of
// its own bytes, as a change of quality would.
class RemakeDialog : public CFXDialog {
public:
    // Keeps a reference to the document, which must outlive the dialog, but its own copies of the
    // bytes, so the same dialog can be run more than once.
    RemakeDialog(CEditorDoc& doc, Bytes pcm, Bytes peaks) : doc(doc), pcm(std::move(pcm)), peaks(std::move(peaks)) {}
    int PerformAction(OperationProgress* progress) override
    {
        // Asked before anything is written, so a cancelled run leaves tempB untouched.
        if (progress->m_bCancel)
            return RESULT_CANCELLED;
        // The output goes into tempB in a format of its own, which the document then takes over
        // along with the data.
        SetFormat(doc.tempB, 16, 2, 22050);
        Write(doc.tempB, pcm, peaks);
        return RESULT_OK;
    }

private:
    CEditorDoc& doc;
    Bytes pcm, peaks;
};

TEST_F(EditorDocToolsTest, AWholeFileToolReplacesTheFileAndUndoesToTheOldFormat)
{
    const Bytes pcm = Ramp(64, 0);
    const Bytes remade = Ramp(512, 7);
    Open(8, 1, pcm);
    // Bytes 16 and 32 of 64, a quarter and a half of the audio. The markers must keep those shares
    // in the new file of 512 bytes, which puts them at 128 and 256.
    Mark(16, 32);
    RemakeDialog dialog(*doc, remade, Ramp(32, 1));

    progress.CancelAtPosition(0);
    // The flag is set by hand, so the tool finds itself cancelled as soon as it starts.
    progress.m_bCancel = 1;
    const DocumentState before = State();
    EXPECT_EQ(doc->WholeFileTool("UserOpTest", "Performing test operation...", dialog), RESULT_CANCELLED);
    EXPECT_TRUE(State() == before);
    ExpectScratchEmpty();

    // The flag stays set until it is cleared here; without this the second run would be cancelled
    // too.
    progress.m_bCancel = 0;
    ASSERT_EQ(doc->WholeFileTool("UserOpTest", "Performing test operation...", dialog), RESULT_OK);
    EXPECT_EQ(State().pcm, remade);
    EXPECT_EQ(doc->bitsPerSample, 16);
    EXPECT_EQ(doc->channels, 2);
    EXPECT_EQ(doc->blockAlign, 4);
    // The view must reach to the end of the new data, counted in its bytes.
    EXPECT_EQ(doc->viewEnd, 512u);
    // 8 frames of 64 are 128 bytes of 512.
    EXPECT_EQ(doc->beginMarker, 128u);
    EXPECT_EQ(doc->endMarker, 256u);
    ExpectScratchEmpty();
    ExpectUndoAndRedo(pcm, remade);
    // The helper leaves the document undone, so the old format must be back together with the old
    // bytes.
    EXPECT_EQ(doc->bitsPerSample, 8);
    EXPECT_EQ(doc->channels, 1);
}

} // namespace
