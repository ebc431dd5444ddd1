// A new game from nothing: the counters, the difficulty, the club, the squad,
// the league and what the other subsystems set up for the first week, each
// worked out by its rule around the new game's dialogs.
#pragma once

#include "ui/game.h"

namespace pm {

void setUpNewGame(Game& g);

}  // namespace pm
