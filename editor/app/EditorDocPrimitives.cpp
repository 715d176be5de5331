// The editing primitives: each builds a new PCM file and a new peak file in
// a target record from the working file and, where needed, a source record.
// Peak data is assembled from peak ranges of the inputs by the same rules as
// the PCM data, not recomputed. Every range is cut to what its file holds,
// so no copy reads past a mapped view.
#include <algorithm>
#include <numeric>

#include "CopyWithProgress.h"
#include "EditorDoc.h"
#include "TempAudioFileText.h"

namespace {

// [first, last) cut to a file of `size` bytes; an upside-down range is empty.
void CutRange(uint32_t size, uint32_t* first, uint32_t* last)
{
    *last = std::min(*last, size);
    *first = std::min(*first, *last);
}

// The pieces are copied file to file: a source record is mapped for
// reading, which keeps its files open.
platform::FileHandle Pcm(const TempAudioFile& file)
{
    return file.pcmFile;
}

platform::FileHandle Peaks(const TempAudioFile& file)
{
    return file.peakFile;
}

} // namespace

void CEditorDoc::TakeDocumentFormat(TempAudioFile* target) const
{
    target->bitsPerSample = bitsPerSample;
    target->channels = channels;
    target->sampleRate = sampleRate;
}

// Sources are read through their maps; one that is not mapped yet is mapped
// for reading here, as its owner would have left it.
bool CEditorDoc::SourceReadable(TempAudioFile* source)
{
    const bool pcmReady = source->pcmSize == 0 || source->pcmView;
    const bool peakReady = source->peakSize == 0 || source->peakView;
    if (pcmReady && peakReady)
        return true;
    CloseMemMapFile(source, BOTH_FILES);
    return DocMemMapFile(source, BOTH_FILES, MAP_READ) == RESULT_OK;
}

int CEditorDoc::WritePieces(TempAudioFile* target, std::initializer_list<Piece> pcm, std::initializer_list<Piece> peaks,
                            const PrimitiveTexts& texts, int openFailure)
{
    const auto total = [](std::initializer_list<Piece> pieces) {
        uint64_t sum = 0;
        for (const Piece& piece : pieces)
            sum += piece.length;
        return sum;
    };
    if (total(pcm) > UINT32_MAX || total(peaks) > UINT32_MAX) {
        ShowMessageText(texts.open, target->pcmPath);
        return openFailure;
    }
    // The target is rewritten whole: a mapped one is closed first.
    CloseMemMapFile(target, BOTH_FILES);
    target->pcmSize = uint32_t(total(pcm));
    target->peakSize = uint32_t(total(peaks));
    if (DocMemMapFile(target, BOTH_FILES, MAP_WRITE) != RESULT_OK) {
        ShowMessageText(texts.open, target->pcmPath);
        return openFailure;
    }
    // The map reserves the blocks and keeps the files held; the bytes go
    // from file to file through the kernel, so no fresh page is zero-filled
    // before its copy and none passes through a view.
    for (auto [file, pieces] : {std::pair{target->pcmFile, pcm}, std::pair{target->peakFile, peaks}}) {
        uint64_t offset = 0;
        for (const Piece& piece : pieces) {
            const int result = CopyWithProgress(file, offset, piece.file, piece.at, piece.length, progress);
            // A refused write is a full disk the reservation did not foresee.
            if (result == RESULT_FAILED) {
                ShowMessageText(texts.open, target->pcmPath);
                return openFailure;
            }
            if (result != RESULT_OK)
                return result;
            offset += piece.length;
        }
    }
    if (CloseMemMapFile(target, BOTH_FILES) != 1) {
        ShowMessageText("%s", texts.close);
        return RESULT_FAILED;
    }
    return RESULT_OK;
}

int CEditorDoc::DocOpExtract(TempAudioFile* target, uint32_t first, uint32_t last, uint32_t peakFirst,
                             uint32_t peakLast)
{
    if (!SourceReadable(&workFile))
        return RESULT_FAILED;
    CutRange(workFile.pcmSize, &first, &last);
    CutRange(workFile.peakSize, &peakFirst, &peakLast);
    TakeDocumentFormat(target);
    // Nothing to take: the target is left unwritten and empty, peaks included.
    if (first == last) {
        CloseMemMapFile(target, BOTH_FILES);
        target->pcmSize = 0;
        target->peakSize = 0;
        return RESULT_OK;
    }
    return WritePieces(target, {{Pcm(workFile), first, last - first}},
                       {{Peaks(workFile), peakFirst, peakLast - peakFirst}},
                       {"DocOpExtract: Failed to open write map to target file: %s",
                        "DocOpExtract: Failed to close write map to target file"},
                       RESULT_FAILED);
}

