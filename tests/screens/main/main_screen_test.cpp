/*
 * Draws the main screen onto a test screen and reads cells back to check text, colours and frames.
 * The fixture fills a game state with numbered clubs and one home match; a test changes what it
 * needs there, calls draw() and compares the result at absolute columns and rows counted from 1. A
 * change to the state shows only after the next draw(), so it has to come before it. Tests that
 * loop draw repeatedly on the same screen and often read past the end of a short text, which
 * catches letters left over from the case before.
 */
#include "screens/main/main_screen.h"

#include <gtest/gtest.h>

#include "support/test_game.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

// The filled and the empty part of a scale use this same square and differ only in colour.
constexpr char bar = '\xFE';

// Counts the yellow squares of a scale of 20 starting at absolute column x.
int yellowBars(const Screen& s, int x, int y) {
    // Both the character and the colour must match, as a grey square belongs to the empty part of
    // the scale. The count says nothing about where the yellow squares stand, so the left end is
    // checked separately by single cells.
    int n = 0;
    for (int i = 0; i < 20; ++i)
        if (s.charAt(x + i, y) == bar && s.foregroundAt(x + i, y) == colour::yellow) ++n;
    return n;
}

// The test framework builds a new fixture for each test, so changes to the state never reach
// another test.
struct MainScreenFixture : ::testing::Test {
    MainScreenFixture() {
        GameState& st = *t.state;
        initMenuItems(st);
        for (int d = 0; d < divisionCount; ++d)
            for (int k = 1; k <= clubsPerDivision; ++k) {
                // Slots are filled from 1, and the name carries both indices, so a club taken from
                // the wrong division or slot shows up in the text: division 3, slot 4 becomes
                // "Club 3-04".
                Team& club = st.teams[d][k];
                char n[16];
                std::snprintf(n, sizeof n, "Club %d-%02d", d, k);
                club.name = n;
                // Gives colours 1 to 6. The two clubs of the default match differ: slot 4 gets 1 +
                // 4 = 5, slot 9 gets 1 + 3 = 4, so swapped colours would be noticed.
                club.colour = static_cast<int16_t>(1 + k % 6);
            }
        st.userDivision = 3;
        st.userSlot = 4;
        st.opponentDivision = 3;
        st.opponentSlot = 9;
        st.homeMatch = true;
    }
    // Fixed to division 3, slot 4; it does not follow userDivision or userSlot when a test changes
    // them.
    Team& user() { return t.state->teams[3][4]; }
    // Looks the club up anew at each call, so it follows a changed opponentDivision. It must not
    // be called while opponentSlot is -1, which would be used as an index.
    Team& opponent() { return t.state->teams[t.state->opponentDivision][t.state->opponentSlot]; }
    void draw() {
        Game g = t.game();
        // The backdrop goes first because the boxes of the main screen stand on top of it.
        drawBackdrop(t.screen);
        drawMainScreen(g);
    }
    test::TestGame t;
};

TEST(RatingBar, RoundsAFifthOfTheRatingAndStaysOnTheScale) {
    // The pairs sit on both sides of a rounding step: 2 / 5 = 0.4 gives 0 and 3 / 5 = 0.6 gives 1;
    // 97 gives 19.4, so 19, and 98 gives 19.6, so 20. 140 and -9 lie outside the ratings' range
    // and are held at the ends of the scale.
    const int cases[][2] = {{0, 0}, {2, 0}, {3, 1}, {7, 1}, {8, 2}, {50, 10}, {97, 19}, {98, 20}, {100, 20},
                            {140, 20}, {-9, 0}};
    for (auto& c : cases) EXPECT_EQ(ratingBarLength(c[0]), c[1]) << c[0];
}

