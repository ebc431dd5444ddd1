/*
 * Pins down three groups of output: the shaded backdrop, the money writer and the speaker tunes.
 * Each test builds its own Screen or TestGame, calls the routine and reads cells, colours, cursor
 * or recorded tones back. The backdrop is compared with a second statement of its rule in
 * expectedBackdrop, and a few literal cells guard that rule in turn. Window and colours are often
 * set beforehand, because the routines differ in whether they reset that state or respect it.
 */
#include <gtest/gtest.h>

#include "support/test_game.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

// Takes a pattern row, not a screen row: row r lies on screen row r + 1. The order of the tests
// matters, as the darkest edge must win first: column 3 in row 23 is 0xB2, while column 3 in row 4
// is 0xB1.
uint8_t expectedBackdrop(int c, int r) {
    if (c <= 2 || c >= 79 || r == 1 || r == 23) return 0xB2;
    if (c <= 4 || c >= 77 || r == 2 || r == 22) return 0xB1;
    return 0xB0;
}

TEST(DrawBackdrop, ShadesFromDarkEdgesToALightMiddleBetweenGreyBars) {
    Screen s;
    // A small window and red cells come first, so a backdrop drawn only inside the current window,
    // or leaving cells as they were, fails.
    s.window(20, 10, 30, 12);
    s.textBackground(colour::red);
    s.clrScr();
    drawBackdrop(s);
    for (int x = 1; x <= 80; ++x) {
        EXPECT_EQ(s.charAt(x, 1), ' ');
        EXPECT_EQ(s.backgroundAt(x, 1), colour::lightGrey);
        EXPECT_EQ(s.charAt(x, 25), ' ');
        EXPECT_EQ(s.backgroundAt(x, 25), colour::lightGrey);
    }
    for (int r = 1; r <= 23; ++r)
        for (int c = 1; c <= 80; ++c) {
            ASSERT_EQ(static_cast<uint8_t>(s.charAt(c, r + 1)), expectedBackdrop(c, r)) << c << "," << r + 1;
            ASSERT_EQ(s.foregroundAt(c, r + 1), colour::lightBlue);
            ASSERT_EQ(s.backgroundAt(c, r + 1), colour::blue);
        }
    // A few cells spelled out, against a slip in the rule above.
    EXPECT_EQ(static_cast<uint8_t>(s.charAt(3, 5)), 0xB1);
    EXPECT_EQ(static_cast<uint8_t>(s.charAt(5, 5)), 0xB0);
    EXPECT_EQ(static_cast<uint8_t>(s.charAt(40, 3)), 0xB1);
    EXPECT_EQ(static_cast<uint8_t>(s.charAt(40, 24)), 0xB2);
}

TEST(DrawBackdrop, EndsWithBlackOnLightGreyInTheFullWindow) {
    Screen s;
    s.window(5, 5, 9, 9);
    drawBackdrop(s);
    EXPECT_EQ(s.textColorValue(), colour::black);
    EXPECT_EQ(s.backgroundValue(), colour::lightGrey);
    EXPECT_EQ(s.windowRight(), 80);
    EXPECT_EQ(s.windowBottom(), 25);
}

TEST(WriteMoney, RightAlignsInNineColumns) {
    struct Case {
        int32_t amount;
        const char* text;
    };
    // A number that is not negative keeps a blank in front even when it outgrows the field:
    // 123456789 takes ten columns. A minus sign takes that blank's place, so -12345678 fits in
    // exactly nine.
    const Case cases[] = {
        {0, "        0"},
        {-5, "       -5"},
        {500000, "   500000"},
        {12345678, " 12345678"},
        {123456789, " 123456789"},
        {2147483647, " 2147483647"},
        {-1234567, " -1234567"},
        {-12345678, "-12345678"},
        {-123456789, "-123456789"},
        {-2147483647 - 1, "-2147483648"},
    };
    for (const Case& c : cases) {
        Screen s;
        s.gotoXY(5, 3);
        // The brackets mark both ends of the field, so a blank too many or too few shifts one of
        // them.
        s.write('[');
        writeMoney(s, c.amount);
        s.write(']');
        std::string want = std::string("[") + c.text + "]";
        EXPECT_EQ(s.textAt(5, 3, static_cast<int>(want.size())), want) << c.amount;
    }
}

TEST(WriteMoney, UsesTheCurrentColours) {
    Screen s;
    s.textColor(colour::red);
    s.textBackground(colour::lightGrey);
    writeMoney(s, 42);
    // 42 ends in column 9, and column 1 is padding, which must carry the background too.
    EXPECT_EQ(s.foregroundAt(9, 1), colour::red);
    EXPECT_EQ(s.backgroundAt(1, 1), colour::lightGrey);
}

TEST(WriteMoney, AtAPlaceOfTheWindowInAColourOfItsOwn) {
    Screen s;
    s.window(11, 6, 40, 9);
    // Column 3, row 2 of a window starting at 11,6 is screen cell 13,7; nine columns on, the
    // cursor stands at window column 12.
    writeMoneyAt(s, 3, 2, colour::blue, -1250);
    EXPECT_EQ(s.textAt(13, 7, 9), "    -1250");
    EXPECT_EQ(s.foregroundAt(21, 7), colour::blue);
    EXPECT_EQ(s.whereX(), 12);
}

TEST(Sounds, TuneIsEightNotesAndBeepOneTone) {
    test::TestGame t;
    Game g = t.game();
    playTune(g);
    EXPECT_EQ(t.speaker.tones, (std::vector<int>{110, 110, 130, 120, 120, 140, 170, 180}));
    EXPECT_EQ(t.speaker.offs, 8);
    // The eight notes take 1680 on the test clock in all, and the beep below adds 150.
    EXPECT_EQ(t.clock.now(), 8 * 210);
    beep(g);
    EXPECT_EQ(t.speaker.tones.back(), 200);
    EXPECT_EQ(t.speaker.offs, 9);
    EXPECT_EQ(t.clock.now(), 8 * 210 + 150);
}

}  // namespace
}  // namespace pm
