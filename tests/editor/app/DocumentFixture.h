#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EditorApp.h"
#include "EditorDoc.h"
#include "ScratchFolder.h"
#include "tests/editor/ui/FakeOperationDialog.h"
#include "platform/testing/MessageBoxRecorder.h"

using Bytes = std::vector<uint8_t>;

Bytes Slice(const Bytes& bytes, size_t first, size_t last);
Bytes Cat(std::initializer_list<Bytes> parts);
// start, start + 1, ... as bytes.
Bytes Ramp(size_t size, uint8_t start);
// 16-bit samples as little-endian bytes, and back.
Bytes Pcm16(const std::vector<int>& samples);
std::vector<int> Samples16Of(const Bytes& bytes);
// Peak bytes of the size the tools' peak files have for that much audio.
Bytes PeaksFor(size_t pcmBytes, int bits, int channels);
// Fills `file` with `pcm` and `peaks` and leaves both mapped for reading.
void Write(TempAudioFile* file, const Bytes& pcm, const Bytes& peaks);
void SetFormat(TempAudioFile* file, int bits, int channels, int rate);

// What a test compares before and after an operation: the work file's
// bytes, the positions, and both rings with the bytes of their entries.
struct DocumentState {
    Bytes pcm;
    Bytes peaks;
    int16_t bits = 0;
    int16_t channels = 0;
    DocumentPositions positions;
    int32_t hasAudio = 0;
    int16_t undoCount = 0, undoTop = 0, redoCount = 0, redoTop = 0;
    std::vector<OpRecord> undoRecords, redoRecords;
    std::vector<Bytes> undoData, redoData;

    bool operator==(const DocumentState&) const;
};

// An application with its clipboard and scratch files in a run folder of the
// test's own (no window, no settings), one document on it with a windowless
// progress dialog, and helpers that fill the document and stand in for the
// edits that push undo entries.
class DocumentFixture : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // A fresh document holding `pcm` and `peaks` in the given format, its
    // view the whole file, its selection empty at 0, no markers.
    void NewDocument(int bits, int channels, const Bytes& pcm, const Bytes& peaks, int rate = 8000);
    // A scratch-like record of the test's own, mapped for reading.
    TempAudioFile* Source(const Bytes& pcm, const Bytes& peaks, int bits = 8, int channels = 1, int rate = 8000);

    // The edits of later parts as they push their entries: each runs the
    // primitives, pushes and installs, and empties the scratch records when
    // a step fails.
    int Cut(uint32_t first, uint32_t last, uint32_t peakFirst, uint32_t peakLast);
    int PasteInsert(TempAudioFile* source, uint32_t position, uint32_t peakPosition);
    int PasteOver(TempAudioFile* source, uint32_t position, uint32_t peakPosition);
    int Replace(TempAudioFile* source);

    DocumentState State() const;
    // Scratch records A to C hold nothing and are not mapped.
    void ExpectScratchEmpty() const;
    // Undo gives back `before`, redo `after`, undo `before` again, byte for byte.
    void ExpectUndoAndRedo(const Bytes& before, const Bytes& after);
    static Bytes Contents(const std::string& path, uint32_t size);

    ScratchFolder scratch;
    const std::string folder = scratch.Path();
    std::unique_ptr<CEditorApp> app;
    std::unique_ptr<CEditorDoc> doc;
    FakeOperationDialog progress;
    platform::testing::MessageBoxRecorder boxes;

private:
    int Finish(int result);
    void ReleaseSources();
    std::vector<std::unique_ptr<TempAudioFile>> sources;
};
