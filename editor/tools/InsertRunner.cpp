#include "InsertRunner.h"

#include <algorithm>
#include <vector>

#include "EditorDoc.h"
#include "WholeFileTarget.h"
#include "platform/MessageBox.h"

namespace {

// Progress and cancel are looked at after each chunk of this many bytes.
constexpr uint32_t CHUNK = 8192;

// A begin marker erased since the dialog opened gives the tracking bar, as
// the dialog would have; a stale position puts the insert at the end of the
// audio rather than reading past it.
uint32_t InsertionPoint(const CEditorDoc& doc, bool atBeginMarker)
{
    const bool marker = atBeginMarker && doc.beginMarker != MARKER_NOT_SET;
    const uint32_t at = marker ? doc.beginMarker : doc.selectionStart;
    const uint32_t align = doc.blockAlign > 0 ? uint32_t(doc.blockAlign) : 1;
    return std::min(at, doc.dataLength) / align * align;
}

int WriteInsert(WholeFileTarget& out, const InsertFill& fill, uint32_t length, uint32_t outputBefore)
{
    std::vector<uint8_t> chunk(CHUNK);
    for (uint32_t done = 0; done < length;) {
        const uint32_t count = std::min(CHUNK, length - done);
        fill(chunk.data(), done, count);
        if (out.Write(chunk.data(), count) != RESULT_OK)
            return RESULT_FAILED;
        done += count;
        if (out.Report(uint64_t(outputBefore) + done) != RESULT_OK)
            return RESULT_CANCELLED;
    }
    return RESULT_OK;
}

} // namespace

int RunInsert(const char* toolName, CEditorDoc& doc, const InsertParameters& parameters, const InsertFill& fill,
              TempAudioFile* target, OperationProgress* progress)
{
    const uint32_t n = std::min(doc.dataLength, doc.workFile.pcmSize);
    if (uint64_t(n) + parameters.length > UINT32_MAX) {
        platform::ShowMessageBox(INSERT_TOO_LARGE_MESSAGE, platform::BoxInformation);
        return RESULT_FAILED;
    }
    const uint32_t q = std::min(InsertionPoint(doc, parameters.atBeginMarker), n);
    WholeFileTarget out(target, toolName, progress);
    int result = out.Create();
    if (result == RESULT_OK)
        result = out.CopyUnchanged(doc.workFile.pcmView, 0, q, CHUNK);
    if (result == RESULT_OK)
        result = WriteInsert(out, fill, parameters.length, q);
    if (result == RESULT_OK)
        result = out.CopyUnchanged(doc.workFile.pcmView, q, n, CHUNK, parameters.length);
    if (result == RESULT_OK)
        return out.Finish(doc);
    // The file closes with the target; the document operation empties the record.
    return result;
}
