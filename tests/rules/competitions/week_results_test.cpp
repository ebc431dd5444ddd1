// The week's other results worked out by the rules alone: no screen, no keys.
#include "rules/competitions/week_results.h"

#include <gtest/gtest.h>

#include "support/league_setup.h"
#include "rules/competitions/fixtures.h"

namespace pm {
namespace {

using test::RulesLeague;

TEST(PlayOtherMatches, SecondHalfPlaysTheFirstHalfWeekWithVenuesExchanged) {
    RulesLeague league(7);
    GameState& s = *league.state;
    s.userDivision = 1;
    s.userSlot = 12;
    s.userGoals = 4;
    s.opponentGoals = 1;
    const WeekResults res = playOtherMatches(s, league.random, 21);
    for (int d = 0; d < divisionCount; ++d) {
        ASSERT_EQ(res[d].count, 10);
        int k = 0;
        for (int i = 1; i <= 20; ++i)
            for (int j = 1; j <= 20; ++j)
                if (s.FixtureGrid[i][j] == 2) {
                    ++k;
                    EXPECT_EQ(res[d].match[k].homeSlot, j);
                    EXPECT_EQ(res[d].match[k].awaySlot, i);
                }
        int played = 0;
        for (int slot = 1; slot <= 20; ++slot) {
            const Team& t = s.teams[d][slot];
            played += t.won + t.drawn + t.lost;
        }
        // Every club of the other divisions has one league result; the user's
        // match is recorded by the match itself, not here.
        EXPECT_EQ(played, d == 1 ? 18 : 20) << d;
    }
    // The user's match stands with the home club's goals first.
    setLeagueOpponent(s, 21);
    for (int k = 1; k <= 10; ++k) {
        const WeekMatch& m = res[1].match[k];
        if (m.homeSlot != s.userSlot && m.awaySlot != s.userSlot) continue;
        EXPECT_EQ(m.homeSlot == s.userSlot, s.homeMatch);
        EXPECT_EQ(m.score, s.homeMatch ? (Score{4, 1}) : (Score{1, 4}));
    }
}

TEST(PlayOtherMatches, MalformedWeekFillsAtMostTenMatches) {
    RulesLeague league(3);
    GameState& s = *league.state;
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 20; ++j) s.FixtureGrid[i][j] = static_cast<int16_t>(i <= 2 ? 6 : 0);
    const WeekResults six = playOtherMatches(s, league.random, 6);
    EXPECT_EQ(six[0].count, 10);
    EXPECT_EQ(six[0].match[10].homeSlot, 1);
    EXPECT_EQ(six[0].match[10].awaySlot, 10);
    const WeekResults seven = playOtherMatches(s, league.random, 7);  // a week the grid lacks
    for (int d = 0; d < divisionCount; ++d) EXPECT_EQ(seven[d].count, 0);
}

// What the results screen is handed is what the league tables now hold: every
// club of the week appears once, and its counters moved by exactly its score.
TEST(PlayOtherMatches, TheResultsShownAreTheResultsRecorded) {
    for (int week : {1, 4, 19, 20, 38}) {
        RulesLeague league(static_cast<uint64_t>(100 + week));
        GameState& s = *league.state;
        s.userDivision = 2;
        s.userSlot = 5;
        s.userGoals = 3;
        s.opponentGoals = 3;
        const WeekResults res = playOtherMatches(s, league.random, week);
        for (int d = 0; d < divisionCount; ++d) {
            int seen[clubsPerDivision + 1] = {};
            for (int k = 1; k <= res[d].count; ++k) {
                const WeekMatch& m = res[d].match[k];
                ++seen[m.homeSlot];
                ++seen[m.awaySlot];
                const bool users = d == s.userDivision && (m.homeSlot == s.userSlot || m.awaySlot == s.userSlot);
                const struct {
                    int slot, scored, conceded;
                } sides[2] = {{m.homeSlot, m.score.home, m.score.away}, {m.awaySlot, m.score.away, m.score.home}};
                for (const auto& side : sides) {
                    const Team& t = s.teams[d][side.slot];
                    if (users) {
                        EXPECT_EQ(side.scored, 3) << week << " " << d;
                        EXPECT_EQ(t.won + t.drawn + t.lost, 0) << "the user's match is not recorded twice";
                        continue;
                    }
                    EXPECT_EQ(t.goalsFor, side.scored) << week << " " << d << " " << side.slot;
                    EXPECT_EQ(t.goalsAgainst, side.conceded) << week << " " << d << " " << side.slot;
                    EXPECT_EQ(t.won, side.scored > side.conceded ? 1 : 0);
                    EXPECT_EQ(t.drawn, side.scored == side.conceded ? 1 : 0);
                    EXPECT_EQ(t.lost, side.scored < side.conceded ? 1 : 0);
                }
            }
            for (int slot = 1; slot <= clubsPerDivision; ++slot) EXPECT_EQ(seen[slot], 1) << week << " " << d << " " << slot;
        }
    }
}

}  // namespace
}  // namespace pm
