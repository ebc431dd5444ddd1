// The seven team ratings of a club, the position order of the user's first
// eleven, the after-match drift of computer clubs and the squad's wage units.
#pragma once

#include <cstdint>

#include "platform/random.h"
#include "state/game_state.h"

namespace pm {

// Recomputes the ratings of teams[userDivision][slot] from Squad slots 1-11.
// Called with userSlot.
void computeTeamRatings(GameState& s, int slot);
// Puts Squad slots 1-11 in position order (goalkeepers, defenders,
// midfielders, attackers) and counts userDefenders, userMidfielders and
// userAttackers among slots 2-11. An empty place among the eleven (a squad
// of ten) goes behind the players. Slots 12-20 keep their order.
void orderSquad(GameState& s);
// Exchanges two whole squad records.
void swapSquadSlots(GameState& s, int a, int b);
// After a match of teams[division][slot]: one time in three its ratings
// drift, mostly up after a win, down otherwise.
void driftClubRatings(GameState& s, Random& r, int slot, int division, bool won);
// Sum of price div 3 + 5 over the squad from slot 1 to the first empty slot.
int32_t squadWageUnits(const GameState& s);

}  // namespace pm
