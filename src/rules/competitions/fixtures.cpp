/*
 * Finds the user's league opponent in a grid whose rows and columns are slots, the row being at
 * home in the first half of the season.
 */
#include "rules/competitions/fixtures.h"

namespace pm {

int gridWeek(int week) { return week > 19 ? week - 19 : week; }

void setLeagueOpponent(GameState& s, int week) {
    s.homeMatch = false;
    const int gw = gridWeek(week);
    for (int i = 1; i <= clubsPerDivision; ++i)
        for (int j = 1; j <= clubsPerDivision; ++j) {
            if (s.FixtureGrid[i][j] != gw) continue;
            if (i == s.userSlot) {
                s.opponentSlot = static_cast<int16_t>(j);
                s.homeMatch = true;
            } else if (j == s.userSlot) {
                s.opponentSlot = static_cast<int16_t>(i);
            }
        }
    // Week 25 reads the cells of week 6 with the venues swapped.
    if (week > 19) s.homeMatch = !s.homeMatch;
}

}  // namespace pm
