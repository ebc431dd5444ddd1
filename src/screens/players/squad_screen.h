// The squad screen, where the user picks his team.
#pragma once

#include "ui/game.h"

namespace pm {

// The "Squad" command: move through the squad, look at players, swap two
// slots, mark players for sale. Returns when the user leaves with at most one
// goalkeeper among the first eleven, which are then in position order.
void squadScreen(Game& g);

}  // namespace pm
