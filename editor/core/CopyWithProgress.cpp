#include "CopyWithProgress.h"

#include <algorithm>

#include "Generic.h"
#include "OperationProgress.h"

namespace {

constexpr uint64_t REPORT_BYTES = 8192;
// Hundreds of megabytes go to the kernel in few calls, small enough that
// Cancel answers within a blink. Each call ends on a boundary of the
// destination's megabytes: the copy through a buffer fills those whole,
// and a call that ended in the middle of one would cost a second read and
// write and a page written in two halves for every megabyte.
constexpr uint64_t WRITE_BYTES = 128 * REPORT_BYTES;

// Makes the reports due in [from, to), every REPORT_BYTES from the start of
// the copy, and returns where a cancel stopped them, or `to`.
uint64_t ReportUpTo(uint64_t from, uint64_t to, uint32_t base, OperationProgress* progress)
{
    for (uint64_t at = (from + REPORT_BYTES - 1) / REPORT_BYTES * REPORT_BYTES; at < to; at += REPORT_BYTES) {
        progress->SetPos(uint32_t(base + at / 100));
        if (progress->m_bCancel)
            return at;
    }
    return to;
}

} // namespace

int CopyWithProgress(platform::FileHandle destination, uint64_t offset, platform::FileHandle source,
                     uint64_t sourceOffset, uint32_t length, OperationProgress* progress)
{
    const uint32_t base = progress->GetPos();
    for (uint64_t done = 0; done < length;) {
        const uint64_t end = std::min<uint64_t>(done + WRITE_BYTES - (offset + done) % WRITE_BYTES, length);
        const uint64_t reached = ReportUpTo(done, end, base, progress);
        if (reached > done
            && !platform::CopyExclusiveFile(destination, offset + done, source, sourceOffset + done, reached - done))
            return RESULT_FAILED;
        if (reached < end)
            return RESULT_CANCELLED;
        done = end;
    }
    return RESULT_OK;
}
