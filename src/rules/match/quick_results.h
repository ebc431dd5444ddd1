// Every match but the user's: a goal model on the two clubs' team ratings,
// the week's other league matches of all four divisions and the screen that
// lists a league week's results.
#pragma once

#include <cstdint>

#include "ui/game.h"

namespace pm {

struct Score {
    int16_t home = 0;
    int16_t away = 0;
    friend constexpr bool operator==(const Score&, const Score&) = default;
};

// One match decided from the ratings of the home club (homeSlot, homeDivision)
// and the away club. Outside a cup week both clubs' league records are updated.
Score quickResult(GameState& s, Random& r, int homeSlot, int homeDivision, int awaySlot, int awayDivision);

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

// Makes the results of league week `week` for all four divisions: the user's
// match from userGoals/opponentGoals, every other by quickResult; every club's
// ratings drift after its result.
void playOtherMatches(Game& g, int week, WeekResults& results);

// Plays the week's other matches and shows the results division by division
// until Esc.
void showWeekResults(Game& g, int week);

}  // namespace pm
