/*
 * Checks title text drawn into a canvas, the timed title sequence, the recognition of a typed code
 * and the paging of the help screen. Canvas tests read the cells directly, while screen tests run
 * the real screen function on a TestGame whose keys are queued beforehand. A screen that wants a
 * key after the queue is empty throws KeysExhausted, so expecting that exception is how a test
 * stops on a page and then reads what is displayed. A normal return means that the queued keys led
 * out of the screen.
 */
#include <gtest/gtest.h>

#include <string>

#include "screens/presentation/help_pages.h"
#include "screens/presentation/title_screen.h"
#include "support/test_game.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

// Reduces the cells x1 to x2, both included, to a shape: a cell of any nonzero colour becomes '#',
// so colours need their own check.
std::string canvasRow(const TitleCanvas& c, int y, int x1, int x2) {
    std::string s;
    for (int x = x1; x <= x2; ++x) s.push_back(c.cell[x][y] ? '#' : '.');
    return s;
}

TEST(TitleFonts, SmallTextCoversTheColumnsOfItsLetters) {
    TitleCanvas c;
    // Letters advance by their width plus one: five four-wide letters take 25 columns, putting M
    // at 30, and M's extra column puts O at 36. The six trailing blanks must leave no cell set.
    drawSmallText(c, 5, 3, "PITCHMORE      ", 15);
    // P at 5, ..., M five wide at 30, O (the digit 0's glyph) at 36, E ends at 49.
    EXPECT_EQ(canvasRow(c, 3, 5, 8), "###.");
    EXPECT_EQ(canvasRow(c, 3, 30, 34), ".#.#.");
    EXPECT_EQ(canvasRow(c, 7, 46, 49), "####");
    for (int y = 1; y <= titleHeight; ++y)
        for (int x = 50; x <= titleWidth; ++x) EXPECT_EQ(c.cell[x][y], 0) << x << "," << y;
    EXPECT_EQ(c.cell[5][3], 15);
}

TEST(TitleFonts, LargeTextAndItsCoverage) {
    TitleCanvas c;
    // Six letters of six columns with a gap between them span 6 * 7 - 1 = 41 columns, 11 to 51.
    // Rows 10 to 17 hold the glyphs.
    drawLargeText(c, 5, 10, " SOCCER        ", 7);
    // The leading space advances 6: S starts at 11; R ends at column 51.
    EXPECT_EQ(canvasRow(c, 10, 11, 16), ".#####");
    EXPECT_EQ(canvasRow(c, 17, 46, 51), "##..##");
    EXPECT_EQ(canvasRow(c, 18, 11, 51), std::string(41, '.'));  // the ninth row is clear
    EXPECT_EQ(c.cell[52][10], 0);
}

TEST(TitleFonts, TextReachingTheRightEdgeLosesItsRestInsteadOfWrapping) {
    TitleCanvas c;
    drawSmallText(c, 60, 1, "ABCDEFG", 4);
    // A at 60, B at 65; C would need 70 + 5 = 75: skipped, and so is the rest.
    EXPECT_EQ(canvasRow(c, 1, 60, 68), ".##..###.");
    for (int x = 69; x <= titleWidth; ++x) EXPECT_EQ(c.cell[x][1], 0);
    // Cells that ran over the right edge would turn up at the left of the following row, so that
    // part of row 2 must be clear.
    for (int x = 1; x < 60; ++x) EXPECT_EQ(c.cell[x][2], 0);
}

TEST(TitleScreen, DissolveEndsWithTheCanvasAndTakesAboutASecond) {
    test::TestGame tg;
    Game g = tg.game();
    // With this window, canvas cell (1, 1) lies at screen (3, 4), so a canvas position moves by
    // two columns and three rows.
    tg.screen.window(3, 4, 78, 23);
    TitleCanvas c;
    drawSmallText(c, 5, 3, "V1.0", 2);
    dissolveTo(g, c);
    EXPECT_EQ(tg.screen.foregroundAt(7, 6), 2);   // canvas (5, 3)
    EXPECT_EQ(tg.screen.charAt(7, 6), '\xFE');
    EXPECT_EQ(tg.screen.foregroundAt(9, 6), 0);
    // The clock is read without a starting value, so the bounds count from the new TestGame's
    // zero.
    EXPECT_GE(tg.clock.now(), 900);
    EXPECT_LE(tg.clock.now(), 1100);
}

