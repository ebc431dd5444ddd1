/*
 * Walks the fixture grid once for each division and turns the week's cells into results. The
 * user's score is read from the state, so his match must have been played before this runs.
 * Ratings drift straight after each match, before the next is decided.
 */
#include "rules/competitions/week_results.h"

#include "rules/competitions/fixtures.h"
#include "rules/players/team_ratings.h"

namespace pm {

WeekResults playOtherMatches(GameState& s, Random& r, int week) {
    WeekResults results{};
    const int gw = gridWeek(week);
    const bool secondHalf = week > 19;
    for (int d = 0; d < divisionCount; ++d) {
        DivisionWeek& dw = results[d];
        // A week holds at most ten matches; cells past the tenth are not played.
        for (int i = 1; i <= clubsPerDivision && dw.count < matchesPerWeek; ++i)
            for (int j = 1; j <= clubsPerDivision && dw.count < matchesPerWeek; ++j) {
                if (s.FixtureGrid[i][j] != gw) continue;
                WeekMatch& m = dw.match[++dw.count];
                m.homeSlot = static_cast<int16_t>(secondHalf ? j : i);
                m.awaySlot = static_cast<int16_t>(secondHalf ? i : j);
                // The user's match skips quickResult, which would replace his score with a drawn
                // one and record a second result.
                if (d == s.userDivision && (i == s.userSlot || j == s.userSlot)) {
                    const bool userHome = m.homeSlot == s.userSlot;
                    m.score.home = userHome ? s.userGoals : s.opponentGoals;
                    m.score.away = userHome ? s.opponentGoals : s.userGoals;
                } else {
                    m.score = quickResult(s, r, m.homeSlot, d, m.awaySlot, d);
                }
                // Each club's ratings drift by its own result, the home club's first.
                driftClubRatings(s, r, m.homeSlot, d, m.score.home > m.score.away);
                // After a draw both clubs are passed false, the same as a defeat.
                driftClubRatings(s, r, m.awaySlot, d, m.score.away > m.score.home);
            }
    }
    return results;
}

}  // namespace pm
