#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <string>

#include "platform/Dialog.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;

namespace {

constexpr int kText = 500;

// The grey level of the bar's picture at the middle of its width.
int GreyAt(const QImage& picture, int y)
{
    return qGray(picture.pixel(picture.width() / 2, y));
}

} // namespace

// The thumb must stand out from its track where the user looks for it: at the
// top while the text shows its top, at the foot once it shows its end.
TEST(EditScrollBar, ThumbIsDrawnDarkerThanTrackWhereTheTextIs)
{
    platform::testing::EnsureWindowSystem();
    DialogTemplate fixture{.id = 9102, .caption = "Agreement", .cx = 300, .cy = 220,
                           .controls = {{kText, ControlKind::Edit, "", 15, 10, 270, 100,
                                         CsReadOnly | CsMultiLine | CsVScroll}}};
    CDialog dialog(fixture);
    ASSERT_TRUE(dialog.Create());
    std::string text;
    for (int line = 1; line <= 60; ++line)
        text += "Term " + std::to_string(line) + " of the agreement.\r\n";
    dialog.SetDlgItemText(kText, text);
    dialog.ShowWindow(true);
    QApplication::processEvents();
    auto* edit = qobject_cast<QPlainTextEdit*>(dialog.GetDlgItem(kText)->GetSafeHwnd());
    ASSERT_NE(edit, nullptr);
    QScrollBar* bar = edit->verticalScrollBar();
    ASSERT_LT(bar->minimum(), bar->maximum());
    EXPECT_EQ(bar->value(), bar->minimum()); // a text is shown from its top

    for (const bool atEnd : {false, true}) {
        bar->setValue(atEnd ? bar->maximum() : bar->minimum());
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Vertical;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.pageStep = bar->pageStep();
        const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
        const QRect groove = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
        const QImage picture = bar->grab().toImage();
        const int thumbMiddle = thumb.center().y();
        const int trackMiddle = atEnd ? (groove.top() + thumb.top()) / 2 : (thumb.bottom() + groove.bottom()) / 2;
        EXPECT_EQ(thumbMiddle < picture.height() / 2, !atEnd);
        EXPECT_LT(GreyAt(picture, thumbMiddle), GreyAt(picture, trackMiddle) - 10) << (atEnd ? "at the end" : "at the top");
    }
    dialog.DestroyWindow();
}
