// The end of a season, run by Play after league week 38, and the end of the
// manager's contract: the rules work each step out, the screens show it.
#pragma once

#include "ui/game.h"

namespace pm {

// The whole season end, in its fixed order, waiting for a key on each screen:
// the season closed, its champions and movers, the user's news, the final
// tables, promotion and relegation, the ticket money, the contract if it has
// run out, and the next season at week 1. Afterwards Play ends the game if the
// manager has been sacked.
void endSeason(Game& g);

// The contract has run out: up to two offers from other clubs for a manager
// who finished finalPosition in oldDivision (a declined offer may be made
// again), the take-over of the club whose offer is accepted, and if none is
// the extension by the own club. contractYears is at least 1 afterwards.
void endOfContract(Game& g, int oldDivision, int finalPosition);

}  // namespace pm
