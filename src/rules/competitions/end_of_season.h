// The end of a season, run by Play after league week 38: the new cup draw,
// the champions and the clubs going up and down, the season ticket money,
// the sack, the final tables, promotion and relegation, the end of the
// manager's contract and the start of the next season at week 1.
#pragma once

#include <cstdint>

#include "ui/game.h"

namespace pm {

// The whole season end, in its fixed order, waiting for a key on each screen.
// Afterwards Play ends the game if the manager has been sacked.
void endSeason(Game& g);

// The advance season ticket money of a club that finished finalPosition (1-20)
// in division (0-3). Draws Random(1000) once, or twice when the first sum has
// gone below 0.
int32_t seasonTicketSales(Random& r, int division, int finalPosition);

// The board's verdict on the final position: 19th and 20th are sacked unless
// Random(15) gives 1, 16th to 18th when Random(4) gives 1; 1st to 15th never
// (no draw). The division does not matter.
bool decideSack(Random& r, int finalPosition);

// Three up and three down between each pair of neighbouring divisions, from
// the final standings of the four divisions: 18th, 19th and 20th of the upper
// division change places with 1st, 2nd and 3rd of the lower. The user's
// position follows his club.
void promoteAndRelegate(GameState& s);

// The new season: week 1, the counters cleared, the squad a year older and
// fresher with its season statistics cleared, the divisions sorted by name
// and the week-1 opponent.
void startNewSeason(Game& g);

}  // namespace pm
