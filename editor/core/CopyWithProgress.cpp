#include "CopyWithProgress.h"

#include <algorithm>
#include <cstring>

#include "Generic.h"
#include "OperationProgress.h"

namespace {

constexpr uint64_t REPORT_BYTES = 8192;

// Kept out of line with the size unknown: knowing the block is at most 8192
// bytes, the compiler would copy it with an inline string move, which runs
// at half the speed of the library's vector copy on fresh mapped pages.
__attribute__((noipa)) void CopyBlock(uint8_t* destination, const uint8_t* source, size_t length)
{
    std::memcpy(destination, source, length);
}

} // namespace

int CopyWithProgress(uint8_t* destination, const uint8_t* source, uint32_t length, OperationProgress* progress)
{
    const uint32_t base = progress->GetPos();
    for (uint64_t done = 0; done < length; done += REPORT_BYTES) {
        progress->SetPos(uint32_t(base + done / 100));
        if (progress->m_bCancel)
            return RESULT_CANCELLED;
        CopyBlock(destination + done, source + done, size_t(std::min<uint64_t>(REPORT_BYTES, length - done)));
    }
    return RESULT_OK;
}
