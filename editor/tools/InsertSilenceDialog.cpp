/*
 * Fills the insert with one repeated silent byte value, while the base dialog is given its
 * resource, length control and name.
 */
#include "InsertSilenceDialog.h"

#include <cstring>

#include "EditorDoc.h"
#include "RegionToolResource.h"

CInsertSilenceDialog::CInsertSilenceDialog()
    : CInsertAudioDialog(IDD_INSERT_SILENCE, IDC_SILENCE_LENGTH, "CInsertSilenceDialog")
{
}

// 8-bit silence is the centre value, 128.
void CInsertSilenceDialog::FillInsert(uint8_t* out, uint32_t, uint32_t count) const
{
    // Every byte is alike, so the offset is not needed; without a document the fill is 0.
    std::memset(out, document && document->bitsPerSample == 8 ? 128 : 0, count);
}