int CEditorDoc::DocOpCut(TempAudioFile* target, uint32_t first, uint32_t last, uint32_t peakFirst, uint32_t peakLast)
{
    const TempAudioFile& w = workFile;
    if (!SourceReadable(&workFile))
        return RESULT_FAILED;
    CutRange(w.pcmSize, &first, &last);
    CutRange(w.peakSize, &peakFirst, &peakLast);
    const int result = WritePieces(target, {{Pcm(w), 0, first}, {Pcm(w), last, w.pcmSize - last}},
                                   {{Peaks(w), 0, peakFirst}, {Peaks(w), peakLast, w.peakSize - peakLast}},
                                   {"DocOpCut: Failed to open write map to target file: %s",
                                    "DocOpCut: Failed to close write map to target file"},
                                   RESULT_FAILED);
    TakeDocumentFormat(target);
    return result;
}

int CEditorDoc::DocOpInsert(TempAudioFile* source, TempAudioFile* target, uint32_t position, uint32_t peakPosition)
{
    const TempAudioFile& w = workFile;
    if (!SourceReadable(source) || !SourceReadable(&workFile))
        return RESULT_FAILED;
    position = std::min(position, w.pcmSize);
    peakPosition = std::min(peakPosition, w.peakSize);
    const int result = WritePieces(
        target, {{Pcm(w), 0, position}, {Pcm(*source), 0, source->pcmSize}, {Pcm(w), position, w.pcmSize - position}},
        {{Peaks(w), 0, peakPosition}, {Peaks(*source), 0, source->peakSize}, {Peaks(w), peakPosition, w.peakSize - peakPosition}},
        {"DocOpInsert: Failed to open write map to target file: %s", "DocOpInsert: Failed to close write map to target file"},
        RESULT_FAILED);
    TakeDocumentFormat(target);
    return result;
}

// With pastEnd the result ends with the source. Without it the result keeps
// the working file's tail after the source; a source that reaches past the
// end lengthens the result (both domains alike) rather than being cut.
int CEditorDoc::DocOpOverwrite(TempAudioFile* source, TempAudioFile* target, uint32_t position, uint32_t peakPosition,
                               int32_t pastEnd)
{
    const TempAudioFile& w = workFile;
    if (!SourceReadable(source) || !SourceReadable(&workFile))
        return RESULT_FAILED;
    position = std::min(position, w.pcmSize);
    peakPosition = std::min(peakPosition, w.peakSize);
    const uint64_t pcmAfter = uint64_t(position) + source->pcmSize;
    const uint64_t peakAfter = uint64_t(peakPosition) + source->peakSize;
    const uint32_t pcmTail = pastEnd || pcmAfter >= w.pcmSize ? 0 : uint32_t(w.pcmSize - pcmAfter);
    const uint32_t peakTail = pastEnd || peakAfter >= w.peakSize ? 0 : uint32_t(w.peakSize - peakAfter);
    const int result = WritePieces(
        target, {{Pcm(w), 0, position}, {Pcm(*source), 0, source->pcmSize}, {Pcm(w), w.pcmSize - pcmTail, pcmTail}},
        {{Peaks(w), 0, peakPosition}, {Peaks(*source), 0, source->peakSize}, {Peaks(w), w.peakSize - peakTail, peakTail}},
        {"DocOpOverwrite: Failed to open write map to target file: %s",
         "DocOpOverwrite: Failed to close write map to target file"},
        RESULT_FAILED);
    TakeDocumentFormat(target);
    return result;
}

int CEditorDoc::DocOpCopySourceDest(TempAudioFile* source, TempAudioFile* target, uint32_t first, uint32_t last,
                                    uint32_t peakFirst, uint32_t peakLast)
{
    if (!SourceReadable(source))
        return RESULT_FAILED;
    const uint32_t length = std::min(last > first ? last - first : 0, source->pcmSize);
    const uint32_t peakLength = std::min(peakLast > peakFirst ? peakLast - peakFirst : 0, source->peakSize);
    const int result = WritePieces(target, {{Pcm(*source), 0, length}}, {{Peaks(*source), 0, peakLength}},
                                   {"DocOpCopySourceDest: Failed to open write map to dest file: %s",
                                    "DocOpCopySourceDest: Failed to close write map to target file"},
                                   OEC_OPERATION_FAILED);
    target->bitsPerSample = source->bitsPerSample;
    target->channels = source->channels;
    target->sampleRate = source->sampleRate;
    return result;
}
