/*
 * Draws boxes on a screen of a known colour and checks which cells changed: frame, inside, shadow
 * and the cells around them. Most tests call drawBox with a left column, a top row, a width and a
 * height, then compare text and background cell by cell. Others check the window and colours it
 * leaves behind, since callers go on writing from that state. The last test covers the two panel
 * openers, which draw a box and then set a window for the caller.
 */
#include <gtest/gtest.h>

#include "support/test_game.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

// A screen cleared to magenta, so every cell a box leaves alone is visible.
Screen magentaScreen() {
    Screen s;
    s.textBackground(colour::magenta);
    s.clrScr();
    return s;
}

TEST(DrawBox, ShadowIsABandAlongTheRightAndBottomShiftedOneCell) {
    Screen s = magentaScreen();
    // Width and height count the frame: 10 + 6 - 1 gives the last column 15, and 5 + 4 - 1 the
    // last row 8.
    drawBox(s, 10, 5, 6, 4, colour::lightGrey, colour::white, frame::single, true);
    // The box covers columns 10-15, rows 5-8.
    for (int y = 5; y <= 8; ++y)
        for (int x = 10; x <= 15; ++x) EXPECT_EQ(s.backgroundAt(x, y), colour::lightGrey) << x << "," << y;
    // Right band: column 16, rows 6-9; bottom band: row 9, columns 11-16.
    for (int y = 6; y <= 9; ++y) EXPECT_EQ(s.backgroundAt(16, y), colour::black) << "row " << y;
    for (int x = 11; x <= 16; ++x) EXPECT_EQ(s.backgroundAt(x, 9), colour::black) << "column " << x;
    // The corners of the band's bounding rectangle stay uncovered.
    EXPECT_EQ(s.backgroundAt(16, 5), colour::magenta);
    EXPECT_EQ(s.backgroundAt(10, 9), colour::magenta);
    // One cell beyond the band on either side is still magenta, so the shadow is exactly one cell
    // thick.
    EXPECT_EQ(s.backgroundAt(17, 6), colour::magenta);
    EXPECT_EQ(s.backgroundAt(11, 10), colour::magenta);
}

