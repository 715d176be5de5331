#include "InsertAudioDialog.h"

#include <string>

#include "ConvertTimeStringToBytes.h"
#include "EditorDoc.h"
#include "Generic.h"
#include "RegionToolResource.h"
#include "platform/MessageBox.h"

using namespace platform;

namespace {

constexpr const char* TEN_MINUTES = "10:00.000";
constexpr const char* DEFAULT_LENGTH = "00:10.000";
constexpr uint32_t LIMIT_SECONDS = 600;
// Time texts are read up to this many characters.
constexpr int TEXT_CHARS = 63;

} // namespace

CInsertAudioDialog::CInsertAudioDialog(int templateId, int lengthEdit, const char* toolName)
    : CFXDialog(templateId), lengthEdit(lengthEdit), toolName(toolName)
{
    MapControl(BN_CLICKED, IDC_INSERT_AT_TRACKER, [this] { m_nPosition = AT_TRACKER; });
    MapControl(BN_CLICKED, IDC_INSERT_AT_BEGIN_MARKER, [this] { m_nPosition = AT_BEGIN_MARKER; });
    MapControl(EN_KILLFOCUS, unsigned(lengthEdit), [this] { OnKillFocusLength(); });
}

uint32_t CInsertAudioDialog::BytesPerSecond() const
{
    return document && document->bytesPerSecond > 0 ? uint32_t(document->bytesPerSecond) : 0;
}

uint32_t CInsertAudioDialog::BlockAlign() const
{
    return document && document->blockAlign > 0 ? uint32_t(document->blockAlign) : 1;
}

int CInsertAudioDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    ShowInsertControls();
    return 1;
}

void CInsertAudioDialog::ShowInsertControls()
{
    const bool marker = document && document->beginMarker != MARKER_NOT_SET;
    if (!marker)
        m_nPosition = AT_TRACKER;
    if (CWnd* radio = GetDlgItem(IDC_INSERT_AT_BEGIN_MARKER))
        radio->EnableWindow(marker);
    CheckDlgButton(IDC_INSERT_AT_TRACKER, m_nPosition == AT_TRACKER);
    CheckDlgButton(IDC_INSERT_AT_BEGIN_MARKER, m_nPosition == AT_BEGIN_MARKER);
    if (m_nLength == 0)
        SetDlgItemText(lengthEdit, DEFAULT_LENGTH);
    else
        ShowLength();
}

void CInsertAudioDialog::ShowLength()
{
    char text[64] = {};
    FormatTimeOrSamples(m_nLength, BytesPerSecond(), text, 1, document ? document->channels : 0,
                        document ? int16_t(document->bitsPerSample / 8) : 0);
    SetDlgItemText(lengthEdit, text);
}

// Whole frames only: a remainder of the block align is dropped.
void CInsertAudioDialog::ReadLength()
{
    char text[TEXT_CHARS + 1] = {};
    GetDlgItemText(lengthEdit, text, sizeof text);
    const uint32_t bytes = ConvertTimeStringToBytes(text, 1, BytesPerSecond(), BlockAlign());
    m_nLength = bytes - bytes % BlockAlign();
}

// The edit shows ten minutes before the box says why, so whatever the box
// does with the focus, the edit already holds a length that passes.
bool CInsertAudioDialog::WithinLimit()
{
    const uint64_t limit = uint64_t(LIMIT_SECONDS) * BytesPerSecond();
    if (m_nLength <= limit)
        return true;
    m_nLength = uint32_t(limit);
    SetDlgItemText(lengthEdit, TEN_MINUTES);
    warning = true;
    platform::ShowMessageBox(LIMIT_MESSAGE, platform::BoxInformation);
    warning = false;
    return false;
}

void CInsertAudioDialog::OnKillFocusLength()
{
    if (warning || HasEnded())
        return;
    ReadLength();
    if (WithinLimit())
        ShowLength();
}

// A length of 0 runs nothing; a length past the limit keeps the dialog
// open, now proposing ten minutes.
void CInsertAudioDialog::OnOK()
{
    ReadLength();
    if (m_nLength == 0) {
        m_bPerform = 0;
        CDialog::OnOK();
        return;
    }
    m_bPerform = 1;
    if (WithinLimit())
        CDialog::OnOK();
}

InsertParameters CInsertAudioDialog::Parameters() const
{
    return {m_nLength, m_nPosition == AT_BEGIN_MARKER};
}

// A dialog no document holds has nothing to insert into.
int CInsertAudioDialog::PerformAction(OperationProgress* progress)
{
    if (!document)
        return RESULT_CANCELLED;
    return RunInsert(
        toolName, *document, Parameters(),
        [this](uint8_t* out, uint32_t offset, uint32_t count) { FillInsert(out, offset, count); }, document->tempB,
        progress);
}
