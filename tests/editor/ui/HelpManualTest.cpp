/*
 * Drives the main window's help entry points and checks what comes out: a recorded launch of the
 * user's opener, or a warning box with a beep. The two launch tests run the same list of ways, so
 * a new way to reach help need only be added there. Launches pile up over a whole test, so the
 * tests compare counts and not mere presence. The last test launches nothing and holds the built
 * page against the menu resource.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "Generic.h"
#include "MenuResources.h"
#include "MyToolBarUpper.h"
#include "NoDesktopPrograms.h"
#include "Resource.h"
#include "ScratchFolder.h"
#include "tests/editor/ui/MainFrameFixture.h"
#include "platform/HookSlot.h"
#include "platform/MessageBox.h"
#include "platform/VirtualKeyCodes.h"
#include "platform/testing/KeyboardDriver.h"
#include "platform/testing/LaunchRecorder.h"
#include "platform/testing/MenuDriver.h"
#include "platform/testing/WindowSystem.h"

namespace fs = std::filesystem;
using platform::testing::LaunchRecorder;
using platform::testing::PressKey;
using platform::testing::PumpUntil;

namespace {

constexpr const char* kManual = "audio-editor-manual.html";

// The program folder the build made; these tests run from it.
fs::path BuiltFolder()
{
    // The link names the running executable by its absolute path, so the folder does not depend on
    // the working directory. An unreadable link throws and fails the test.
    return fs::read_symlink("/proc/self/exe").parent_path();
}

std::string ReadText(const fs::path& path)
{
    // The bytes are kept as they are, which lets the same helper read the page and the head of a
    // picture.
    const std::vector<uint8_t> bytes = ReadBytes(path.string());
    return std::string(bytes.begin(), bytes.end());
}

// The words a reader sees: the page without its tags and with its few
// character references written out.
std::string ReadableText(const std::string& page)
{
    // A tag becomes a space, not nothing, so words in neighbouring cells do not run together. Tags
    // go before the references are written out; otherwise a literal &lt;b&gt; in the text would be
    // stripped as a tag.
    std::string text = std::regex_replace(page, std::regex("<[^>]*>"), " ");
    const std::pair<const char*, const char*> references[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&nbsp;", " "}};
    for (const auto& [reference, character] : references)
        text = std::regex_replace(text, std::regex(reference), character);
    // Line breaks and the spaces left by tags shrink to one space, so a command name wrapped over
    // two lines of the page is still found.
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

// A menu entry as the user reads it: no mnemonic mark, no keys.
std::string EntryText(const std::string& text)
{
    // "&Open...\tCtrl+O" gives "Open...". Without a tab, find returns npos and the whole text is
    // kept.
    std::string shown;
    for (char c : text.substr(0, text.find('\t')))
        if (c != '&')
            shown += c;
    return shown;
}

// Help on the main window, the program folder the build's, the user's
// opener recorded instead of started.
class HelpManual : public MainFrameFixture {
protected:
    void ClickHelpButton()
    {
        CMyToolBarUpper& bar = frame->UpperToolBar();
        platform::Rect item;
        bar.GetItemRect(bar.CommandToIndex(ID_HELP_LAUNCH), &item);
        const QPoint centre(item.left + item.Width() / 2, item.top + item.Height() / 2);
        // The click goes to the child widget under the item's centre, so it takes the path of a
        // real click and not a direct command call.
        QWidget* button = bar.GetSafeHwnd()->childAt(centre);
        ASSERT_NE(button, nullptr);
        const QPoint inside = button->rect().center();
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // On release the left button is the one that changed but is no longer held, hence
            // NoButton for the held buttons.
            QMouseEvent event(type, inside, button->mapToGlobal(inside), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(button, &event);
        }
    }

    // Each way the user asks for help.
    std::vector<std::pair<const char*, std::function<void()>>> Ways()
    {
        return {
            {"F1", [this] { PressKey(*frame, platform::VK_F1); }},
            {"Shift+F1", [this] { PressKey(*frame, platform::VK_F1, platform::FSHIFT); }},
            {"Help > Launch Help / Documentation",
             [this] { EXPECT_TRUE(platform::testing::ChooseMenuCommand(*frame, ID_HELP_LAUNCH)); }},
            {"the toolbar's HELP", [this] { ClickHelpButton(); }},
        };
    }

    LaunchRecorder launches;
};

} // namespace

TEST_F(HelpManual, EveryWayToHelpOpensTheManualTheBuildPutBesideTheProgram)
{
    ASSERT_TRUE(fs::is_regular_file(BuiltFolder() / kManual));
    const std::vector<std::string> opened = {"xdg-open", LinkAddress(kManual)};
    EXPECT_EQ(opened[1], "file://" + (BuiltFolder() / kManual).string());
    size_t asked = 0;
    for (const auto& [way, ask] : Ways()) {
        SCOPED_TRACE(way);
        ask();
        ++asked;
        // The launch may arrive only through the event loop. A missed one ends the test here, as
        // the later counts would all be off by one.
        ASSERT_TRUE(PumpUntil([&] { return launches.Launches().size() == asked; }));
        EXPECT_EQ(launches.Launches().back(), opened);
    }
    EXPECT_EQ(boxes.Count(), 0u) << boxes.Last();
}

// A manual that cannot be opened says so, as a link that cannot: with the
// exclamation beep and the reason for the opener's answer.
TEST_F(HelpManual, AManualThatCannotBeOpenedSaysWhy)
{
    // Declared before the hook that writes to it, so the hook is removed before the vector is
    // destroyed.
    std::vector<unsigned> beeps;
    platform::ScopedHook<platform::BeepSink> hearing(platform::SetBeepSink,
                                                     [&](unsigned style) { beeps.push_back(style); });
    NoDesktopPrograms nothingToFallBackOn;
    ScratchFolder elsewhere;
    const struct {
        const char* what;
        const char* programFolder; // null: the build's
        int openerAnswer;
        size_t launched;
        const char* reason;
    } cases[] = {
        {"no manual in the program folder", elsewhere.Path().c_str(), 0, 0, "The specified file was not found."},
        {"no program to open it", nullptr, ENOENT, 1,
         "There is no application associated\nwith the given filename extension."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& [way, ask] : Ways()) {
            SCOPED_TRACE(way);
            // Boxes and beeps start afresh for each way, so the count of 1 and the first box below
            // belong to this request alone.
            boxes.Clear();
            beeps.clear();
            if (c.programFolder)
                setenv("WENDMOOR_PROGRAM_DIR", c.programFolder, 1);
            if (c.openerAnswer)
                launches.Answer(c.openerAnswer);
            // Launches are not cleared between ways: in the second case the third way starts with
            // 2 recorded and must end with 3.
            const size_t before = launches.Launches().size();
            ask();
            ASSERT_TRUE(PumpUntil([&] { return boxes.Count() == 1; }));
            // Unset once the box is up, so the second case looks in the build's own folder again.
            unsetenv("WENDMOOR_PROGRAM_DIR");
            EXPECT_EQ(boxes.Last(), std::string("Unable to open hyperlink:\n\n") + c.reason);
            EXPECT_EQ(boxes.Boxes()[0].style, unsigned(platform::BoxWarning));
            EXPECT_EQ(beeps, std::vector<unsigned>{platform::BoxWarning});
            EXPECT_EQ(launches.Launches().size() - before, c.launched);
        }
    }
}

// The manual tells what every command of the menu bar does, by the name
// the menu gives it, and every picture it shows is there beside it.
TEST_F(HelpManual, TheManualNamesEveryMenuCommandAndShowsPicturesThatAreThere)
{
    const std::string page = ReadText(BuiltFolder() / kManual);
    const std::string text = ReadableText(page);
    std::vector<std::string> missing;
    for (const platform::MenuItemTemplate& popup : LoadMenuResource(IDR_MAINFRAME).items) {
        for (const platform::MenuItemTemplate& entry : popup.popup) {
            // Entries with id 0 are passed over. Missing names are collected, so one failure lists
            // them all.
            if (entry.id != 0 && text.find(EntryText(entry.text)) == std::string::npos)
                missing.push_back(EntryText(popup.text) + " > " + EntryText(entry.text));
        }
    }
    if (text.find("More Windows...") == std::string::npos)
        missing.push_back("Window > More Windows...");
    EXPECT_EQ(missing, std::vector<std::string>{});

    // Matches only a tag with src before alt and both filled in; [^>]* keeps the match inside one
    // tag.
    const std::regex picture("<img[^>]*src=\"([^\"]+)\"[^>]*alt=\"([^\"]+)\"");
    int pictures = 0;
    for (auto found = std::sregex_iterator(page.begin(), page.end(), picture); found != std::sregex_iterator();
         ++found) {
        const fs::path file = BuiltFolder() / (*found)[1].str();
        SCOPED_TRACE(file.string());
        ++pictures;
        ASSERT_TRUE(fs::is_regular_file(file));
        // The first four bytes of the PNG signature; an empty or cut-off file gives a shorter
        // string and fails too.
        EXPECT_EQ(ReadText(file).substr(0, 4), "\x89PNG");
    }
    // Without this floor, a page with no pictures would pass the comparison below as 0 equal to 0.
    EXPECT_GE(pictures, 5);
    const std::regex image("<img");
    const auto images = std::distance(std::sregex_iterator(page.begin(), page.end(), image), std::sregex_iterator());
    EXPECT_EQ(pictures, images) << "every picture has its words for those who cannot see it";
}
