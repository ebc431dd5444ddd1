// The "Fixtures" screen: the pairings of a league week, division by division.
#pragma once

#include "ui/game.h"

namespace pm {

// The "Fixtures" screen for `week`, starting at `division`; Up and Down change
// the division, Esc leaves. Changes no game state.
void showFixtures(Game& g, int week, int division);

}  // namespace pm
