#pragma once

#include <cstdint>
#include <string>

#include "DocumentPositions.h"
#include "platform/Dialog.h"

class CEditorDoc;

// Places the document's two markers at typed times. Each field is turned
// into a byte position when it loses the focus, and again at OK when its
// text is not what the dialog last showed, so OK takes what the user sees
// even when Enter pressed it from inside a field. OK gives the earlier
// position to the begin marker; Cancel leaves the document as it was.
class CMarkerTimesDialog : public platform::CDialog {
public:
    explicit CMarkerTimesDialog(CEditorDoc& doc, platform::CWnd* parent = nullptr);

    uint32_t m_nBegin = MARKER_NOT_SET;
    uint32_t m_nEnd = MARKER_NOT_SET;
    int m_nFormat = 1;

protected:
    int OnInitDialog() override;
    void OnOK() override;

private:
    void OnKillFocusBegin();
    void OnKillFocusEnd();
    // Converts the field into `marker` unless it still shows that marker.
    bool ConvertField(int id, uint32_t* marker);
    uint32_t ConvertText(const std::string& text) const;
    std::string MarkerText(uint32_t marker) const;
    void SetTimes();
    uint32_t PeakOf(uint32_t marker) const;

    CEditorDoc& doc;
};
