/*
 * Opens the help contents and the topic window on a CEditorApp and works them with simulated mouse
 * input. SetUp creates the contents; a click on one of its links, or ShowHelpTopic, opens the
 * topic window, whose caption, text, aid buttons and picture are then checked. The application has
 * a single topic window, so a test has to close it before showing another topic.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <string>

#include "EditorApp.h"
#include "HelpDialog.h"
#include "HelpTopicDialog.h"
#include "HelpTopics.h"
#include "LinkTargets.h"
#include "Resource.h"
#include "SkinPictures.h"
#include "platform/Bitmap.h"
#include "platform/Button.h"
#include "platform/testing/MessageBoxRecorder.h"
#include "platform/testing/UserInput.h"
#include "platform/testing/WindowSystem.h"

using platform::testing::MessageBoxRecorder;
using platform::testing::UserInput;

namespace {

// Aids are counted from 1, as on their ids, so aid 1 is at index 0.
constexpr int kAids[4] = {IDC_VISUAL_AID_1, IDC_VISUAL_AID_2, IDC_VISUAL_AID_3, IDC_VISUAL_AID_4};

// The help contents open on the application, as a caller would open them.
class HelpWindows : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come first, because the dialog below needs a window system to be created in.
        platform::testing::EnsureWindowSystem();
        ASSERT_TRUE(app.helpDialog.Create());
        app.helpDialog.ShowWindow(true);
    }
    void TearDown() override
    {
        // Runs after each test, also when no topic window is open any more.
        app.CloseHelpTopicDialog();
        app.CloseHelpDialog();
        platform::testing::FlushDestroyedWindows();
    }
    CHelpTopicDialog& Topic() { return app.helpTopicDialog; }
    // Topics count from 1 and the array from 0: topic 3 is m_topics[2]. Works only for a topic
    // whose link has a control in the dialog.
    void ClickTopic(int topic)
    {
        CActionLink& link = app.helpDialog.m_topics[topic - 1];
        UserInput::Press(link, UserInput::Button::Left, {2, 2});
        UserInput::Release(link, UserInput::Button::Left, {2, 2});
    }
    void ClickAid(int aid)
    {
        platform::CWnd* button = Topic().GetDlgItem(kAids[aid - 1]);
        UserInput::Press(*button, UserInput::Button::Left, {4, 4});
        UserInput::Release(*button, UserInput::Button::Left, {4, 4});
    }
    // The picture the topic window shows, checked on its pixels too.
    int Shown()
    {
        // Renders the window into an image, so the check covers what is painted and not only the
        // id the dialog reports.
        const QImage window = Topic().GetSafeHwnd()->grab().toImage();
        platform::CBitmap expected;
        EXPECT_TRUE(LoadSkinBitmap(Topic().DrawnPicture(), &expected));
        // Three sample points in the picture. It starts at (268, 21) in the window, so (20, 30) of
        // the bitmap is compared with (288, 51) of the grab.
        for (const auto& [x, y] : {std::pair{20, 30}, std::pair{150, 100}, std::pair{280, 200}}) {
            const QRgb pixel = window.pixel(268 + x, 21 + y);
            EXPECT_EQ(platform::RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)), expected.GetPixel(x, y));
        }
        return Topic().DrawnPicture();
    }
    bool Enabled(int aid) { return Topic().GetDlgItem(kAids[aid - 1])->IsWindowEnabled(); }

    CEditorApp app;
};

} // namespace

TEST_F(HelpWindows, ContentsBindTheirStaticsToTheTopicLinks)
{
    CHelpDialog& help = app.helpDialog;
    EXPECT_EQ(help.GetWindowText(), "Wendmoor Audio Editor - Help");
    for (int n = 1; n <= CHelpDialog::kTopicLinks; ++n)
        EXPECT_EQ(help.m_topics[n - 1].GetLinkTarget(), std::to_string(n));
    // Control ids do not follow the topic numbers: 11153 is topic 3 and 11152 is topic 4. With the
    // five unbound topics below, the table covers 1 to 23.
    const std::pair<int, int> bound[] = {{21151, 1}, {11153, 3}, {11152, 4}, {21155, 5}, {11157, 7}, {21158, 8},
                                         {21169, 19}, {11171, 21}, {11172, 22}, {11161, 11}, {1162, 12}, {1167, 13},
                                         {11163, 14}, {11165, 16}, {11166, 17}, {1168, 18}, {1174, 20}, {11175, 23}};
    for (const auto& [id, topic] : bound) {
        SCOPED_TRACE(id);
        // Compares addresses: the dialog must hand out the link object itself, or a click on the
        // control would not reach it.
        EXPECT_EQ(help.GetDlgItem(id), &help.m_topics[topic - 1]);
        EXPECT_EQ(help.GetDlgItem(id)->GetWindowText(), HelpTopicTitle(topic));
        EXPECT_FALSE(HelpTopicTitle(topic).empty());
    }
    // These have a link target, as checked above, but no control in the dialog.
    for (int unbound : {2, 6, 9, 10, 15})
        EXPECT_FALSE(help.m_topics[unbound - 1].HasWindow()) << unbound;
    EXPECT_EQ(help.m_mail.GetLinkTarget(), LinkTargets::SupportMail());
    EXPECT_EQ(help.m_mail.GetWindowText(), "Click here to email us.");
}

TEST_F(HelpWindows, OneTopicAtATime)
{
    MessageBoxRecorder boxes;
    ClickTopic(3);
    ASSERT_TRUE(Topic().HasWindow());
    EXPECT_EQ(Topic().GetWindowText(), "Audio Cable Set-Up");
    // The paragraphs, an empty line between them.
    std::string text = Topic().GetDlgItemText(IDC_HELP_TOPIC_TEXT);
    // Drops carriage returns, so the comparison does not depend on how the control ends its lines.
    std::erase(text, '\r');
    const HelpTopic* cables = FindHelpTopic(3);
    EXPECT_EQ(text, cables->paragraphs[0] + "\n\n" + cables->paragraphs[1]);
    ClickTopic(4);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Please close the current help topic before opening a new one."});
    EXPECT_EQ(boxes.Boxes()[0].style, unsigned(platform::BoxInformation));
    // The refused click leaves the open topic as it was.
    EXPECT_EQ(Topic().Topic(), 3);

    platform::CWnd* close = Topic().GetDlgItem(platform::IDCANCEL);
    UserInput::Press(*close, UserInput::Button::Left, {4, 4});
    UserInput::Release(*close, UserInput::Button::Left, {4, 4});
    ASSERT_FALSE(Topic().HasWindow()) << "Close ends the topic window";
    ClickTopic(4);
    EXPECT_EQ(Topic().GetWindowText(), "Volume Level and Recording Source");
    // Still the one message from before: with the window closed, the second click on topic 4 is
    // not refused.
    EXPECT_EQ(boxes.Count(), 1u);
}

TEST_F(HelpWindows, PicturesFollowTheTopicAndTheAidButtons)
{
    app.ShowHelpTopic(5);
    EXPECT_TRUE(Enabled(1) && Enabled(2));
    EXPECT_FALSE(Enabled(3) || Enabled(4));
    // The first aid is checked on opening, without a click.
    EXPECT_EQ(Topic().IsDlgButtonChecked(IDC_VISUAL_AID_1), 1);
    EXPECT_EQ(Shown(), 334);
    ClickAid(2);
    EXPECT_EQ(Shown(), 333);
    // The aids exclude each other: choosing the second clears the first.
    EXPECT_EQ(Topic().IsDlgButtonChecked(IDC_VISUAL_AID_1), 0);
    app.CloseHelpTopicDialog();

    app.ShowHelpTopic(12);
    ClickAid(4);
    EXPECT_EQ(Shown(), 325);
    app.CloseHelpTopicDialog();

    // A number without an entry: no caption, every aid enabled, none checked.
    app.ShowHelpTopic(9);
    EXPECT_EQ(Topic().GetWindowText(), "");
    for (int aid = 1; aid <= 4; ++aid) {
        EXPECT_TRUE(Enabled(aid)) << aid;
        EXPECT_EQ(Topic().IsDlgButtonChecked(kAids[aid - 1]), 0) << aid;
    }
    // With no aid checked the default picture is drawn.
    EXPECT_EQ(Shown(), IDB_HELP_DEFAULT);
    app.CloseHelpTopicDialog();

    // Unlike 9, which has no entry but still opens an empty window.
    app.ShowHelpTopic(150);
    EXPECT_FALSE(Topic().HasWindow()) << "numbers from 100 open nothing";
}
