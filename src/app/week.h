// One week of the game, the heart of "Play": the week's money prepared, the
// user's match, the players' recovery, the other results or the cup round,
// the calendar moved on, then the accounts and the chairman's remarks.
#pragma once

#include "ui/game.h"

namespace pm {

void playWeek(Game& g);
}  // namespace pm
