/*
 * Checks how setLeagueOpponent turns the fixture grid into the user's opponent and venue. Each
 * test prepares the grid and userSlot, calls it for a week, then reads opponentSlot and homeMatch
 * back from the same GameState. Cell [i][j] holds the first-half week in which i hosts j; 19 weeks
 * later the venue is reversed.
 */
#include "rules/competitions/fixtures.h"

#include <gtest/gtest.h>

#include "support/league_setup.h"

namespace pm {
namespace {

using test::TestGame;

TEST(LeagueOpponent, RowClubAtHomeInFirstHalfAwayInSecond) {
    TestGame tg;
    test::setUpLeague(tg);
    GameState& s = *tg.state;
    for (int slot = 1; slot <= 20; ++slot)
        for (int week = 1; week <= 19; ++week) {
            const test::Pairing p = test::pairingOf(s, week, slot);
            // Stops here unless exactly one cell pairs the slot, as p.other would otherwise be
            // ambiguous.
            ASSERT_EQ(p.cells, 1);
            s.userSlot = static_cast<int16_t>(slot);
            setLeagueOpponent(s, week);
            EXPECT_EQ(s.opponentSlot, p.other);
            EXPECT_EQ(s.homeMatch, p.isRow) << "slot " << slot << " week " << week;
            // Week + 19: the same pairing, venues exchanged.
            s.opponentSlot = 0;
            setLeagueOpponent(s, week + 19);
            EXPECT_EQ(s.opponentSlot, p.other);
            EXPECT_EQ(s.homeMatch, !p.isRow) << "slot " << slot << " week " << week + 19;
        }
}

TEST(LeagueOpponent, WeekWithoutTheUsersSlotLeavesTheOpponent) {
    TestGame tg;
    test::setUpLeague(tg);
    GameState& s = *tg.state;
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 20; ++j)
            if (s.FixtureGrid[i][j] == 5 && (i == 7 || j == 7)) s.FixtureGrid[i][j] = 0;
    s.userSlot = 7;
    // Preset values show which fields the call writes when no cell matches.
    s.opponentSlot = 13;
    s.homeMatch = true;
    setLeagueOpponent(s, 5);
    EXPECT_EQ(s.opponentSlot, 13);
    EXPECT_FALSE(s.homeMatch);
    // Week 24 maps to grid week 24 - 19 = 5, the pairing removed above.
    setLeagueOpponent(s, 24);
    EXPECT_EQ(s.opponentSlot, 13);
    EXPECT_TRUE(s.homeMatch);
}

TEST(LeagueOpponent, SlotPairedTwiceTakesTheLastCellInRowOrder) {
    TestGame tg;
    GameState& s = *tg.state;
    s.FixtureGrid[2][9] = 4;   // slot 9 away to 2
    s.FixtureGrid[9][15] = 4;  // slot 9 at home to 15
    s.FixtureGrid[12][9] = 4;  // slot 9 away to 12: the last hit
    s.userSlot = 9;
    // Rows 2, 9 and 12 give opponents 2, 15, then 12; a column-first scan would end on 15.
    setLeagueOpponent(s, 4);
    EXPECT_EQ(s.opponentSlot, 12);
    EXPECT_TRUE(s.homeMatch);  // set by the row hit, left by the later column hit
}

}  // namespace
}  // namespace pm
