// The week's other results: every league match of the four divisions in a
// league week, the user's own as he played it and the rest by quick result.
#pragma once

#include <cstdint>

#include "platform/random.h"
#include "rules/match/quick_results.h"
#include "state/game_state.h"

namespace pm {

// The league matches of one week in every division, in grid order.
inline constexpr int matchesPerWeek = 10;

struct WeekMatch {
    int16_t homeSlot = 0;
    int16_t awaySlot = 0;
    Score score{};
};

struct DivisionWeek {
    int16_t count = 0;  // matches found in the grid for this week, at most ten
    Array1<WeekMatch, matchesPerWeek> match{};
};

using WeekResults = IndexedArray<DivisionWeek, 0, divisionCount - 1>;

// Plays league week `week` in all four divisions: the user's match stands from
// userGoals/opponentGoals, every other is decided by quickResult and recorded;
// every club's ratings drift after its result. Returns the results, division
// by division, for the screen that lists them.
WeekResults playOtherMatches(GameState& s, Random& r, int week);

}  // namespace pm
