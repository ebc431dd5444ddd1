/*
 * Reads injury weeks and positions in the squad to answer two yes-or-no questions about fielding
 * eleven.
 */
#include "rules/players/team_selection.h"

namespace pm {

bool anyInjuredInTeam(const GameState& s) {
    for (int i = 1; i <= 11; ++i)
        if (s.Squad[i].injuryWeeks > 0) return true;
    return false;
}

bool fitElevenPossible(const GameState& s) {
    int outfield = 0, keepers = 0;
    for (int i = 1; i <= squadSize && !isEmptySlot(s.Squad[i]); ++i) {
        if (s.Squad[i].injuryWeeks != 0) continue;
        if (s.Squad[i].position == goalkeeper)
            ++keepers;
        else
            ++outfield;
    }
    // Three fit keepers count as one: with ten fit outfield men that makes 11.
    return outfield + (keepers > 0 ? 1 : 0) >= 11;
}

}  // namespace pm
