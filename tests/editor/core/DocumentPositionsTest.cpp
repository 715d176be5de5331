/*
 * Checks how the stored positions of a document follow a change of its data. AdjustMarkers shifts
 * or drops the two markers when a range is removed or inserted, and ClampToData pulls positions
 * back into data that is shorter than they assume. Byte positions have a peak companion that must
 * move with them, so the tests check both sides.
 */
#include <gtest/gtest.h>

#include "DocumentPositions.h"

namespace {

constexpr uint32_t NONE = MARKER_NOT_SET;

// Peak companions are the byte positions divided by 10 throughout.
DocumentPositions WithMarkers(uint32_t begin, uint32_t end)
{
    DocumentPositions positions;
    positions.beginMarker = begin;
    positions.endMarker = end;
    // An unset marker has an unset companion; dividing the special value by 10 would make it look
    // like a real position.
    positions.peakBeginMarker = begin == NONE ? NONE : begin / 10;
    positions.peakEndMarker = end == NONE ? NONE : end / 10;
    return positions;
}

} // namespace

TEST(DocumentPositions, MarkersAfterRemovalAndInsertion)
{
    struct Case {
        const char* what;
        // In the table below 1 is a removal and 2 an insertion, of the range from first to last.
        int kind;
        uint32_t first, last;
        uint32_t begin, end;
        uint32_t newBegin, newEnd;
    };
    // A removal of 100 to 200 moves later markers back by 100, so 250 becomes 150. A marker at 200
    // counts as inside and is dropped, but a begin marker at 100 stays. An insertion of 1000 bytes
    // at 100 leaves a begin marker at 100 in place and moves the end from 300 to 1300, so the
    // marked stretch grows.
    const Case cases[] = {
        {"no markers", 1, 100, 200, NONE, NONE, NONE, NONE},
        {"only end, before", 1, 100, 200, NONE, 50, NONE, 50},
        {"only end, inside", 1, 100, 200, NONE, 150, NONE, NONE},
        {"only end, after", 1, 100, 200, NONE, 300, NONE, 200},
        {"begin after, end after", 1, 100, 200, 250, 300, 150, 200},
        {"begin after, no end", 1, 100, 200, 250, NONE, 150, NONE},
        {"begin before, end after", 1, 100, 200, 50, 300, 50, 200},
        {"begin before, end inside", 1, 100, 200, 50, 150, 50, NONE},
        {"begin before, end before", 1, 100, 200, 20, 50, 20, 50},
        {"both inside", 1, 100, 200, 120, 200, NONE, NONE},
        {"begin inside, no end", 1, 100, 200, 150, NONE, NONE, NONE},
        {"begin at the range's start, end one range on", 1, 100, 200, 100, 300, 100, 200},
        {"begin inside, end after: begin takes end's place", 1, 100, 200, 150, 400, 300, NONE},
        {"insertion before both", 2, 10, 1010, 100, 300, 1100, 1300},
        {"insertion at the begin marker", 2, 100, 1100, 100, 300, 100, 1300},
        {"insertion after both", 2, 400, 1400, 100, 300, 100, 300},
        {"insertion with no markers", 2, 0, 1000, NONE, NONE, NONE, NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DocumentPositions positions = WithMarkers(c.begin, c.end);
        // The table's positions are multiples of 10, so the peak values shift by exact tenths and
        // can be compared without rounding.
        positions.AdjustMarkers(c.kind, c.first, c.last, c.first / 10, c.last / 10);
        const DocumentPositions expected = WithMarkers(c.newBegin, c.newEnd);
        EXPECT_EQ(positions.beginMarker, expected.beginMarker);
        EXPECT_EQ(positions.endMarker, expected.endMarker);
        EXPECT_EQ(positions.peakBeginMarker, expected.peakBeginMarker);
        EXPECT_EQ(positions.peakEndMarker, expected.peakEndMarker);
    }
}

TEST(DocumentPositions, ClampToDataKeepsEveryPositionInsideAndOnAFrame)
{
    DocumentPositions positions;
    positions.selectionStart = 13;
    positions.selectionEnd = 999;
    positions.viewStart = 2;
    positions.viewEnd = 5000;
    positions.beginMarker = 402;
    // Must come through as unset; clamping it like a position would create a marker at the end of
    // the data.
    positions.endMarker = NONE;
    positions.peakSelectionStart = 3;
    positions.peakSelectionEnd = 99;
    positions.peakViewStart = 1;
    positions.peakViewEnd = 500;
    positions.peakBeginMarker = 41;
    // 400 bytes of data and 12 of peaks, both kept to multiples of 4: a selection start of 13 goes
    // down to 12, a peak start of 3 to 0, and 999 is cut to 400.
    positions.ClampToData(400, 12, 4, 4);
    EXPECT_EQ(positions.selectionStart, 12u);
    EXPECT_EQ(positions.selectionEnd, 400u);
    // The test never sets the lengths; they are worked out from the clamped ends, here 400 - 12.
    EXPECT_EQ(positions.selectionLength, 388u);
    EXPECT_EQ(positions.viewStart, 0u);
    EXPECT_EQ(positions.viewEnd, 400u);
    EXPECT_EQ(positions.viewLength, 400u);
    EXPECT_EQ(positions.beginMarker, 400u);
    EXPECT_EQ(positions.endMarker, NONE);
    EXPECT_EQ(positions.peakSelectionStart, 0u);
    EXPECT_EQ(positions.peakSelectionEnd, 12u);
    EXPECT_EQ(positions.peakViewStart, 0u);
    EXPECT_EQ(positions.peakViewEnd, 12u);
    EXPECT_EQ(positions.peakBeginMarker, 12u);
    EXPECT_EQ(positions.peakEndMarker, 0u); // companion of an unset marker: untouched
}
