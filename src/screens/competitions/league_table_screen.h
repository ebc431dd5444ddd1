// The "League" screen: a division's table, turned with Up and Down.
#pragma once

#include "ui/game.h"

namespace pm {

// The "League" screen, starting with userDivision; Up and Down change the
// division, Esc leaves. Changes no game state. From the main menu it is also
// where the worm game's code is typed (wormHost); the season end shows the
// final tables without it.
void showLeagueTable(Game& g, bool wormHost = false);

}  // namespace pm