TEST_F(MainScreenFixture, RatingBarsOfBothClubsOnTheirRows) {
    Team& u = user();
    u.keepingRating = 2;
    u.defenseRating = 3;
    u.midfieldRating = 98;
    u.attackRating = 100;
    u.moraleRating = 50;
    u.strengthRating = 0;
    u.aggressionRating = 12;
    // The opponent's other four ratings are left as the state starts out, and their scales are
    // expected to be empty.
    Team& o = opponent();
    o.keepingRating = 100;
    o.defenseRating = 61;
    o.aggressionRating = 3;
    draw();
    // The panel's window starts at (14, 13): its row r is screen row 12 + r.
    const int userBars[7] = {0, 1, 20, 20, 10, 0, 2};
    // 61 / 5 = 12.2 gives 12 squares, and 3 / 5 = 0.6 rounds up to a single one.
    const int opponentBars[7] = {20, 12, 0, 0, 0, 0, 1};
    // Row 19 is left out: it is the blank row between the two groups of scales and is checked by
    // itself below.
    const int rows[7] = {15, 16, 17, 18, 20, 21, 22};
    const char* labels[7] = {"\xC4 GK \xC4", "\xC4 DF \xC4", "\xC4 MD \xC4", "\xC4 AT \xC4",
                             "\xC4 ML \xC4", "\xC4 ST \xC4", "\xC4 AG \xC4"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(yellowBars(t.screen, 16, rows[i]), userBars[i]) << "row " << rows[i];
        EXPECT_EQ(yellowBars(t.screen, 44, rows[i]), opponentBars[i]) << "row " << rows[i];
        // All 20 squares are drawn whatever the rating, so an empty scale is still visible.
        EXPECT_EQ(t.screen.textAt(16, rows[i], 20), std::string(20, bar));
        EXPECT_EQ(t.screen.textAt(37, rows[i], 6), labels[i]);
        EXPECT_EQ(t.screen.foregroundAt(37, rows[i]), colour::black);
    }
    // The bars start at the scale's left end; the rest of the scale is grey.
    EXPECT_EQ(t.screen.foregroundAt(16, 16), colour::yellow);
    EXPECT_EQ(t.screen.foregroundAt(17, 16), colour::darkGrey);
    // Columns 36 and 64 come directly after the two scales. The user's scale in row 17 is full, so
    // one square too many would land in column 36.
    EXPECT_EQ(t.screen.charAt(36, 17), ' ');
    EXPECT_EQ(t.screen.charAt(64, 17), ' ');
    EXPECT_EQ(t.screen.textAt(15, 19, 50), std::string(50, ' '));
    // The names above the scales, in their colours.
    EXPECT_EQ(t.screen.textAt(16, 14, 9), "Club 3-04");
    EXPECT_EQ(t.screen.foregroundAt(16, 14), u.colour);
    EXPECT_EQ(t.screen.textAt(44, 14, 9), "Club 3-09");
    EXPECT_EQ(t.screen.foregroundAt(44, 14), o.colour);
}

TEST_F(MainScreenFixture, WeekWithoutAMatchShowsTheCupRoundAndOnlyTheUsersBars) {
    GameState& st = *t.state;
    // A slot of -1 stands for a week without an opponent. The cup round is still named, but the
    // opponent's name and ratings must stay out.
    st.opponentSlot = -1;
    st.cupWeek = true;
    st.cupRound = 2;
    user().attackRating = 60;
    draw();
    EXPECT_EQ(t.screen.textAt(6, 7, 16), "FA Cup - Round 2");
    EXPECT_EQ(t.screen.foregroundAt(6, 7), colour::darkGrey);
    EXPECT_EQ(t.screen.textAt(9, 8, 8), "No Match");
    EXPECT_EQ(t.screen.textAt(6, 9, 17), std::string(17, ' '));
    // 60 / 5 = 12 squares, so the user's own scales are drawn although there is no match.
    EXPECT_EQ(yellowBars(t.screen, 16, 18), 12);
    for (int row : {15, 16, 17, 18, 20, 21, 22}) {
        EXPECT_EQ(yellowBars(t.screen, 44, row), 0);
        EXPECT_EQ(t.screen.textAt(44, row, 20), std::string(20, bar));
    }
    EXPECT_EQ(t.screen.textAt(44, 14, 20), std::string(20, ' '));
}

TEST_F(MainScreenFixture, NextMatchBoxNamesTheDivisionAndTheVenue) {
    struct Case {
        int division;
        bool home;
        // Expected at screen row 7 from column 6; line5 is expected at row 8 from column 9.
        const char* line4;
        const char* line5;
    };
    const Case cases[] = {
        {0, true, " Premier League ", "At Home To"},
        {1, false, "  Division One ", "  Away To"},
        {2, true, "  Division Two ", "At Home To"},
        {3, false, " Division Three ", "  Away To"},
    };
    for (const Case& c : cases) {
        GameState& st = *t.state;
        st.userDivision = static_cast<int16_t>(c.division);
        st.opponentDivision = static_cast<int16_t>(c.division);
        st.homeMatch = c.home;
        draw();
        // The expected text is filled up with blanks to the full width. "At Home To" reaches
        // column 18 but "  Away To" ends at 17, so an old letter in column 18 would fail the next
        // case.
        EXPECT_EQ(t.screen.textAt(6, 7, 16), std::string(c.line4) + std::string(16 - strlen(c.line4), ' '));
        EXPECT_EQ(t.screen.textAt(9, 8, 10), std::string(c.line5) + std::string(10 - strlen(c.line5), ' '));
    }
    // The title and the rule below it do not depend on the case, so one look after the last
    // drawing is enough.
    EXPECT_EQ(t.screen.textAt(6, 5, 13), "   Next Match");
    EXPECT_EQ(t.screen.foregroundAt(9, 5), colour::white);
    EXPECT_EQ(t.screen.textAt(5, 6, 19), "\xC3" + std::string(17, '\xC4') + "\xB4");
    EXPECT_EQ(t.screen.foregroundAt(5, 6), colour::white);
    EXPECT_EQ(t.screen.foregroundAt(23, 6), colour::white);
    EXPECT_EQ(t.screen.foregroundAt(9, 8), colour::darkGrey);
}

