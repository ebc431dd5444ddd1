/*
 * Swaps two squad slots; the other functions leave the game as it is, with wages of 0.
 */
#include "players/team_ratings.h"

#include <utility>

namespace pm {

void computeTeamRatings(GameState&, int) {}
void orderSquad(GameState&) {}
void swapSquadSlots(GameState& s, int a, int b) { std::swap(s.Squad[a], s.Squad[b]); }
void driftClubRatings(Game&, int, int, bool) {}
int32_t squadWageUnits(const GameState&) { return 0; }

}  // namespace pm
