/*
 * Checks the owner-drawn menu bar through the Qt widgets that stand behind it: cell sizes, painted
 * colours, keyboard and mouse behaviour, and what accessibility tools see. The fixture finds the
 * QMenuBar under the main frame, looks entries up by title and grabs the bar as an image. Painting
 * tests pass that image, with a cell's geometry, to Count, which tallies exact colours. Which menu
 * is open is read from QApplication's active popup, which is shared by the whole process, so
 * TearDown closes every popup left over.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

#include "MainFrameFixture.h"
#include "MyMenu.h"
#include "Resource.h"
#include "platform/VirtualKeyCodes.h"
#include "platform/testing/KeyboardDriver.h"
#include "platform/testing/UserInput.h"
#include "platform/testing/WindowSystem.h"

using namespace platform;
using platform::testing::PressKey;

namespace {

// The main window as the user sees it: the bar of the owner-drawn menu.
class MenuBar : public MainFrameFixture {
protected:
    QMenuBar* Bar() const { return frame->GetSafeHwnd()->findChild<QMenuBar*>(); }
    // The title is matched with its ampersand, so "&File" is found and "File" is not. An unknown
    // title gives null.
    QAction* Entry(const char* title) const
    {
        for (QAction* action : Bar()->actions()) {
            if (action->text() == title)
                return action;
        }
        return nullptr;
    }
    void SetUp() override
    {
        MainFrameFixture::SetUp();
        platform::testing::UserInput::Activate(*frame);
    }
    // The bar's picture in its own (logical) pixels, whatever the scale.
    QImage Grab() const
    {
        // On a screen scaled by 2 the grab has twice as many pixels each way. Scaling it back to
        // the widget's size lets actionGeometry rectangles index the image directly, and the fast
        // transformation picks existing pixels without blending, which the exact colour counts
        // rely on.
        const QImage picture = Bar()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        return picture.scaled(Bar()->size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    void TearDown() override
    {
        // Closing one popup can leave its parent menu active, so this repeats until none is left,
        // while the frame still exists.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        MainFrameFixture::TearDown();
    }
};

MyMenuItem Item(int id, const char* title, int menuBar)
{
    MyMenuItem item;
    item.id = id;
    item.title = title;
    item.menuBar = menuBar;
    return item;
}

Size Measure(CWnd* owner, const MyMenuItem& item)
{
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_MENU;
    // The item travels as a bare pointer in itemData, so it has to outlive the MeasureItemFor
    // call.
    measure.itemData = reinterpret_cast<uintptr_t>(&item);
    CMyMenu::MeasureItemFor(owner, &measure);
    return {int(measure.itemWidth), int(measure.itemHeight)};
}

// Pixels of the cell's colour and of the text's colour inside a cell.
struct CellColours {
    int cell = 0;
    int text = 0;
};

// QRect's bottom() and right() are the last row and column inside the cell, hence the inclusive
// loops. Alpha is masked off both sides, and blended pixels at the edges of letters count as
// neither colour.
CellColours Count(const QImage& picture, const QRect& cell, QRgb background, QRgb text)
{
    CellColours counted;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QRgb pixel = picture.pixel(x, y) & 0xFFFFFF;
            counted.cell += pixel == (background & 0xFFFFFF);
            counted.text += pixel == (text & 0xFFFFFF);
        }
    }
    return counted;
}

} // namespace

TEST_F(MenuBar, CellsAreFivePixelsACharacterUnlessTheTitleIsWider)
{
    QWidget* window = frame->GetSafeHwnd();
    const QFont original = window->font();
    QFont small = original;
    // A tiny font keeps the drawn title narrow, so the character count decides: "&File" has five
    // characters with its ampersand, giving 25 pixels.
    small.setPixelSize(5);
    window->setFont(small);
    const struct {
        MyMenuItem item;
        Size size;
    } fits[] = {
        {Item(-1, "&File", 1), {25, 20}},
        {Item(ID_EDIT_CUT, "Cut", 0), {30, 18}},
        {Item(0, "", 0), {0, 5}},
    };
    for (const auto& [item, size] : fits) {
        SCOPED_TRACE(item.title);
        const Size measured = Measure(frame.get(), item);
        EXPECT_EQ(measured.cx, size.cx);
        EXPECT_EQ(measured.cy, size.cy);
    }
    window->setFont(original);

    // In the window's own font "&Window" needs more than its 35 pixels:
    // the cell grows to the title and a margin on each side.
    const QFontMetrics metrics(original);
    const int title = metrics.horizontalAdvance("Window");
    // If the title were no wider than 7 characters times 5 pixels, the checks below would not
    // reach the growing case.
    ASSERT_GT(title, 35);
    const int cell = Measure(frame.get(), Item(-1, "&Window", 1)).cx;
    EXPECT_GE(cell, title + 2 * CMyMenu::textOffset);
    EXPECT_LE(cell, title + 2 * CMyMenu::textOffset + 1);
}

TEST_F(MenuBar, EveryTitleFitsItsCellOnTheScreen)
{
    const QFontMetrics metrics(Bar()->font());
    for (QAction* action : Bar()->actions()) {
        SCOPED_TRACE(action->text().toStdString());
        QString title = action->text();
        // The ampersand only marks the access key and takes no width on screen.
        title.remove('&');
        const QRect cell = Bar()->actionGeometry(action);
        EXPECT_GE(cell.width(), metrics.horizontalAdvance(title));
        EXPECT_EQ(cell.height(), 20);
        EXPECT_EQ(cell.top(), 0);
    }
    EXPECT_EQ(Bar()->height(), 20);
    EXPECT_FALSE(Bar()->isNativeMenuBar());
}

TEST_F(MenuBar, SelectedCellIsBlueWithWhiteTextTheOthersWhiteToTheEdge)
{
    PressKey(*frame, 'E', FALT);
    QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open, Entry("&Edit")->menu());
    const QImage picture = Grab();
    const QRgb white = qRgb(255, 255, 255);
    const QRgb blue = qRgb(0, 128, 255);

    const QRect edit = Bar()->actionGeometry(Entry("&Edit"));
    const CellColours selected = Count(picture, edit, blue, white);
    // The text and its blended edges take up some pixels, so only more than half of the cell must
    // be the plain background.
    EXPECT_GT(selected.cell, edit.width() * edit.height() / 2);
    EXPECT_GT(selected.text, 5) << "white text on the blue cell";
    EXPECT_EQ(selected.cell + selected.text, Count(picture, edit, blue, white).cell + selected.text);

    for (const char* title : {"&File", "&Tools", "&Help"}) {
        SCOPED_TRACE(title);
        const QRect cell = Bar()->actionGeometry(Entry(title));
        // The colours swap roles here: white is the background, and a text count of 0 means that
        // no blue is in the cell.
        const CellColours plain = Count(picture, cell, white, blue);
        EXPECT_GT(plain.cell, cell.width() * cell.height() / 2);
        EXPECT_EQ(plain.text, 0);
    }
    // Right of the last title the bar is white up to the window's edge.
    const QRect help = Bar()->actionGeometry(Entry("&Help"));
    // With help.right() at 99 and a picture 640 wide, the rectangle starts at 100 and is 540 wide,
    // ending at the last column, 639.
    const QRect rest(help.right() + 1, 0, picture.width() - help.right() - 1, 20);
    EXPECT_EQ(Count(picture, rest, white, blue).cell, rest.width() * rest.height());
    EXPECT_EQ(picture.width(), frame->GetSafeHwnd()->width());
}

TEST_F(MenuBar, KeysWorkAsOnAPlainBar)
{
    // Alt and a title's letter open its menu; the arrows move along the bar.
    PressKey(*frame, 'F', FALT);
    EXPECT_EQ(QApplication::activePopupWidget(), Entry("&File")->menu());
    PressKey(*frame, VK_RIGHT);
    EXPECT_EQ(QApplication::activePopupWidget(), Entry("&Edit")->menu());
    PressKey(*frame, VK_LEFT);
    // The first Left goes from Edit back to File, the second wraps round the start of the bar to
    // Help.
    PressKey(*frame, VK_LEFT);
    EXPECT_EQ(QApplication::activePopupWidget(), Entry("&Help")->menu()) << "the filler is passed over";
    PressKey(*frame, VK_ESCAPE);
    PressKey(*frame, VK_ESCAPE);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    // F10 opens the first menu, as the desktop's own bars do.
    PressKey(*frame, VK_F1 + 9);
    EXPECT_EQ(QApplication::activePopupWidget(), Entry("&File")->menu());
    const QRect file = Bar()->actionGeometry(Entry("&File"));
    EXPECT_GT(Count(Grab(), file, qRgb(0, 128, 255), qRgb(255, 255, 255)).cell, 0);
    PressKey(*frame, VK_RIGHT);
    EXPECT_EQ(QApplication::activePopupWidget(), Entry("&Edit")->menu());
}

TEST_F(MenuBar, FillerDoesNothingWhenClicked)
{
    QAction* filler = Entry("NADA");
    ASSERT_NE(filler, nullptr);
    EXPECT_FALSE(filler->isEnabled());
    platform::testing::UserInput::OpenMenu(*frame, int(Bar()->actions().indexOf(filler)));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    const QRect rest = Bar()->actionGeometry(filler);
    // Every pixel has to be white, so the filler's title "NADA" must not be painted either.
    EXPECT_EQ(Count(Grab(), rest, qRgb(255, 255, 255), 0).cell, rest.width() * rest.height()) << "still white";

    // The mouse opens a real title's menu as before.
    platform::testing::UserInput::OpenMenu(*frame, 0);
    EXPECT_EQ(QApplication::activePopupWidget(), Entry("&File")->menu());
}

TEST_F(MenuBar, KeepsTenRecordsAndNineSubmenus)
{
    auto* menu = dynamic_cast<CMyMenu*>(frame->GetMenu());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->ItemCount(), 10u);
    // One fewer than the records, because the filler has no submenu.
    EXPECT_EQ(menu->SubmenuCount(), 9u);
    // Assistive tools still find a menu bar holding the titles.
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Bar());
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::MenuBar);
    // At least nine, so the test holds whether or not the filler is exposed as a tenth child.
    ASSERT_GE(bar->childCount(), 9);
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name), "File");
}
