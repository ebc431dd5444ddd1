// The game from start to end: title, fixtures, new game, then the main menu
// until Quit or the sack.
#pragma once

#include "core/game.h"

namespace pm {

// Runs a whole game on g. Returns when the game has ended normally; data file
// errors arrive as DataFileError.
void runGame(Game& g);

}  // namespace pm