TEST(DrawBox, SingleFrameUsesTheOutermostCellsInTheForegroundColour) {
    Screen s = magentaScreen();
    drawBox(s, 10, 5, 6, 4, colour::lightGrey, colour::white, frame::single, false);
    EXPECT_EQ(s.textAt(10, 5, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(s.textAt(10, 6, 6), "\xB3    \xB3");
    EXPECT_EQ(s.textAt(10, 7, 6), "\xB3    \xB3");
    EXPECT_EQ(s.textAt(10, 8, 6), "\xC0\xC4\xC4\xC4\xC4\xD9");
    // The far corner is the cell where a wrong width or height, or a frame drawn in another
    // colour, shows first.
    EXPECT_EQ(s.foregroundAt(15, 8), colour::white);
    EXPECT_EQ(s.backgroundAt(15, 8), colour::lightGrey);
    // No shadow and no scrolling: the cells round the box are untouched.
    EXPECT_EQ(s.backgroundAt(16, 6), colour::magenta);
    EXPECT_EQ(s.backgroundAt(11, 9), colour::magenta);
    EXPECT_EQ(s.textAt(10, 4, 6), "      ");
}

TEST(DrawBox, EveryFrameStyleHasItsEightCharacters) {
    struct Case {
        int style;
        const char* chars;  // top-left, top, top-right, left, right, bottom-left, bottom, bottom-right
    };
    const Case cases[] = {
        {frame::single, "\xDA\xC4\xBF\xB3\xB3\xC0\xC4\xD9"},     {frame::doubleLine, "\xC9\xCD\xBB\xBA\xBA\xC8\xCD\xBC"},
        {frame::doubleTop, "\xD5\xCD\xB8\xB3\xB3\xD4\xCD\xBE"},  {frame::doubleSide, "\xD6\xC4\xB7\xBA\xBA\xD3\xC4\xBD"},
        {frame::lightShade, "\xB0\xB0\xB0\xB0\xB0\xB0\xB0\xB0"}, {frame::mediumShade, "\xB1\xB1\xB1\xB1\xB1\xB1\xB1\xB1"},
        {frame::darkShade, "\xB2\xB2\xB2\xB2\xB2\xB2\xB2\xB2"},
    };
    for (const Case& c : cases) {
        // A 3 by 3 box is the smallest that has all eight frame positions and one cell inside.
        Screen s;
        drawBox(s, 3, 3, 3, 3, colour::black, colour::yellow, c.style, false);
        // Puts the cells together in the order of Case::chars: the first two of the top row, its
        // third, the two sides, the first two of the bottom row and its third. The middle cell is
        // left out here and checked apart below.
        std::string got = s.textAt(3, 3, 3).substr(0, 2) + s.textAt(5, 3, 1) + s.textAt(3, 4, 1) + s.textAt(5, 4, 1) +
                          s.textAt(3, 5, 2) + s.textAt(5, 5, 1);
        EXPECT_EQ(got, c.chars) << "style " << c.style;
        EXPECT_EQ(s.charAt(4, 4), ' ') << "style " << c.style;
    }
}

TEST(DrawBox, WidthTwoHasOnlyCornersAndHeightTwoHasNoSideRows) {
    Screen s = magentaScreen();
    // Columns 5 and 6 are both corners, so there is no room for a horizontal piece; a loop that
    // always drew one would spill into column 7.
    drawBox(s, 5, 5, 2, 4, colour::lightGrey, colour::white, frame::single, false);
    EXPECT_EQ(s.textAt(5, 5, 2), "\xDA\xBF");
    EXPECT_EQ(s.textAt(5, 6, 2), "\xB3\xB3");
    EXPECT_EQ(s.textAt(5, 8, 2), "\xC0\xD9");
    EXPECT_EQ(s.backgroundAt(7, 5), colour::magenta);

    // With two rows the top edge is followed at once by the bottom edge, and row 7 must stay
    // untouched.
    drawBox(s, 20, 5, 5, 2, colour::lightGrey, colour::white, frame::single, false);
    EXPECT_EQ(s.textAt(20, 5, 5), "\xDA\xC4\xC4\xC4\xBF");
    EXPECT_EQ(s.textAt(20, 6, 5), "\xC0\xC4\xC4\xC4\xD9");
    EXPECT_EQ(s.backgroundAt(20, 7), colour::magenta);
}

TEST(DrawBox, ReturnsWithTheFullWindowAndTheBoxColours) {
    Screen s;
    // A window left over from an earlier screen, which the call has to replace.
    s.window(3, 3, 10, 10);
    drawBox(s, 30, 10, 10, 5, colour::cyan, colour::red, frame::single, true);
    EXPECT_EQ(s.windowLeft(), 1);
    EXPECT_EQ(s.windowTop(), 1);
    EXPECT_EQ(s.windowRight(), 80);
    EXPECT_EQ(s.windowBottom(), 25);
    EXPECT_EQ(s.textColorValue(), colour::red);
    EXPECT_EQ(s.backgroundValue(), colour::cyan);
    // So a write that sets no window lands at absolute positions.
    s.gotoXY(2, 2);
    s.write('Q');
    EXPECT_EQ(s.charAt(2, 2), 'Q');
}

TEST(DrawBox, UnframedBoxIsPlainAndFrameStyleZeroWritesNoCharacters) {
    Screen s = magentaScreen();
    // The box fills columns 1-79 and rows 4-22, so its shadow just fits into column 80, from row 5
    // down to row 23. Cell 80,4 lies beside the top row and stays uncovered.
    drawBox(s, 1, 4, 79, 19, colour::lightGrey, colour::black, frame::none, true);
    EXPECT_EQ(s.charAt(1, 4), ' ');
    EXPECT_EQ(s.backgroundAt(79, 22), colour::lightGrey);
    EXPECT_EQ(s.backgroundAt(80, 23), colour::black);
    EXPECT_EQ(s.backgroundAt(80, 4), colour::magenta);
}

TEST(DrawBox, BoxPastTheScreenEdgeIsCutAndNeverClearsAnotherWindow) {
    Screen s = magentaScreen();
    s.window(1, 1, 10, 3);  // a caller's window that must not be cleared
    // The box would reach column 84 and row 27. It is cut at 80 and 25, and its shadow falls
    // wholly off the screen.
    drawBox(s, 75, 20, 10, 8, colour::lightGrey, colour::white, frame::single, true);
    EXPECT_EQ(s.backgroundAt(1, 1), colour::magenta);
    EXPECT_EQ(s.backgroundAt(75, 20), colour::lightGrey);
    EXPECT_EQ(s.backgroundAt(80, 25), colour::lightGrey);
    EXPECT_EQ(s.backgroundAt(74, 20), colour::magenta);
    EXPECT_EQ(s.windowRight(), 80);

    // A width of zero has no cells, so even the box's own starting cell keeps its colour.
    drawBox(s, 5, 5, 0, 3, colour::cyan, colour::white, frame::single, true);
    EXPECT_EQ(s.backgroundAt(5, 5), colour::magenta);
}

TEST(DrawBox, FramedBoxInTheLastColumnsDoesNotScroll) {
    Screen s = magentaScreen();
    // The right edge lies in column 80, where writing a character can wrap the cursor or scroll.
    drawBox(s, 71, 2, 10, 5, colour::lightGrey, colour::white, frame::single, false);
    EXPECT_EQ(s.textAt(71, 2, 10), "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(s.textAt(71, 6, 10), "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9");
    // A scroll by one line would have lifted the box's grey top row into row 1.
    EXPECT_EQ(s.backgroundAt(71, 1), colour::magenta);
}

// The two ways a screen opens a panel to write in it: from the first cell
// inside the frame to the frame's far corner, or from the frame's corner to
// the shadow's far corner.
TEST(OpenPanel, SetsTheWindowWithinOrOverTheFrameOfAWhiteFramedGreyBox) {
    struct Case {
        // A pointer to either opener, so both run through the same checks and differ only in the
        // window expected.
        void (*open)(Screen&, int, int, int, int);
        int left, top, right, bottom;
    };
    // The box covers columns 10-17 and rows 5-10. The first opener's window runs from 11,6 to the
    // frame corner 17,10; the second's runs from 10,5 to the shadow corner 18,11.
    const Case cases[] = {{openPanel, 11, 6, 17, 10}, {openPanelOverFrame, 10, 5, 18, 11}};
    for (const Case& c : cases) {
        Screen s = magentaScreen();
        c.open(s, 10, 5, 8, 6);
        EXPECT_EQ(s.charAt(10, 5), '\xDA');
        EXPECT_EQ(s.foregroundAt(10, 5), colour::white);
        EXPECT_EQ(s.backgroundAt(12, 7), colour::lightGrey);
        EXPECT_EQ(s.backgroundAt(18, 11), colour::black);
        EXPECT_EQ(s.windowLeft(), c.left);
        EXPECT_EQ(s.windowTop(), c.top);
        EXPECT_EQ(s.windowRight(), c.right);
        EXPECT_EQ(s.windowBottom(), c.bottom);
        // This comes after the frame checks because with the second opener the Q overwrites the
        // frame's top-left corner.
        s.gotoXY(1, 1);
        s.write('Q');
        EXPECT_EQ(s.charAt(c.left, c.top), 'Q');
    }
}

}  // namespace
}  // namespace pm
