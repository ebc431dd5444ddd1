// A row of a league table as the League screen and a club's details write it:
// the position, the name, and the seven figures in columns four apart.
#pragma once

#include "platform/screen.h"
#include "state/game_state.h"

namespace pm {

// The seven figures of club t (played to points), the first at column x of
// row y of the current window, each four columns after the one before.
void writeTableFigures(Screen& sc, int x, int y, const Team& t);

}  // namespace pm
