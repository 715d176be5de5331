#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/FileFilter.h"

using platform::FileFilter;
using platform::ParseFileFilter;
using platform::QtNameFilter;

TEST(FileFilter, ParsesTheClassLibrarysFilterText)
{
    struct Case {
        const char* text;
        std::vector<FileFilter> filters;
    };
    const Case cases[] = {
        {"All Formats (*.wav; *.mp3; *.wma; *.ogg; *.pcm)|*.wav;*.mp3;*.wma;*.ogg;*.pcm;|Wave Files (*.wav)|*.wav|"
         "All Files (*.*) |*.*||",
         {{"All Formats (*.wav; *.mp3; *.wma; *.ogg; *.pcm)", {"*.wav", "*.mp3", "*.wma", "*.ogg", "*.pcm"}},
          {"Wave Files (*.wav)", {"*.wav"}},
          {"All Files (*.*) ", {"*.*"}}}},
        // Text after the closing bars is not read.
        {"Wave|*.wav||Later|*.x||", {{"Wave", {"*.wav"}}}},
        // Without the closing bars the last whole pair still counts.
        {"Wave|*.wav|MP3|*.mp3", {{"Wave", {"*.wav"}}, {"MP3", {"*.mp3"}}}},
        {"Wave|*.wav|Dangling", {{"Wave", {"*.wav"}}}},
        // Blanks and empty entries in a pattern list are dropped, and an
        // entry with no pattern left is no entry.
        {"Some| *.a ;; *.b ;|None|;; |Last|*.c||", {{"Some", {"*.a", "*.b"}}, {"Last", {"*.c"}}}},
        {"", {}},
        {"||", {}},
        {"|*.wav|Wave|*.wav||", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseFileFilter(c.text), c.filters) << c.text;
}

TEST(FileFilter, QtFiltersKeepTheDescriptionAndMatchEveryNameForStarDotStar)
{
    struct Case {
        FileFilter filter;
        const char* qt;
    };
    const Case cases[] = {
        {{"Wave Files (*.wav)", {"*.wav"}}, "Wave Files (*.wav) (*.wav)"},
        {{"All Formats (*.wav; *.mp3)", {"*.wav", "*.mp3"}}, "All Formats (*.wav; *.mp3) (*.wav *.mp3)"},
        {{"All Files (*.*) ", {"*.*"}}, "All Files (*.*)  (*)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtNameFilter(c.filter), c.qt);
}
