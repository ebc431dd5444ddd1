// A row of a league table as the League screen, a club's details and the main
// screen write it: the position, the name, and the seven figures in columns
// four apart.
#pragma once

#include "platform/screen.h"
#include "state/game_state.h"

namespace pm {

// The seven figures of club t (played to points), the first at column x of
// row y of the current window, each four columns after the one before.
void writeTableFigures(Screen& sc, int x, int y, const Team& t);

// The club in slot of division on its own under the table's column heads, in
// black in the current window: the heads on row 2 from column 22, then on
// row 3 its position, its name and its figures.
void writeClubTableLine(Screen& sc, const GameState& s, int division, int slot);

}  // namespace pm
