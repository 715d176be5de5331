/*
 * Copies a byte count between two open files through one buffer, reporting progress and looking
 * for a cancel after each chunk.
 */
#include "FileChunkCopy.h"

#include <algorithm>
#include <vector>

#include "Generic.h"
#include "OperationProgress.h"

int CopyFileChunks(platform::File& from, platform::File& to, uint32_t length, uint32_t chunk,
                   OperationProgress* progress, bool cancellable, uint32_t* copied)
{
    std::vector<uint8_t> buffer(std::min(chunk, length));
    *copied = 0;
    while (*copied < length) {
        size_t got = 0;
        if (!from.Read(buffer.data(), std::min<uint32_t>(chunk, length - *copied), &got) || got == 0)
            return RESULT_FAILED;
        if (!to.Write(buffer.data(), got))
            return RESULT_FAILED;
        *copied += uint32_t(got);
        progress->SetPos(*copied / 100);
        // Tested after the write, so a cancel raised during the last chunk gives RESULT_CANCELLED
        // even though every byte was copied.
        if (cancellable && progress->m_bCancel)
            return RESULT_CANCELLED;
    }
    return RESULT_OK;
}
