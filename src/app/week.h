// One week of the game, the heart of "Play": the week's money prepared, the
// user's match, the players' recovery, the other results or the cup round,
// the calendar moved on, then the accounts and the chairman's remarks.
#pragma once

#include "ui/game.h"

namespace pm {

void playWeek(Game& g);
// The players' recovery after the week's match (or rest): the first eleven
// develop from the match or rest, the reserves heal and freshen.
void restAndRecover(Game& g, bool notLost);
// Moves the calendar on after a week that is not replayed: the next cup week
// or the next league week with its opponent.
void advanceCalendar(GameState& s);

}  // namespace pm