TEST(TitleScreen, AKeyEndsItOnlyAfterAllThreePicturesAndAllKeysAreDiscarded) {
    test::TestGame tg;
    Game g = tg.game();
    // The keys are waiting before the first picture starts, yet the clock below must still show
    // the full length of all three.
    tg.keys.type("abc");
    showTitle(g);
    EXPECT_EQ(tg.keys.remaining(), 0u);
    // Three pictures, each about a second of dissolve and 1.5 s standing.
    EXPECT_GE(tg.clock.now(), 3 * 2400);
    EXPECT_LE(tg.clock.now(), 3 * 2600);
    EXPECT_NE(test::trimmedRow(tg.screen, 1).find("`Pitchmore - Soccer'  v1.0    by the Pitchmore team"),
              std::string::npos);
    EXPECT_EQ(tg.screen.charAt(18, 1), '`');
    EXPECT_EQ(tg.screen.foregroundAt(18, 1), colour::red);
    // Column 47 is the last blank before "by", so the red part has to end exactly there.
    EXPECT_EQ(tg.screen.foregroundAt(47, 1), colour::red);
    EXPECT_EQ(tg.screen.foregroundAt(48, 1), colour::yellow);
    // The black picture area in its frame, the picture's cells drawn from column 3, row 4.
    EXPECT_EQ(tg.screen.charAt(2, 3), '\xDA');
    EXPECT_EQ(tg.screen.backgroundAt(40, 12), colour::black);
}

TEST(SponsorCode, RecognisedOnlyAsTheFifteenKeysOfARound) {
    struct Case {
        const char* typed;
        bool matches;
    };
    // Fifteen keys make a round. One key in front shifts the code across two rounds and spoils it,
    // while fifteen in front fill a round and leave the next one whole. Mixed case does not match.
    for (Case c : {Case{"quillbarnacrest", true}, Case{"QUILLBARNACREST", true}, Case{"xquillbarnacrest", false},
                   Case{"QUILLbarnacrest", false},
                   Case{"abcdefghijklmnoquillbarnacrest", true}}) {
        SponsorCodeRing ring;
        bool hit = false;
        // Each key overwrites the result, so only the answer to the last key counts.
        for (const char* p = c.typed; *p; ++p) hit = ring.store(*p);
        EXPECT_EQ(hit, c.matches) << c.typed;
    }
}

// g is made from tg, so tg must stay declared first: members are initialised in declaration order.
struct HelpFixture : ::testing::Test {
    test::TestGame tg;
    Game g = tg.game();
    bool bonus = false;
};

TEST_F(HelpFixture, TheCodeShowsTwoMessagesAndSetsTheSponsor) {
    // The two keys after the code are there for the two messages; Esc then leaves the help.
    tg.keys.type("quillbarnacrest").type("12").esc();
    showHelp(g, bonus);
    EXPECT_TRUE(bonus);
    EXPECT_EQ(tg.speaker.tones.size(), 10u);  // the tune and two beeps
}

TEST_F(HelpFixture, EnteringTheCodeAgainDoesNothing) {
    bonus = true;
    // No keys are queued for messages here: a message waiting for one would take the Esc, and
    // showHelp would throw instead of returning.
    tg.keys.type("quillbarnacrest").esc();
    showHelp(g, bonus);
    EXPECT_TRUE(tg.speaker.tones.empty());
}

