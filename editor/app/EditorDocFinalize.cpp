// Installing a result as the working file or as the clipboard, and keeping
// the document's positions, markers and peak file in line with it.
#include <algorithm>

#include "EditorDoc.h"
#include "OperationProgress.h"
#include "platform/MessageBox.h"

namespace {

const SwapMessages INSTALL_TEXTS = {"DocFinalize: Failed to cleanup the old working file",
                                    "DocFinalize: Failed to move the new working file in",
                                    "DocFinalize: Failed to mem map the new working file"};
const SwapMessages CLIPBOARD_TEXTS = {"ClipboardStore: Failed to cleanup file", "ClipboardStore: Failed to move files",
                                      "ClipboardStore: Failed to mem map the clipboard"};

// A file over this many bytes whose peak file is further than
// PEAK_DRIFT_LIMIT bytes from its expected size gets its peaks rebuilt.
constexpr uint32_t PEAK_DRIFT_FLOOR = 70000;
constexpr uint32_t PEAK_DRIFT_LIMIT = 7;
constexpr uint32_t FRAMES_PER_PEAK_BLOCK = 32;

uint32_t FrameBytes(const TempAudioFile& file)
{
    return uint32_t(std::max(0, file.channels * file.bitsPerSample / 8));
}

// PCM bytes one peak byte summarises: a block of 32 frames gives two bytes a
// channel, so 32 for 16-bit audio and 16 for 8-bit, mono or stereo alike.
uint32_t BytesPerPeakByte(const TempAudioFile& file)
{
    return file.bitsPerSample == 8 ? 16 : 32;
}

bool PeaksNeedRebuild(const TempAudioFile& file)
{
    const uint32_t length = file.pcmSize;
    const uint32_t peaks = file.peakSize;
    if (peaks == 0)
        return length > FRAMES_PER_PEAK_BLOCK * FrameBytes(file);
    if (length <= PEAK_DRIFT_FLOOR)
        return false;
    const uint32_t expected = length / BytesPerPeakByte(file);
    return (peaks > expected ? peaks - expected : expected - peaks) > PEAK_DRIFT_LIMIT;
}

} // namespace

// The install has replaced the working file already, so the rebuild runs to
// its end (Cancel is off) and a failure leaves the new data without peaks
// rather than with peaks that describe other data.
int CEditorDoc::KeepPeaksSound()
{
    if (!PeaksNeedRebuild(workFile))
        return RESULT_OK;
    progress->DisableCancel();
    int result = RESULT_FAILED;
    if (CloseMemMapFile(&workFile, PEAK_FILE) == 1)
        result = DrawPeakFile(&workFile, progress);
    else
        CloseMemMapFile(&workFile, PEAK_FILE);
    if (result != RESULT_OK)
        workFile.peakSize = 0;
    if (DocMemMapFile(&workFile, PEAK_FILE, MAP_READ) != RESULT_OK) {
        workFile.peakSize = 0;
        result = RESULT_FAILED;
    }
    if (result == RESULT_OK)
        return RESULT_OK;
    platform::ShowMessageBox("DocFinalize: Failed to rebuild the peak file of the new working file",
                             platform::BoxInformation);
    return RESULT_FAILED;
}

int CEditorDoc::DocFinalize(int type, TempAudioFile* result, uint32_t first, uint32_t last, uint32_t peakFirst,
                            uint32_t peakLast)
{
    // The work file's own files may have gone onto the undo ring by renames
    // already, leaving its record empty: the document's lengths still say
    // what the install replaces.
    TempAudioFile before = workFile;
    before.pcmSize = dataLength;
    before.peakSize = peakTotal;
    AudioFileSwap install;
    if (install.Begin(result, &workFile, INSTALL_TEXTS) != RESULT_OK) {
        TakeBackPendingStores();
        return RESULT_FAILED;
    }
    install.Commit();
    ConfirmPendingStores();
    ++installs;
    SetModifiedFlag();
    const int peaks = KeepPeaksSound();
    UpdatePositions(type, before, first, last, peakFirst, peakLast);
    return peaks;
}

