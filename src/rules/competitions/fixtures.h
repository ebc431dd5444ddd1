// The league calendar: which slots of a division meet in a league week and
// the user's league opponent.
#pragma once

#include "state/game_state.h"

namespace pm {

// The week of the fixture grid that league week w plays: w for weeks 1 to 19,
// w - 19 for the second half of the season (venues reversed).
int gridWeek(int week);

// Sets opponentSlot and homeMatch for the user's league match of `week` in
// userDivision. A week that does not pair the user's slot leaves opponentSlot
// as it was (homeMatch false up to week 19, true above).
void setLeagueOpponent(GameState& s, int week);

}  // namespace pm
