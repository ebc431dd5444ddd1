// The season's calendar from one week to the next.
#pragma once

#include "state/game_state.h"

namespace pm {

// Moves the calendar on after a week that is not replayed: the next cup week
// or the next league week with its opponent.
void advanceCalendar(GameState& s);

}  // namespace pm
