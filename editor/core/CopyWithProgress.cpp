#include "CopyWithProgress.h"

#include <algorithm>
#include <cstring>

#include "Generic.h"
#include "OperationProgress.h"

namespace {

constexpr uint64_t REPORT_BYTES = 8192;

} // namespace

int CopyWithProgress(uint8_t* destination, const uint8_t* source, uint32_t length, OperationProgress* progress)
{
    const uint32_t base = progress->GetPos();
    for (uint64_t done = 0; done < length; done += REPORT_BYTES) {
        progress->SetPos(uint32_t(base + done / 100));
        if (progress->m_bCancel)
            return RESULT_CANCELLED;
        std::memcpy(destination + done, source + done, size_t(std::min<uint64_t>(REPORT_BYTES, length - done)));
    }
    return RESULT_OK;
}
