// The league calendar: which slots of a division meet in a league week, the
// user's league opponent, and the "Fixtures" screen.
#pragma once

#include <string_view>

#include "ui/game.h"

namespace pm {

// The week of the fixture grid that league week w plays: w for weeks 1 to 19,
// w - 19 for the second half of the season (venues reversed).
int gridWeek(int week);

// The 16-character division title of the Fixtures, League and results
// screens, "  Premier League" to "  Division Three"; blanks outside 0-3.
std::string_view divisionTitle(int division);

// The division a browsing screen turns to: Up the one above, Down the one
// below, wrapping round the four; any other key (256 + scan for an extended
// key) leaves it.
int browseDivision(int division, int key);

// Sets opponentSlot and homeMatch for the user's league match of `week` in
// userDivision. A week that does not pair the user's slot leaves opponentSlot
// as it was (homeMatch false up to week 19, true above).
void setLeagueOpponent(GameState& s, int week);

// The "Fixtures" screen for `week`, starting at `division`; Up and Down change
// the division, Esc leaves. Changes no game state.
void showFixtures(Game& g, int week, int division);

}  // namespace pm
