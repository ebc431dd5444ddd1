// League standings, worked out afresh from the clubs' counters whenever they
// are asked for.
#pragma once

#include <array>
#include <cstdint>

#include "state/game_state.h"

namespace pm {

// Slots of a division by position: element 1 is the leader's slot.
using DivisionOrder = Array1<int16_t, clubsPerDivision>;

// Points of a club: three a win, one a draw.
int leaguePoints(const Team& t);

// A club's figures in its row of a table, in the columns' order: played,
// won, drawn, lost, goals for, goals against, points.
using TableFigures = std::array<int, 7>;
TableFigures tableFigures(const Team& t);

// The standings of `division` as they stand now: by points, then goals
// scored (more first), then goals conceded (fewer first), then name (bytewise).
// Changes nothing and keeps nothing.
DivisionOrder sortDivision(const GameState& s, int division);

// The position (1-20) of the club in `slot` of `division`; 0 for a slot that
// is not 1-20.
int leaguePosition(const GameState& s, int division, int slot);

}  // namespace pm
