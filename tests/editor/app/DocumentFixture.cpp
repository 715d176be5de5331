/*
 * Builds documents and paste sources on real temp files, runs edit operations on them and captures
 * the outcome for comparison. Cut, PasteInsert, PasteOver and Replace follow one path: tempA takes
 * the bytes the edit removes, if there are any, tempB takes the new content, UndoStore records the
 * edit and DocFinalize applies tempB. A step runs only if the one before it succeeded, and Finish
 * cleans up after a failure. State reads the files back from disk, so tests compare stored bytes
 * as well as fields.
 */
#include "DocumentFixture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/FileFaults.h"
#include "platform/testing/WindowSystem.h"

bool DocumentState::operator==(const DocumentState&) const = default;

void DocumentFixture::SetUp()
{
    platform::testing::EnsureWindowSystem();
    SetRunTempFolder(folder.c_str());
    app = std::make_unique<CEditorApp>();
    ASSERT_EQ(app->SetupAppTempFiles(), 1);
}

void DocumentFixture::TearDown()
{
    // Faults go first so that an injected one can't hit the file cleanup below; the app outlives
    // the document and the sources.
    platform::ClearFileFaults();
    doc.reset();
    ReleaseSources();
    app.reset();
}

// The mapping call gets only the struct, so both sizes must be set in it first. The file is left
// mapped for reading. A failed ASSERT returns from this function alone; the caller carries on.
void Write(TempAudioFile* file, const Bytes& pcm, const Bytes& peaks)
{
    file->pcmSize = uint32_t(pcm.size());
    file->peakSize = uint32_t(peaks.size());
    ASSERT_EQ(DocMemMapFile(file, BOTH_FILES, MAP_WRITE), RESULT_OK);
    if (!pcm.empty())
        std::memcpy(file->pcmView, pcm.data(), pcm.size());
    if (!peaks.empty())
        std::memcpy(file->peakView, peaks.data(), peaks.size());
    ASSERT_EQ(CloseMemMapFile(file, BOTH_FILES), 1);
    ASSERT_EQ(DocMemMapFile(file, BOTH_FILES, MAP_READ), RESULT_OK);
}

void SetFormat(TempAudioFile* file, int bits, int channels, int rate)
{
    file->bitsPerSample = int16_t(bits);
    file->channels = int16_t(channels);
    file->sampleRate = rate;
}

void DocumentFixture::ReleaseSources()
{
    for (auto& source : sources)
        CleanupTempAudioFile(source.get(), 0);
    sources.clear();
}

// Also releases every source made so far, so call Source after this, not before. 16-bit stereo at
// 44100 Hz gives a blockAlign of 4 and 176400 bytes per second.
void DocumentFixture::NewDocument(int bits, int channels, const Bytes& pcm, const Bytes& peaks, int rate)
{
    doc.reset();
    ReleaseSources();
    doc = std::make_unique<CEditorDoc>();
    doc->progress = &progress;
    doc->bitsPerSample = int16_t(bits);
    doc->channels = int16_t(channels);
    doc->sampleRate = rate;
    // A damaged header's rate may not fit; the document keeps what it wraps to.
    doc->bytesPerSecond = int32_t(uint32_t(int64_t(bits / 8) * channels * rate));
    doc->blockAlign = int16_t(bits / 8 * channels);
    SetFormat(&doc->workFile, bits, channels, rate);
    Write(&doc->workFile, pcm, peaks);
    doc->dataLength = uint32_t(pcm.size());
    doc->peakTotal = uint32_t(peaks.size());
    doc->ShowWholeFile(doc->dataLength, doc->peakTotal);
    doc->hasAudio = pcm.empty() ? 0 : 1;
}

// The fixture owns the result, which stays valid until ReleaseSources runs. Each file has its own
// heap allocation, so pointers handed out earlier survive growth of the vector.
TempAudioFile* DocumentFixture::Source(const Bytes& pcm, const Bytes& peaks, int bits, int channels, int rate)
{
    sources.push_back(std::make_unique<TempAudioFile>());
    TempAudioFile* file = sources.back().get();
    EXPECT_EQ(SetupTempAudioFile(file, "source"), RESULT_OK);
    SetFormat(file, bits, channels, rate);
    Write(file, pcm, peaks);
    return file;
}