TEST_F(MainScreenFixture, CupTieShowsTheRoundsName) {
    // Rounds count from 1, so entry 0 is a filler that the loop never reads.
    const char* texts[8] = {"", "Round 1", "Round 2", "Round 3", "Round 4", "Qtr-Fnl", "Semi's", "Final"};
    for (int round = 1; round <= 7; ++round) {
        GameState& st = *t.state;
        st.cupWeek = true;
        st.cupRound = static_cast<int16_t>(round);
        // A cup opponent may come from another division; the name expected below, "Club 1-09",
        // proves that opponentDivision is used and not the user's division.
        st.opponentDivision = 1;
        st.homeMatch = false;
        draw();
        std::string want = std::string("FA Cup - ") + texts[round];
        // One cell more than the text is read. "Semi's" is a letter shorter than "Qtr-Fnl", so the
        // last letter of the round before would show there.
        EXPECT_EQ(t.screen.textAt(6, 7, static_cast<int>(want.size()) + 1), want + " ");
        EXPECT_EQ(t.screen.textAt(9, 8, 9), "  Away To");
        EXPECT_EQ(t.screen.textAt(7, 9, 12), "   Club 1-09");
    }
}

TEST_F(MainScreenFixture, OpponentsNameIsCentredInFifteenColumns) {
    struct Case {
        const char* name;
        int pad;
    };
    // The pad is half of the free columns, rounded down: 14 letters leave 1 and give 0, 13 leave 2
    // and give 1, 5 leave 10 and give 5.
    const Case cases[] = {{"ABCDEFGHIJKLMNO", 0}, {"ABCDEFGHIJKLMN", 0}, {"ABCDEFGHIJKLM", 1}, {"Leeds", 5}, {"", 7}};
    for (const Case& c : cases) {
        opponent().name = c.name;
        opponent().colour = colour::lightRed;
        draw();
        std::string want = std::string(static_cast<std::size_t>(c.pad), ' ') + c.name;
        EXPECT_EQ(t.screen.textAt(7, 9, 16), want + std::string(16 - want.size(), ' ')) << c.name;
        // An empty name has no first letter whose colour could be looked at.
        if (*c.name) {
            EXPECT_EQ(t.screen.foregroundAt(7 + c.pad, 9), colour::lightRed);
        }
    }
}

TEST_F(MainScreenFixture, BankBoxShowsThePlainBalanceInRed) {
    // The inside of the box's third row, columns 59 to 70: the pound sign,
    // then the balance from column 62. A balance of ten or eleven characters
    // moves left so that it never covers the frame at column 71.
    const struct {
        int32_t balance;
        // Some literals are split behind \x9C because a hex escape would otherwise take the digits
        // that follow as part of itself.
        const char* inside;
        // Columns 62 to 70 hold nine characters. Ten start at 61, right behind the pound sign, and
        // the eleven of the smallest balance start at 60 and replace the sign.
        int first;  // column of the balance's first character
    } cases[] = {{500000, " \x9C 500000   ", 62},       {-1234, " \x9C -1234    ", 62},
                 {0, " \x9C 0        ", 62},            {123456789, " \x9C 123456789", 62},
                 {-12345678, " \x9C -12345678", 62},    {1000000000, " \x9C""1000000000", 61},
                 {2147483647, " \x9C""2147483647", 61}, {-123456789, " \x9C-123456789", 61},
                 {-2147483647 - 1, " -2147483648", 60}};
    for (const auto& c : cases) {
        t.state->bankBalance = c.balance;
        draw();
        EXPECT_EQ(t.screen.textAt(59, 9, 12), "Bank Balance");
        EXPECT_EQ(t.screen.foregroundAt(59, 9), colour::black);
        EXPECT_EQ(t.screen.textAt(59, 10, 12), c.inside) << c.balance;
        // With eleven characters column 60 holds the minus sign in red, so the black pound sign is
        // looked for only in the usual layout.
        if (c.first == 62) {
            EXPECT_EQ(t.screen.foregroundAt(60, 10), colour::black);
        }
        EXPECT_EQ(t.screen.foregroundAt(c.first, 10), colour::red);
        // Column 70 is red even under a short balance, so the blanks behind the number carry its
        // colour too.
        EXPECT_EQ(t.screen.foregroundAt(70, 10), colour::red);
        EXPECT_EQ(t.screen.charAt(71, 10), '\xB3');
        EXPECT_EQ(t.screen.textAt(58, 11, 13), "\xC0" + std::string(12, '\xC4')) << "nothing wraps onto the frame";
    }
}

