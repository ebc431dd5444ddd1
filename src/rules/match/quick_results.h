// Every match but the user's: a goal model on the two clubs' team ratings.
#pragma once

#include <cstdint>

#include "platform/random.h"
#include "state/game_state.h"

namespace pm {

struct Score {
    int16_t home = 0;
    int16_t away = 0;
    friend constexpr bool operator==(const Score&, const Score&) = default;
};

// One match decided from the ratings of the home club (homeSlot, homeDivision)
// and the away club. Outside a cup week both clubs' league records are updated.
Score quickResult(GameState& s, Random& r, int homeSlot, int homeDivision, int awaySlot, int awayDivision);

}  // namespace pm