// Success passes straight through. On failure the pending undo stores are taken back before the
// scratch files are emptied, and the caller still gets the original error code.
int DocumentFixture::Finish(int result)
{
    if (result == RESULT_OK)
        return result;
    doc->TakeBackPendingStores();
    CleanupTempAudioFile(doc->tempA, 0);
    CleanupTempAudioFile(doc->tempB, 0);
    return result;
}

int DocumentFixture::Cut(uint32_t first, uint32_t last, uint32_t peakFirst, uint32_t peakLast)
{
    int result = doc->DocOpExtract(doc->tempA, first, last, peakFirst, peakLast);
    if (result == RESULT_OK)
        result = doc->DocOpCut(doc->tempB, first, last, peakFirst, peakLast);
    if (result == RESULT_OK)
        result = doc->UndoStore(OP_CUT, doc->tempA, first, last, peakFirst, peakLast, 0);
    if (result == RESULT_OK)
        result = doc->DocFinalize(OP_CUT, doc->tempB, first, last, peakFirst, peakLast);
    return Finish(result);
}

// An insert removes nothing, so UndoStore gets no file, only the inserted range: 400 bytes at 1000
// are recorded as 1000 to 1400.
int DocumentFixture::PasteInsert(TempAudioFile* source, uint32_t position, uint32_t peakPosition)
{
    int result = doc->DocOpInsert(source, doc->tempB, position, peakPosition);
    if (result == RESULT_OK)
        result = doc->UndoStore(OP_PASTE_INSERT, nullptr, position, position + source->pcmSize, peakPosition,
                                peakPosition + source->peakSize, 0);
    if (result == RESULT_OK)
        result = doc->DocFinalize(OP_PASTE_INSERT, doc->tempB, position, position + source->pcmSize, peakPosition,
                                  peakPosition + source->peakSize);
    return Finish(result);
}

int DocumentFixture::PasteOver(TempAudioFile* source, uint32_t position, uint32_t peakPosition)
{
    const uint32_t end = position + source->pcmSize;
    const uint32_t peakEnd = peakPosition + source->peakSize;
    // Reaching the end exactly counts as past it. In a 1000-byte document, 400 bytes pasted at 600
    // give 1, at 596 they give 0.
    const int32_t pastEnd = end >= doc->dataLength ? 1 : 0;
    int result = doc->DocOpExtract(doc->tempA, position, end, peakPosition, peakEnd);
    if (result == RESULT_OK)
        result = doc->DocOpOverwrite(source, doc->tempB, position, peakPosition, pastEnd);
    if (result == RESULT_OK)
        result = doc->UndoStore(OP_PASTE_OVER, doc->tempA, position, end, peakPosition, peakEnd, pastEnd);
    if (result == RESULT_OK)
        result = doc->DocFinalize(OP_PASTE_OVER, doc->tempB, position, end, peakPosition, peakEnd);
    return Finish(result);
}

int DocumentFixture::Replace(TempAudioFile* source)
{
    int result = doc->DocOpExtract(doc->tempA, 0, doc->dataLength, 0, doc->peakTotal);
    if (result == RESULT_OK)
        result = doc->DocOpCopySourceDest(source, doc->tempB, 0, source->pcmSize, 0, source->peakSize);
    if (result == RESULT_OK)
        result = doc->UndoStore(OP_REPLACE, doc->tempA, 0, doc->dataLength, 0, doc->peakTotal, 0);
    // The undo record above spans the old document, while this range spans the source that takes
    // its place.
    if (result == RESULT_OK)
        result = doc->DocFinalize(OP_REPLACE, doc->tempB, 0, source->pcmSize, 0, source->peakSize);
    // Computed only after DocFinalize succeeded, from the width and channels the document has by
    // then.
    if (result == RESULT_OK)
        doc->blockAlign = int16_t(doc->bitsPerSample / 8 * doc->channels);
    return Finish(result);
}

