/*
 * Checks the text screen through its public calls: writing, wrapping and scrolling in a window,
 * clearing, colours, and the record of changed cells. Columns and rows start at 1. The cursor is
 * given and reported relative to the window, while textAt, charAt and the colour queries take
 * positions on the whole screen. Two tests compare the bulk writes with the same text written one
 * character at a time, which serves as the reference.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include "support/test_game.h"

namespace pm {
namespace {

using test::trimmedRow;

TEST(Screen, WritesWrapAtTheWindowsRightEdge) {
    Screen s;
    // The window is 5 columns wide, so 7 characters fill its first row and put 2 on the next,
    // leaving the cursor at column 3 of row 2.
    s.window(10, 5, 14, 8);
    s.write("abcdefg");
    EXPECT_EQ(s.textAt(10, 5, 5), "abcde");
    EXPECT_EQ(s.textAt(10, 6, 3), "fg ");
    EXPECT_EQ(s.whereX(), 3);
    EXPECT_EQ(s.whereY(), 2);
}

TEST(Screen, WritingTheLastCellOfTheWindowScrollsIt) {
    Screen s;
    s.window(1, 1, 3, 2);
    s.write("abc");
    s.write("def");  // the last cell: the window scrolls at once
    EXPECT_EQ(s.textAt(1, 1, 3), "def");
    EXPECT_EQ(s.textAt(1, 2, 3), "   ");
    // After the scroll the cursor stands at the start of the emptied last row, ready for more
    // text.
    EXPECT_EQ(s.whereY(), 2);
    EXPECT_EQ(s.whereX(), 1);
    EXPECT_EQ(s.charAt(4, 1), ' ');  // outside the window nothing moves
}

TEST(Screen, LineBreakOnTheLastRowScrollsWithTheCurrentBackground) {
    Screen s;
    s.window(2, 2, 5, 3);
    s.write("ab");
    s.writeLn();
    s.write("cd");
    // Set before the line break, because the row that scrolls in takes the background in force at
    // that moment.
    s.textBackground(4);
    s.writeLn();
    EXPECT_EQ(s.textAt(2, 2, 2), "cd");
    EXPECT_EQ(s.textAt(2, 3, 2), "  ");
    EXPECT_EQ(s.backgroundAt(3, 3), 4);
}

TEST(Screen, TextWrittenAtOnceLandsWhereItsCharactersWrittenOneByOneLand) {
    struct Case {
        int x1, y1, x2, y2;  // the window
        int x, y;            // the cursor in it
        std::string text;
    };
    const Case cases[] = {
        {1, 1, 80, 25, 1, 1, "plain text"},
        {10, 5, 14, 8, 2, 1, "wraps past the edge twice"},
        {10, 5, 14, 8, 5, 4, "x"},                   // the last cell: scrolls
        {3, 3, 20, 6, 4, 2, "one\r\ntwo\nthree\rX"},  // line breaks inside
        {3, 3, 20, 4, 1, 2, "\n\n\nafter scrolling\r\n"},
        {1, 1, 80, 25, 70, 25, std::string(30, '=')},  // past the screen's last cell
        {5, 5, 5, 7, 1, 1, "abcdef"},                  // a window one column wide
    };
    for (const Case& c : cases) {
        Screen once, oneByOne;
        for (Screen* s : {&once, &oneByOne}) {
            // 80 x 25 dots fill the screen, and the last one scrolls it by a row. On this pattern
            // a cell that was moved or cleared by mistake stands out, inside the window or outside
            // it.
            s->write(std::string(2000, '.'));
            // The window comes before gotoXY, since the cursor position is counted from the
            // window's corner.
            s->window(c.x1, c.y1, c.x2, c.y2);
            s->gotoXY(c.x, c.y);
            s->textColor(14);
            s->textBackground(1);
        }
        once.write(c.text);
        for (char ch : c.text) oneByOne.write(ch);
        // The whole screen is compared, not just the window, so that a bulk write which spills
        // over the window's edge is caught.
        for (int y = 1; y <= Screen::height; ++y)
            for (int x = 1; x <= Screen::width; ++x)
                ASSERT_EQ(once.cell(x, y), oneByOne.cell(x, y)) << c.text << " at " << x << "," << y;
        EXPECT_EQ(once.cursorColumn(), oneByOne.cursorColumn()) << c.text;
        EXPECT_EQ(once.cursorRow(), oneByOne.cursorRow()) << c.text;
    }
}

TEST(Screen, ACharacterWrittenRepeatedlyLandsAsWrittenOneByOne) {
    struct Case {
        int x1, y1, x2, y2, x, y;
        char c;
        int count;
    };
    // Twelve characters from column 3 of a 5-column window take 3, 5 and 4 cells, so they wrap
    // twice. Nine from the start of the last row fill it, scroll, and go on with 4 more. Counts of
    // 0 and below must write nothing, as the reference loop does.
    const Case cases[] = {
        {1, 1, 80, 25, 5, 5, '=', 20},  {10, 5, 14, 8, 3, 1, '#', 12},  // wraps twice
        {10, 5, 14, 8, 1, 4, '#', 9},   {1, 1, 80, 25, 1, 1, '.', 2001},  // scrolls
        {3, 3, 20, 6, 4, 2, '\n', 5},  {3, 3, 20, 6, 4, 2, '\r', 2},     // line breaks
        {1, 1, 80, 25, 5, 5, 'x', 0},   {1, 1, 80, 25, 5, 5, 'x', -3},     // nothing
    };
    for (const Case& c : cases) {
        Screen once, oneByOne;
        for (Screen* s : {&once, &oneByOne}) {
            // One character short of the full screen, so that it does not scroll before the window
            // is set.
            s->write(std::string(1999, ':'));
            s->window(c.x1, c.y1, c.x2, c.y2);
            s->gotoXY(c.x, c.y);
            s->textColor(3);
        }
        once.writeRepeated(c.c, c.count);
        for (int i = 0; i < c.count; ++i) oneByOne.write(c.c);
        for (int y = 1; y <= Screen::height; ++y)
            for (int x = 1; x <= Screen::width; ++x)
                ASSERT_EQ(once.cell(x, y), oneByOne.cell(x, y)) << c.count << " x '" << c.c << "' at " << x << "," << y;
        EXPECT_EQ(once.cursorColumn(), oneByOne.cursorColumn());
        EXPECT_EQ(once.cursorRow(), oneByOne.cursorRow());
    }
}

TEST(Screen, WindowOutsideTheScreenIsIgnored) {
    Screen s;
    s.window(5, 5, 10, 10);
    // The right edge lies one column past the screen. The call is dropped whole rather than cut to
    // fit, so the window before it stays.
    s.window(70, 20, 81, 25);
    EXPECT_EQ(s.windowLeft(), 5);
    s.window(0, 1, 10, 10);
    // A left edge beyond the right one is refused too, as is column 0 above.
    s.window(10, 10, 9, 12);
    EXPECT_EQ(s.windowRight(), 10);
    s.window(1, 1, 80, 25);
    EXPECT_EQ(s.windowRight(), 80);
}

TEST(Screen, GotoOutsideTheWindowIsIgnored) {
    Screen s;
    s.window(10, 10, 20, 12);
    s.gotoXY(3, 2);
    // The window has 11 columns and 3 rows, so column 12 and row 4 are the first positions outside
    // it.
    s.gotoXY(12, 1);
    s.gotoXY(1, 4);
    EXPECT_EQ(s.whereX(), 3);
    EXPECT_EQ(s.whereY(), 2);
}

TEST(Screen, ClearToEndOfRowStopsAtTheWindowEdge) {
    Screen s;
    s.write(std::string(80, 'x'));
    s.window(10, 1, 20, 5);
    s.textBackground(2);
    // Column 5 of the window is column 14 of the screen, so columns 14 to 20 are cleared: 13 x
    // before the gap, 7 blanks, and the rest of the row untouched.
    s.gotoXY(5, 1);
    s.clrEol();
    EXPECT_EQ(s.textAt(1, 1, 30), "xxxxxxxxxxxxx       xxxxxxxxxx");
    EXPECT_EQ(s.backgroundAt(20, 1), 2);
    EXPECT_EQ(s.backgroundAt(21, 1), 0);
    EXPECT_EQ(s.whereX(), 5);
}

TEST(Screen, ClearScreenFillsOnlyTheWindowAndHomes) {
    Screen s;
    s.textBackground(1);
    s.clrScr();
    s.window(3, 3, 4, 4);
    s.textBackground(5);
    // Moves the cursor off the first column, so that its return there can be seen.
    s.write('q');
    s.clrScr();
    EXPECT_EQ(s.backgroundAt(3, 3), 5);
    EXPECT_EQ(s.backgroundAt(5, 3), 1);
    EXPECT_EQ(s.whereX(), 1);
}

TEST(Screen, ColoursAndNumbers) {
    Screen s;
    s.textColor(14);
    // Only the low three bits count, so 9 becomes 1.
    s.textBackground(9);  // backgrounds are 0-7
    s.writeInt(-1234);
    s.writeInt(0);
    EXPECT_EQ(s.textAt(1, 1, 6), "-12340");
    EXPECT_EQ(s.foregroundAt(1, 1), 14);
    EXPECT_EQ(s.backgroundAt(1, 1), 1);
}

TEST(Screen, TracksChangedCellsUntilCleared) {
    Screen s;
    // Makes the present content the one that later writes are measured against.
    s.clearChanges();
    EXPECT_FALSE(s.anyChanged());
    s.write(' ');  // same content: no change
    EXPECT_FALSE(s.anyChanged());
    s.gotoXY(5, 2);
    s.write('z');
    EXPECT_TRUE(s.changed(5, 2));
    EXPECT_FALSE(s.changed(6, 2));
    EXPECT_TRUE(s.rowChanged(2));
    EXPECT_FALSE(s.rowChanged(3));
    s.clearChanges();
    EXPECT_FALSE(s.changed(5, 2));
    EXPECT_FALSE(s.rowChanged(2));
}

TEST(Screen, ACellWrittenAndWrittenBackIsNotChanged) {
    Screen s;
    s.clearChanges();
    s.gotoXY(10, 4);
    s.write("ab");
    s.gotoXY(10, 4);
    // Restores only the first of the two cells; the b beside it still differs from the content at
    // the last clearChanges. What counts is that difference, not whether a cell was written.
    s.write(" ");  // back to what it held
    EXPECT_FALSE(s.changed(10, 4));
    EXPECT_TRUE(s.changed(11, 4));
    s.gotoXY(11, 4);
    s.write(" ");
    EXPECT_FALSE(s.anyChanged());
    EXPECT_FALSE(s.rowChanged(4));
    s.markAllChanged();  // the terminal lost what it showed
    EXPECT_TRUE(s.changed(1, 1));
    EXPECT_TRUE(s.rowChanged(25));
    EXPECT_TRUE(s.anyChanged());
}

}  // namespace
}  // namespace pm
