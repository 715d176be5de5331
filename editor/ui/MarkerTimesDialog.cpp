/*
 * Lets the user type the two marker times and hands them to the document as byte and peak
 * positions. The members m_nBegin and m_nEnd are working copies: OnInitDialog fills them, leaving
 * a field converts its text into them, and SetTimes writes them back as text. Only OnOK changes
 * the document, after converting once more whatever text still differs from its marker.
 */
#include "MarkerTimesDialog.h"

#include <algorithm>

#include "ConvertTimeStringToBytes.h"
#include "DialogResources.h"
#include "EditorDoc.h"
#include "Generic.h"
#include "Resource.h"
#include "platform/MessageBox.h"
#include "platform/WindowMessages.h"

namespace {

constexpr size_t MAX_FIELD_CHARS = 63;
constexpr const char* NOT_SET_TEXT = "Marker Not Set";
constexpr const char* NO_AUDIO_MESSAGE = "No audio data exists.";

} // namespace

CMarkerTimesDialog::CMarkerTimesDialog(CEditorDoc& doc, platform::CWnd* parent)
    : CDialog(LoadDialogResource(IDD_MARKER_TIMES), parent), doc(doc)
{
    MapControl(platform::EN_KILLFOCUS, IDC_BEGIN_MARKER_TIME, [this] { OnKillFocusBegin(); });
    MapControl(platform::EN_KILLFOCUS, IDC_END_MARKER_TIME, [this] { OnKillFocusEnd(); });
}

int CMarkerTimesDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nBegin = doc.beginMarker;
    m_nEnd = doc.endMarker;
    m_nFormat = 1;
    SetDlgItemText(IDC_MARKER_TIME_FORMAT, "Min/Seconds");
    SetTimes();
    return 1;
}

std::string CMarkerTimesDialog::MarkerText(uint32_t marker) const
{
    if (marker == MARKER_NOT_SET)
        return NOT_SET_TEXT;
    char text[32] = "";
    FormatTimeOrSamples(marker, uint32_t(doc.bytesPerSecond), text, m_nFormat, doc.channels,
                        int16_t(doc.bitsPerSample / 8));
    return text;
}

void CMarkerTimesDialog::SetTimes()
{
    SetDlgItemText(IDC_BEGIN_MARKER_TIME, MarkerText(m_nBegin));
    SetDlgItemText(IDC_END_MARKER_TIME, MarkerText(m_nEnd));
}

// An empty document has no moment to mark: its markers stay unset, and a
// typed time is refused as Set Begin Marker refuses there.
uint32_t CMarkerTimesDialog::ConvertText(const std::string& text) const
{
    if (doc.dataLength == 0) {
        if (!text.empty())
            platform::ShowMessageBox(NO_AUDIO_MESSAGE, platform::BoxInformation);
        return MARKER_NOT_SET;
    }
    // std::max stops a negative blockAlign from turning into a huge unsigned number: -1 would
    // become 4294967295.
    const MarkerTimeBytes time = ConvertTimeStringToBytes(text.substr(0, MAX_FIELD_CHARS), m_nFormat,
                                                          uint32_t(doc.bytesPerSecond),
                                                          uint32_t(std::max<int16_t>(doc.blockAlign, 0)),
                                                          doc.dataLength);
    // The message does not end the conversion; the bytes returned with it still become the marker.
    if (time.pastEnd)
        platform::ShowMessageBox(MARKER_PAST_END_MESSAGE, platform::BoxInformation);
    return time.bytes;
}

// Reconverting a time the dialog wrote itself could move a marker that
// lies between two milliseconds, so only the user's own text is read.
bool CMarkerTimesDialog::ConvertField(int id, uint32_t* marker)
{
    const std::string text = GetDlgItemText(id);
    if (text == MarkerText(*marker))
        return false;
    *marker = ConvertText(text);
    // True even when the time was refused, so the caller's SetTimes replaces the typed text with
    // the marker's own.
    return true;
}

void CMarkerTimesDialog::OnKillFocusBegin()
{
    if (ConvertField(IDC_BEGIN_MARKER_TIME, &m_nBegin))
        SetTimes();
}

void CMarkerTimesDialog::OnKillFocusEnd()
{
    if (ConvertField(IDC_END_MARKER_TIME, &m_nEnd))
        SetTimes();
}

// Scales a byte position to the peak data by its share of the document: byte 500 of 1000 with a
// peakTotal of 300 gives 150. Going through double avoids a 32-bit overflow, and the test for zero
// length avoids dividing by zero.
uint32_t CMarkerTimesDialog::PeakOf(uint32_t marker) const
{
    if (marker == MARKER_NOT_SET || doc.dataLength == 0)
        return MARKER_NOT_SET;
    return uint32_t(double(marker) / double(doc.dataLength) * double(doc.peakTotal));
}

// "Not set" is the largest position, so a single set marker becomes the
// begin marker.
void CMarkerTimesDialog::OnOK()
{
    ConvertField(IDC_BEGIN_MARKER_TIME, &m_nBegin);
    ConvertField(IDC_END_MARKER_TIME, &m_nEnd);
    // Times typed in reverse are put in order: 9000 and 4000 become begin 4000 and end 9000. The
    // peak positions are taken from the ordered pair, so they have to be set after it.
    doc.beginMarker = std::min(m_nBegin, m_nEnd);
    doc.endMarker = std::max(m_nBegin, m_nEnd);
    doc.peakBeginMarker = PeakOf(doc.beginMarker);
    doc.peakEndMarker = PeakOf(doc.endMarker);
    EndDialog(platform::IDOK);
}
