/*
 * Plays the other matches of a week, hands the results to the week results screen and reads its
 * list back. Each visit opens on the user's division, and Up and Down page round the four
 * divisions from there.
 */
#include "screens/competitions/week_results_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "support/league_setup.h"
#include "rules/competitions/fixtures.h"

namespace pm {
namespace {

using test::TestGame;

TEST(WeekResultsScreen, ShowsTheUsersDivisionFirstAndPagesRound) {
    TestGame tg(11);
    test::setUpLeague(tg);
    GameState& s = *tg.state;
    s.userDivision = 3;
    s.userSlot = 1;
    s.userGoals = 10;  // the widest line: 39 columns
    s.opponentGoals = 2;
    s.teams[3][1].name = "ABCDEFGHIJKLMNO";
    // This picks the opponent, so it must come before the next line uses opponentSlot to rename
    // that club.
    setLeagueOpponent(s, 1);
    s.teams[3][s.opponentSlot].name = "PQRSTUVWXYZABCD";
    tg.keys.esc();
    Game g = tg.game();
    showWeekResults(g, playOtherMatches(s, g.random, 1));
    const Screen& sc = tg.screen;
    EXPECT_EQ(sc.textAt(32, 5, 16), "  Division Three");
    EXPECT_EQ(sc.textAt(1, 1, 20), "  Esc - Main Menu   ");
    // The row of the user's match is not fixed, so it is searched for; 0 lies outside the list and
    // means not found.
    int userRow = 0;
    for (int row = 10; row <= 19; ++row)
        if (sc.textAt(22, row, 39).find("ABCDEFGHIJKLMNO") != std::string::npos) userRow = row;
    ASSERT_NE(userRow, 0);
    const std::string expect = s.homeMatch ? " ABCDEFGHIJKLMNO 10 - 2 PQRSTUVWXYZABCD" : " PQRSTUVWXYZABCD 2 - 10 ABCDEFGHIJKLMNO";
    EXPECT_EQ(sc.textAt(22, userRow, 39), expect);
    EXPECT_EQ(static_cast<uint8_t>(sc.charAt(61, userRow)), 0xB3);  // the frame stays
    EXPECT_EQ(static_cast<uint8_t>(sc.charAt(21, 20)), 0xC0);

    // Down from Division Three wraps to the Premier League, Up from there to Division Three.
    tg.keys.down().esc();
    showWeekResults(g, playOtherMatches(s, g.random, 2));
    EXPECT_EQ(sc.textAt(32, 5, 16), "  Premier League");
    EXPECT_EQ(sc.textAt(23, 10, 16).find("D0 Club"), 5u);
    // Starting from Division Three, Down goes to 0, Up back to 3 and Up again to 2.
    tg.keys.down().up().up().esc();
    showWeekResults(g, playOtherMatches(s, g.random, 3));
    EXPECT_EQ(sc.textAt(32, 5, 16), "   Division Two ");
}

}  // namespace
}  // namespace pm
