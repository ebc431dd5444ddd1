/*
 * Gives clubs their season records, opens the league table and checks the text and colour of its
 * rows. The table opens on the user's division and stands place p on screen row p + 2. The user's
 * club and the next opponent get their club colours, the others black.
 */
#include "screens/competitions/league_table_screen.h"

#include <gtest/gtest.h>

#include "support/league_setup.h"

namespace pm {
namespace {

using test::setRecord;
using test::TestGame;

TEST(LeagueScreen, RowsAndHighlights) {
    TestGame tg;
    test::fillLeague(*tg.state);
    GameState& s = *tg.state;
    s.userDivision = 2;
    s.userSlot = 4;
    s.opponentDivision = 2;
    s.opponentSlot = 9;
    // 33 wins, 1 draw and 4 defeats make 38 matches and 33 * 3 + 1 = 100 points, enough for first
    // place from slot 4.
    setRecord(s.teams[2][4], 33, 1, 4, 101, 7);  // three-digit goals take three columns
    tg.keys.esc();
    Game g = tg.game();
    showLeagueTable(g);
    const Screen& sc = tg.screen;
    EXPECT_EQ(sc.textAt(60, 11, 16), "   Division Two ");
    // Row 1: the window starts at column 5, so its column 2 is screen column 6
    // and the numbers stand at screen columns 25, 29, ... 49.
    EXPECT_EQ(sc.textAt(5, 3, 20), "  1 D2 Club 04      ");
    EXPECT_EQ(sc.textAt(25, 3, 27), "38  33   1   4  101  7  100");
    EXPECT_EQ(sc.foregroundAt(8, 3), s.teams[2][4].colour);
    EXPECT_EQ(sc.textAt(6, 4, 13), " 2 D2 Club 01");
    EXPECT_EQ(sc.foregroundAt(8, 4), colour::black);
    // Slot 4 has moved to the top and slots 1 to 3 down by one, so slot 9 is still ninth.
    EXPECT_EQ(sc.textAt(5, 11, 46), "  9 D2 Club 09       0   0   0   0   0   0   0");
    EXPECT_EQ(sc.foregroundAt(8, 11), s.teams[2][9].colour);
    EXPECT_EQ(sc.textAt(6, 22, 13), "20 D2 Club 20");
    EXPECT_EQ(sc.textColorValue(), colour::lightGrey);
}

TEST(LeagueScreen, SeasonEndHighlightsOnlyTheUser) {
    TestGame tg;
    test::fillLeague(*tg.state);
    GameState& s = *tg.state;
    s.userDivision = 1;
    s.userSlot = 1;
    s.opponentDivision = 1;
    // Clubs are numbered from 1, so slot 0 matches no row and leaves the user's as the one
    // coloured line.
    s.opponentSlot = 0;
    tg.keys.esc();
    Game g = tg.game();
    showLeagueTable(g);
    EXPECT_EQ(tg.screen.foregroundAt(8, 3), s.teams[1][1].colour);
    for (int row = 4; row <= 22; ++row) EXPECT_EQ(tg.screen.foregroundAt(8, row), colour::black) << row;
}

TEST(LeagueScreen, UpFromPremierLeagueShowsDivisionThreeWithNothingLeftOver) {
    TestGame tg;
    test::fillLeague(*tg.state);
    GameState& s = *tg.state;
    s.userDivision = 0;
    // This name fills columns 9 to 23, while "D3 Club 01" ends at 18, and 150 goals reach column
    // 43, which a smaller figure leaves blank. Leftovers would show there.
    s.teams[0][1].name = "ABCDEFGHIJKLMNO";
    s.teams[0][1].goalsFor = 150;
    tg.keys.up().esc();
    Game g = tg.game();
    showLeagueTable(g);
    const Screen& sc = tg.screen;
    EXPECT_EQ(sc.textAt(60, 11, 16), "  Division Three");
    EXPECT_EQ(sc.textAt(5, 3, 50), "  1 D3 Club 01       0   0   0   0   0   0   0    ");
}

}  // namespace
}  // namespace pm