DocumentState DocumentFixture::State() const
{
    DocumentState state;
    state.pcm = Contents(doc->workFile.pcmPath, doc->workFile.pcmSize);
    state.peaks = Contents(doc->workFile.peakPath, doc->workFile.peakSize);
    state.bits = doc->bitsPerSample;
    state.channels = doc->channels;
    state.positions = *doc;
    state.hasAudio = doc->hasAudio;
    state.undoCount = doc->undoCount;
    state.undoTop = doc->undoTop;
    state.redoCount = doc->redoCount;
    state.redoTop = doc->redoTop;
    for (int i = 0; i < doc->undoCount; ++i) {
        // Walks back from the top entry. Adding UNDO_SLOTS keeps the index from going negative:
        // with the top at 1, the third step lands on UNDO_SLOTS - 1.
        const UndoEntry& entry = doc->undoRing[(doc->undoTop - i + UNDO_SLOTS) % UNDO_SLOTS];
        state.undoRecords.push_back(entry.record);
        state.undoData.push_back(Cat({Contents(entry.file.pcmPath, entry.file.pcmSize),
                                      Contents(entry.file.peakPath, entry.file.peakSize)}));
    }
    for (int i = 0; i < doc->redoCount; ++i) {
        const UndoEntry& entry = doc->redoRing[(doc->redoTop - i + UNDO_SLOTS) % UNDO_SLOTS];
        state.redoRecords.push_back(entry.record);
        state.redoData.push_back(Cat({Contents(entry.file.pcmPath, entry.file.pcmSize),
                                      Contents(entry.file.peakPath, entry.file.peakSize)}));
    }
    return state;
}

Bytes DocumentFixture::Contents(const std::string& path, uint32_t size)
{
    // Size 0 returns before the path is touched, so the file need not exist. A longer file is cut
    // to size; a shorter one fails the check and is padded with zeros.
    if (size == 0)
        return {};
    Bytes bytes = ReadBytes(path);
    EXPECT_GE(bytes.size(), size) << path;
    bytes.resize(size);
    return bytes;
}

// Takes first up to but not including last; last must not exceed the size of bytes.
Bytes Slice(const Bytes& bytes, size_t first, size_t last)
{
    return Bytes(bytes.begin() + long(first), bytes.begin() + long(last));
}

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Values wrap after 255: starting at 40, index 216 holds 0.
Bytes Ramp(size_t size, uint8_t start)
{
    Bytes bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(start + i);
    return bytes;
}

// Low byte first, so -2 becomes FE FF.
Bytes Pcm16(const std::vector<int>& samples)
{
    Bytes bytes(samples.size() * 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        const uint16_t sample = uint16_t(samples[i]);
        bytes[i * 2] = uint8_t(sample & 0xFF);
        bytes[i * 2 + 1] = uint8_t(sample >> 8);
    }
    return bytes;
}

// Reverses Pcm16; the int16_t cast restores the sign, and an odd last byte is ignored.
std::vector<int> Samples16Of(const Bytes& bytes)
{
    std::vector<int> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(uint16_t(bytes[i * 2] | (bytes[i * 2 + 1] << 8)));
    return samples;
}

// Gives the right number of peak bytes but filler values, not measured peaks. 400 bytes of 16-bit
// stereo are 100 frames: 99 / 32 is 3, times 2 times 2 channels makes 12. The test for zero frames
// keeps the unsigned subtraction from wrapping.
Bytes PeaksFor(size_t pcmBytes, int bits, int channels)
{
    const size_t frames = pcmBytes / size_t(bits / 8 * channels);
    return Ramp(frames > 0 ? (frames - 1) / 32 * 2 * size_t(channels) : 0, 40);
}

void DocumentFixture::ExpectScratchEmpty() const
{
    for (const TempAudioFile* scratch : {doc->tempA, doc->tempB, doc->tempC}) {
        EXPECT_EQ(scratch->pcmSize + scratch->peakSize, 0u) << scratch->pcmPath;
        EXPECT_FALSE(IsTempAudioFileMapped(scratch, PCM_FILE) || IsTempAudioFileMapped(scratch, PEAK_FILE));
    }
}

// Expects the edit to be the latest operation and leaves the document undone. The second undo
// shows that redo put back a usable undo entry. Only PCM is compared, not peaks.
void DocumentFixture::ExpectUndoAndRedo(const Bytes& before, const Bytes& after)
{
    ASSERT_EQ(app->PerformOperation(OP_UNDO, doc.get()), RESULT_OK);
    EXPECT_TRUE(State().pcm == before);
    ASSERT_EQ(app->PerformOperation(OP_REDO, doc.get()), RESULT_OK);
    EXPECT_TRUE(State().pcm == after);
    ASSERT_EQ(app->PerformOperation(OP_UNDO, doc.get()), RESULT_OK);
    EXPECT_TRUE(State().pcm == before);
}
