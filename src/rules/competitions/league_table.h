// League standings, worked out afresh from the clubs' counters whenever they
// are asked for, and the "League" screen.
#pragma once

#include <cstdint>

#include "ui/game.h"

namespace pm {

// Slots of a division by position: element 1 is the leader's slot.
using DivisionOrder = Array1<int16_t, clubsPerDivision>;

// Points of a club: three a win, one a draw.
int leaguePoints(const Team& t);

// The standings of `division` as they stand now: by points, then goals
// scored (more first), then goals conceded (fewer first), then name (bytewise).
// Changes nothing and keeps nothing.
DivisionOrder sortDivision(const GameState& s, int division);

// The position (1-20) of the club in `slot` of `division`; 0 for a slot that
// is not 1-20.
int leaguePosition(const GameState& s, int division, int slot);

// The "League" screen, starting with userDivision; Up and Down change the
// division, Esc leaves. Changes no game state.
// The "League" screen. From the main menu it is also where the worm game's
// code is typed (wormHost); the season end shows the final tables without it.
void showLeagueTable(Game& g, bool wormHost = false);

}  // namespace pm
