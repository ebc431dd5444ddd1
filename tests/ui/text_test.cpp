/*
 * Covers the small text helpers of the toolkit: writing at a place, aligning numbers, measuring
 * them, dividing a panel and filling a name field. Each test writes to a fresh Screen and reads
 * absolute cells back, while the helpers count places from the current window. Several checks read
 * one cell more than the text needs, so that an extra character written behind it is caught.
 */
#include <gtest/gtest.h>

#include <climits>

#include "ui/toolkit.h"

namespace pm {
namespace {

// Places are counted in the current window; the background stays as it was
// set and the cursor ends after the text.
TEST(WriteAt, WritesInTheWindowInItsColourOnTheBackgroundSet) {
    Screen s;
    s.window(11, 6, 40, 10);
    s.textBackground(colour::cyan);
    // The window starts at 11,6, so place 3,2 is screen cell 13,7, and place 4,5 further down is
    // 14,10.
    writeAt(s, 3, 2, colour::red, "Notes");
    EXPECT_EQ(s.textAt(13, 7, 5), "Notes");
    EXPECT_EQ(s.foregroundAt(13, 7), colour::red);
    EXPECT_EQ(s.backgroundAt(17, 7), colour::cyan);
    writeAt(s, 1, 1, colour::yellow, '*');
    writeRepeatedAt(s, 4, 5, colour::darkGrey, '\xFE', 3);
    EXPECT_EQ(s.charAt(11, 6), '*');
    EXPECT_EQ(s.foregroundAt(11, 6), colour::yellow);
    EXPECT_EQ(s.textAt(14, 10, 3), "\xFE\xFE\xFE");
    EXPECT_EQ(s.textAt(17, 10, 1), " ");
    // The cursor is reported in window terms: column 4 plus three characters gives 7.
    EXPECT_EQ(s.whereX(), 7);
    EXPECT_EQ(s.whereY(), 5);
}

TEST(WriteRightAligned, PadsToTheWidthAndWidensForLongerNumbers) {
    struct Case {
        long value;
        int width;
        const char* text;
    };
    // The width is a minimum and the sign counts towards it: -5 in three columns gets one blank,
    // while 123 in two is written whole and takes three.
    const Case cases[] = {
        {7, 2, " 7"},   {14, 2, "14"},     {123, 2, "123"}, {-5, 2, "-5"},     {-5, 3, " -5"},
        {0, 1, "0"},    {42, 5, "   42"},  {-100, 3, "-100"}, {999, 0, "999"},
    };
    for (const Case& c : cases) {
        Screen s;
        s.gotoXY(10, 4);
        writeRightAligned(s, c.value, c.width);
        const std::string want = c.text;
        EXPECT_EQ(s.textAt(10, 4, static_cast<int>(want.size()) + 1), want + " ") << c.value << " in " << c.width;
    }
}

TEST(DecimalWidth, CountsTheDigitsAndTheSign) {
    EXPECT_EQ(decimalWidth(0), 1);
    EXPECT_EQ(decimalWidth(9), 1);
    EXPECT_EQ(decimalWidth(10), 2);
    EXPECT_EQ(decimalWidth(-1), 2);
    EXPECT_EQ(decimalWidth(-10), 3);
    EXPECT_EQ(decimalWidth(2147483647L), 10);
    EXPECT_EQ(decimalWidth(-2147483648L), 11);
    // These two expect a long of 64 bits. LONG_MIN has no positive counterpart in that type, so a
    // width found by simply negating the number would fail here.
    EXPECT_EQ(decimalWidth(LONG_MAX), 19);
    EXPECT_EQ(decimalWidth(LONG_MIN), 20);
}

TEST(DrawPanelDivider, CrossesTheFrameInWhite) {
    Screen s;
    drawPanel(s, 5, 4, 10, 6);
    s.window(5, 4, 16, 10);
    // Row 3 of a window starting at row 4 is screen row 6. The length of 10 is the full panel
    // width, so the end pieces replace the frame's sides in columns 5 and 14.
    drawPanelDivider(s, 1, 3, 10);
    EXPECT_EQ(s.textAt(5, 6, 10), "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4");
    EXPECT_EQ(s.foregroundAt(9, 6), colour::white);
    EXPECT_EQ(s.backgroundAt(9, 6), colour::lightGrey);
    // The panel's shadow, a cell right and down.
    EXPECT_EQ(s.backgroundAt(15, 10), colour::black);
}

// A shorter name blanks the rest of the field a longer one left; the cursor's
// cell is reversed.
TEST(WriteNameCell, FillsTheFieldOfFifteenAndReversesUnderTheCursor) {
    Screen s;
    // This name fills all fifteen columns, 3 to 17, so any cell the shorter name fails to blank
    // still shows a letter.
    writeNameCell(s, 3, 2, "Wolverhampton W", true);
    writeNameCell(s, 3, 2, "Bury", false);
    EXPECT_EQ(s.textAt(3, 2, 16), "Bury            ");
    EXPECT_EQ(s.foregroundAt(17, 2), colour::black);
    EXPECT_EQ(s.backgroundAt(17, 2), colour::lightGrey);
    writeNameCell(s, 3, 2, "Bury", true);
    EXPECT_EQ(s.foregroundAt(3, 2), colour::lightGrey);
    EXPECT_EQ(s.backgroundAt(17, 2), colour::black);
}

}  // namespace
}  // namespace pm
