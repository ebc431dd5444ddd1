/*
 * Leaves the state and the generator untouched: ticket sales are 0 and no position brings the
 * sack.
 */
#include "competitions/end_of_season.h"

namespace pm {

void endSeason(Game& g) { (void)g; }
int32_t seasonTicketSales(Random& r, int division, int finalPosition) { return (void)r, (void)division, (void)finalPosition, 0; }
bool decideSack(Random& r, int finalPosition) { return (void)r, (void)finalPosition, false; }
void promoteAndRelegate(GameState& s) { (void)s; }
void startNewSeason(Game& g) { (void)g; }

}  // namespace pm