TEST_F(MainScreenFixture, LeagueLineShowsTheUsersPositionAndRecord) {
    GameState& st = *t.state;
    for (int k = 1; k <= 20; ++k) {
        Team& club = st.teams[3][k];
        club.won = static_cast<int16_t>(k % 5);
        club.drawn = 1;
        club.lost = 2;
        club.goalsFor = 3;
        club.goalsAgainst = 4;
    }
    // Slots 4, 9, 14 and 19 have four wins: the user's club is clear of all
    // but those three by points and ahead of them on goals.
    Team& u = user();
    // Played is 4 + 2 + 5 = 11 and points are 4 x 3 + 2 = 14. The other clubs with four wins and a
    // draw have 13, so the user's club comes first.
    u.won = 4;
    u.drawn = 2;
    u.lost = 5;
    u.goalsFor = 23;
    u.goalsAgainst = 7;
    draw();
    EXPECT_EQ(t.screen.textAt(48, 4, 26), "Pd  Wn  Dn  Lt  Gf  Ga  Ps");
    EXPECT_EQ(t.screen.textAt(27, 5, 50),
              "\xB3  1 Club 3-04       11   4   2   5  23   7  14  \xB3");
    EXPECT_EQ(t.screen.foregroundAt(29, 5), colour::black);

    u.goalsFor = 0;  // now behind the other three on goals, ahead of the rest
    u.won = 0;
    // Without a win or a draw the club has 0 points, while the clubs without a win still have 1
    // from their draw. That puts it last, at 20.
    u.drawn = 0;
    draw();
    EXPECT_EQ(t.screen.textAt(29, 5, 13), "20 Club 3-04 ");
    EXPECT_EQ(t.screen.textAt(48, 5, 29), " 5   0   0   5   0   7   0  \xB3");
}

TEST_F(MainScreenFixture, LeagueLineWritesLongNamesAndThreeDigitFiguresInside) {
    GameState& st = *t.state;
    Team& u = user();
    u.name = "ABCDEFGHIJKLMNO";
    u.won = 38;
    u.goalsFor = 150;
    draw();
    EXPECT_EQ(t.screen.textAt(29, 5, 18), " 1 ABCDEFGHIJKLMNO");
    // A third digit goes one column to the right of its two-digit place and the next figure does
    // not move: 150 fills columns 64 to 66, and the 0 after it still stands at 69. The points are
    // 38 x 3 = 114.
    EXPECT_EQ(t.screen.textAt(48, 5, 28), "38  38   0   0  150  0  114 ");
    (void)st;
}

TEST_F(MainScreenFixture, ScreenEndsWithTheFullWindowAndTheMenuBars) {
    draw();
    // Drawing a box narrows the window, so later output would land inside it if the full screen
    // were not set again at the end.
    EXPECT_EQ(t.screen.windowLeft(), 1);
    EXPECT_EQ(t.screen.windowRight(), 80);
    EXPECT_EQ(t.screen.windowBottom(), 25);
    EXPECT_EQ(t.screen.textAt(8, 1, 5), "Squad");
    EXPECT_EQ(t.screen.textAt(69, 25, 4), "Quit");
    // Boxes with shadows on the backdrop.
    EXPECT_EQ(t.screen.charAt(5, 4), '\xDA');
    // The shadow lies one column right of the box, whose right edge is column 23, and starts one
    // row below its top.
    EXPECT_EQ(t.screen.backgroundAt(24, 5), colour::black);
    EXPECT_EQ(t.screen.charAt(27, 3), '\xDA');
    EXPECT_EQ(t.screen.charAt(76, 6), '\xD9');
    EXPECT_EQ(t.screen.charAt(14, 13), '\xDA');
    EXPECT_EQ(t.screen.charAt(65, 23), '\xD9');
    EXPECT_EQ(t.screen.backgroundAt(66, 24), colour::black);
    // The cast keeps the comparison right where char is signed and 0xB2 would read as a negative
    // number.
    EXPECT_EQ(static_cast<uint8_t>(t.screen.charAt(2, 2)), 0xB2);
}

}  // namespace
}  // namespace pm
