#include "CopyWithProgress.h"

#include <algorithm>

#include "Generic.h"
#include "OperationProgress.h"
#include "ParallelCopy.h"

namespace {

constexpr uint64_t REPORT_BYTES = 8192;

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

// Hundreds of megabytes go to the kernel in few calls, small enough that
// Cancel answers within a blink.
int CopyInCalls(platform::FileHandle destination, uint64_t offset, platform::FileHandle source,
                uint64_t sourceOffset, uint32_t length, uint32_t base, OperationProgress* progress)
{
    for (uint64_t done = 0; done < length;) {
        const uint64_t end = ParallelCopy::CallEnd(done, offset, length);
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

// The same reports as one thread's copy would make, each once the bytes
// before it are written; the threads may have written past a cancelling
// report, into a target its caller then drops.
int CopyOnThreads(platform::FileHandle destination, uint64_t offset, platform::FileHandle source,
                  uint64_t sourceOffset, uint32_t length, uint32_t base, OperationProgress* progress)
{
    ParallelCopy copy(destination, offset, source, sourceOffset, length);
    // Reports before `next` are made.
    for (uint64_t next = 0; next < length;) {
        const uint64_t reached = copy.WaitFor(next);
        if (reached < next)
            return RESULT_FAILED;
        const uint64_t to = std::min<uint64_t>(reached + 1, length);
        if (ReportUpTo(next, to, base, progress) < to)
            return RESULT_CANCELLED;
        next = to;
    }
    return copy.WaitFor(length) < length ? RESULT_FAILED : RESULT_OK;
}

} // namespace

int CopyWithProgress(platform::FileHandle destination, uint64_t offset, platform::FileHandle source,
                     uint64_t sourceOffset, uint32_t length, OperationProgress* progress)
{
    const uint32_t base = progress->GetPos();
    if (ParallelCopy::Worthwhile(offset, sourceOffset, length))
        return CopyOnThreads(destination, offset, source, sourceOffset, length, base, progress);
    return CopyInCalls(destination, offset, source, sourceOffset, length, base, progress);
}
