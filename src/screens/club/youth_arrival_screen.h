// The notice that a player has come up from the youth team.
#pragma once

#include "rules/club/youth_and_ground.h"
#include "ui/game.h"

namespace pm {

// "A Player Has Come Up From Your Youth Squad!" in a box, then "Press Any
// Key"; nothing when nobody came up.
void showYouthArrival(Game& g, const YouthArrival& arrival);

}  // namespace pm