void CEditorDoc::ClampView()
{
    if (viewStart > dataLength)
        viewStart = 0;
    viewEnd = std::min(viewEnd, dataLength);
    viewLength = viewEnd > viewStart ? viewEnd - viewStart : 0;
    if (peakViewStart > peakTotal)
        peakViewStart = 0;
    peakViewEnd = std::min(peakViewEnd, peakTotal);
    peakViewLength = peakViewEnd > peakViewStart ? peakViewEnd - peakViewStart : 0;
}

void CEditorDoc::ApplyFirstDataRule()
{
    if (hasAudio || dataLength == 0)
        return;
    hasAudio = 1;
    ShowWholeFile(dataLength, peakTotal);
}

void CEditorDoc::UpdatePositions(int type, const TempAudioFile& before, uint32_t first, uint32_t last,
                                 uint32_t peakFirst, uint32_t peakLast)
{
    const uint32_t grown = workFile.pcmSize > dataLength ? workFile.pcmSize - dataLength : 0;
    const uint32_t peakGrown = workFile.peakSize > peakTotal ? workFile.peakSize - peakTotal : 0;
    dataLength = workFile.pcmSize;
    peakTotal = workFile.peakSize;
    switch (type) {
    case OP_CUT:
        selectionStart = selectionEnd = std::min(selectionStart, dataLength);
        peakSelectionStart = peakSelectionEnd = std::min(peakSelectionStart, peakTotal);
        selectionLength = peakSelectionLength = 0;
        ClampView();
        if (dataLength == 0)
            hasAudio = 0;
        break;
    case OP_PASTE_OVER:
        ClampView();
        ApplyFirstDataRule();
        break;
    case OP_PASTE_INSERT:
        ApplyFirstDataRule();
        break;
    case OP_REPLACE:
        bitsPerSample = workFile.bitsPerSample;
        channels = workFile.channels;
        sampleRate = workFile.sampleRate;
        bytesPerSecond = bitsPerSample / 8 * channels * sampleRate;
        ShowWholeFile(dataLength, peakTotal);
        // A marker's byte position means another moment in another length
        // or format; the clamp below aligns it to the new frames.
        RescaleMarkers(before.pcmSize, dataLength, before.peakSize, peakTotal);
        break;
    default:
        break;
    }
    peakSelectionStart = std::min(peakSelectionStart, peakTotal);
    peakSelectionEnd = std::min(peakSelectionEnd, peakTotal);
    // The marker arithmetic works on the range that was really removed or
    // inserted, within the old data.
    const uint32_t oldLength = before.pcmSize;
    const uint32_t oldPeaks = before.peakSize;
    first = std::min(first, oldLength);
    peakFirst = std::min(peakFirst, oldPeaks);
    if (type == OP_CUT)
        AdjustMarkers(MARKERS_AFTER_REMOVAL, first, std::clamp(last, first, oldLength), peakFirst,
                      std::clamp(peakLast, peakFirst, oldPeaks));
    else if (type == OP_PASTE_INSERT)
        AdjustMarkers(MARKERS_AFTER_INSERTION, first, first + grown, peakFirst, peakFirst + peakGrown);
    ClampToData(dataLength, peakTotal, FrameBytes(workFile), 2 * uint32_t(std::max<int16_t>(workFile.channels, 0)));
}

int CEditorDoc::ClipboardStore(TempAudioFile* source, int16_t bits, int16_t channelCount, int32_t rate)
{
    AudioFileSwap store;
    if (store.Begin(source, clipFile, CLIPBOARD_TEXTS) != RESULT_OK)
        return RESULT_FAILED;
    store.Commit();
    clipFile->bitsPerSample = bits;
    clipFile->channels = channelCount;
    clipFile->sampleRate = rate;
    return RESULT_OK;
}
