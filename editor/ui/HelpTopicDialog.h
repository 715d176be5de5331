#pragma once

#include "platform/Bitmap.h"
#include "platform/DeviceContext.h"
#include "platform/Dialog.h"

// A help topic's window (modeless): the topic's text and up to four
// pictures, "Visual Aid 1" to "Visual Aid 4", one shown at a time.
class CHelpTopicDialog : public platform::CDialog {
public:
    CHelpTopicDialog();

    // Fills the window for a topic: caption, text and picture buttons. A
    // topic without an entry gives no caption, no text and all four
    // buttons enabled, none checked.
    void ShowTopic(int topic);
    void DisableVisualAid(int aid);
    void OnVisualAid(int aid);

    int Topic() const { return m_nTopic; }
    int VisualAid() const { return m_nVisualAid; }
    // The bitmap the last paint drew; 0 before the first.
    int DrawnPicture() const { return drawnPicture; }

protected:
    void OnPaint() override;
    void OnCancel() override;

private:
    platform::CBitmap m_picture;
    platform::CDC m_memDC;
    bool memReady = false;
    int m_nTopic = 0;
    int m_nVisualAid = 1;
    int drawnPicture = 0;
};
