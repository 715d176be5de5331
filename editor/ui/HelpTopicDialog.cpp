/*
 * Shows one help topic with its text and the picture chosen by the visual aid buttons. ShowTopic
 * records the topic and sets up the controls, OnVisualAid changes the aid number and invalidates
 * the window, and OnPaint loads and draws the picture that belongs to the current topic and aid.
 * Aid numbers run from 1 to 4, so array accesses subtract one.
 */
#include "HelpTopicDialog.h"

#include "DialogResources.h"
#include "EditorApp.h"
#include "HelpTopics.h"
#include "Resource.h"
#include "SkinPictures.h"
#include "platform/PaintDC.h"

namespace {

constexpr int kAidButtons[4] = {IDC_VISUAL_AID_1, IDC_VISUAL_AID_2, IDC_VISUAL_AID_3, IDC_VISUAL_AID_4};
// Written as left and top plus size: 295 wide and 218 high.
constexpr platform::Rect kPictureBox{268, 21, 268 + 295, 21 + 218};

std::string JoinedParagraphs(const std::vector<std::string>& paragraphs)
{
    std::string text;
    for (const std::string& paragraph : paragraphs) {
        if (!text.empty())
            text += "\r\n\r\n";
        text += paragraph;
    }
    return text;
}

} // namespace

CHelpTopicDialog::CHelpTopicDialog() : CDialog(LoadDialogResource(IDD_HELP_TOPIC))
{
    for (int aid = 1; aid <= 4; ++aid)
        MapCommand(unsigned(kAidButtons[aid - 1]), [this, aid] { OnVisualAid(aid); });
}

void CHelpTopicDialog::ShowTopic(int topic)
{
    m_nTopic = topic;
    const HelpTopic* entry = FindHelpTopic(topic);
    if (!entry)
        return;
    SetWindowText(entry->title);
    SetDlgItemText(IDC_HELP_TOPIC_TEXT, JoinedParagraphs(entry->paragraphs));
    if (entry->pictures[0] != 0) {
        CheckDlgButton(IDC_VISUAL_AID_1, 1);
        m_nVisualAid = 1;
    }
    // A zero picture number marks an aid the topic lacks: with pictures only in the first two
    // slots, buttons 3 and 4 are disabled.
    for (int aid = 1; aid <= 4; ++aid) {
        if (entry->pictures[aid - 1] == 0)
            DisableVisualAid(aid);
    }
}

void CHelpTopicDialog::DisableVisualAid(int aid)
{
    if (platform::CWnd* button = aid >= 1 && aid <= 4 ? GetDlgItem(kAidButtons[aid - 1]) : nullptr)
        button->EnableWindow(false);
}

void CHelpTopicDialog::OnVisualAid(int aid)
{
    if (aid == m_nVisualAid)
        return;
    // m_nVisualAid still holds the old aid here, so its button is cleared before the number
    // changes.
    CheckDlgButton(kAidButtons[m_nVisualAid - 1], 0);
    m_nVisualAid = aid;
    Invalidate();
}

void CHelpTopicDialog::OnPaint()
{
    CDialog::OnPaint();
    platform::CPaintDC dc(this);
    const int picture = HelpTopicPicture(m_nTopic, m_nVisualAid);
    if (!LoadSkinBitmap(picture, &m_picture))
        return;
    // The memory DC is created at the first successful load and reused by later paints.
    if (!memReady)
        memReady = m_memDC.CreateCompatibleDC(&dc);
    platform::CBitmap* previous = m_memDC.SelectObject(&m_picture);
    dc.BitBlt(kPictureBox.left, kPictureBox.top, kPictureBox.Width(), kPictureBox.Height(), &m_memDC, 0, 0);
    // A bitmap cannot be deleted while it is selected into a DC, so the previous one goes back
    // first.
    m_memDC.SelectObject(previous);
    m_picture.DeleteObject();
    drawnPicture = picture;
}

void CHelpTopicDialog::OnCancel()
{
    if (CEditorApp* app = AfxGetApp())
        app->CloseHelpTopicDialog();
}