TEST_F(HelpFixture, PagesTurnWithinOneToFiveAndATurnForgetsTheTypedKeys) {
    // Left on page 1 stays there, and six turns right from it stop at 5; wrapping at the end would
    // give page 2.
    tg.keys.left().type("quill").right(6);
    EXPECT_THROW(showHelp(g, bonus), test::KeysExhausted);
    // substr counts from 0 and screen columns from 1, so index 64 is column 65.
    EXPECT_EQ(test::trimmedRow(tg.screen, 3).substr(64, 11), "Page 5 of 5");
    EXPECT_EQ(tg.screen.textAt(5, 4, 17), "- team statistics");
    // Five keys typed before the turn: the code typed now lands at position 6.
    test::TestGame t2;
    Game g2 = t2.game();
    // The round closes after ten letters of the code and the last five begin another, so neither
    // matches. If a turn also restarted the count, the code would be recognised.
    t2.keys.type("quill").right().type("quillbarnacrest").esc();
    showHelp(g2, bonus);
    EXPECT_FALSE(bonus);
}

TEST(HelpPages, EveryPageWritesOneLinePerRowAndNeverReachesTheFrame) {
    struct Case {
        int page;
        const char* first;
        int headingColour;
        const char* last;
        int lastRow;  // screen row of the page's last line
    };
    const Case cases[] = {
        {1, "`PITCHMORE - SOCCER'  by", colour::red, "Can you take the challenge ?", 19},
        {2, "Introduction :", colour::red, "every match.", 19},
        {3, "Money matters.", colour::black, "Good Luck...", 21},
        {4, "Features:", colour::black, "- transfer market", 22},
        {5, "- team statistics", colour::black, "- the chairmans views", 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << c.page);
        test::TestGame tg;
        Game g = tg.game();
        bool bonus = false;
        tg.keys.right(c.page - 1);
        EXPECT_THROW(showHelp(g, bonus), test::KeysExhausted);
        const std::string first(c.first), last(c.last);
        EXPECT_EQ(tg.screen.textAt(5, 4, static_cast<int>(first.size())), first);
        EXPECT_EQ(tg.screen.foregroundAt(5, 4), c.headingColour);
        EXPECT_EQ(tg.screen.textAt(5, c.lastRow, static_cast<int>(last.size())), last);
        // Columns 5 to 76 are the 72 text columns, and row 22 is the last text row.
        for (int y = c.lastRow + 1; y <= 22; ++y) EXPECT_EQ(tg.screen.textAt(5, y, 72), std::string(72, ' ')) << y;
        // A line reaching the window's last column would have wrapped.
        for (int y = 4; y <= 22; ++y) EXPECT_EQ(tg.screen.charAt(76, y), ' ') << y;
        if (c.page == 1) {
            // The red of the heading must not carry over into the body text.
            EXPECT_EQ(tg.screen.foregroundAt(5, 6), colour::black);
        }
    }
}

TEST_F(HelpFixture, TheLongestPageKeepsItsFirstLine) {
    // Page 4 fills rows 4 to 22 completely, so scrolling by even one row would lose its heading.
    tg.keys.right(3);
    EXPECT_THROW(showHelp(g, bonus), test::KeysExhausted);
    EXPECT_EQ(tg.screen.textAt(5, 4, 9), "Features:");
    EXPECT_EQ(tg.screen.textAt(5, 22, 17), "- transfer market");
    EXPECT_EQ(test::trimmedRow(tg.screen, 1), "  Esc - Main Menu   \xB3   \x1A\x1B - Page Forward/Backward");
    for (auto [x, c] : {std::pair{3, colour::red}, {6, colour::black}, {25, colour::red}, {26, colour::red},
                        {27, colour::black}})
        EXPECT_EQ(tg.screen.foregroundAt(x, 1), c) << x;
    EXPECT_EQ(tg.screen.textAt(65, 3, 11), "Page 4 of 5");
    EXPECT_EQ(tg.screen.foregroundAt(65, 3), colour::darkGrey);
}

}  // namespace
}  // namespace pm
