/*
 * Small rules on the shared GameState: recognising empty player slots, resetting league records,
 * moving clubs so that the user's position follows, and adding money without wrap-around.
 */
#include "state/game_state.h"

#include <limits>
#include <utility>

namespace pm {

bool isEmptySlot(const Player& p) { return p.name == Name::spaces(15); }

void clearLeagueStats(GameState& s) {
    for (int d = 0; d < divisionCount; ++d)
        for (int t = 1; t <= clubsPerDivision; ++t) {
            Team& team = s.teams[d][t];
            team.won = team.lost = team.drawn = 0;
            team.goalsFor = team.goalsAgainst = 0;
        }
}

void swapClubs(GameState& s, int d1, int t1, int d2, int t2) {
    // The two tests must exclude each other: after the first branch the user stands at d2, t2, and
    // a separate second test would move him back.
    if (d1 == s.userDivision && t1 == s.userSlot) {
        s.userDivision = static_cast<int16_t>(d2);
        s.userSlot = static_cast<int16_t>(t2);
    } else if (d2 == s.userDivision && t2 == s.userSlot) {
        s.userDivision = static_cast<int16_t>(d1);
        s.userSlot = static_cast<int16_t>(t1);
    }
    std::swap(s.teams[d1][t1], s.teams[d2][t2]);
}

void sortDivisionByName(GameState& s, int d) {
    // Pass i settles slot 21 - i, so j + 1 never exceeds 20; equal names are not swapped.
    for (int i = 1; i <= 19; ++i)
        for (int j = 1; j <= 20 - i; ++j)
            if (s.teams[d][j].name > s.teams[d][j + 1].name) swapClubs(s, d, j, d, j + 1);
}

int32_t addMoney(int32_t a, int64_t b) {
    // 2147483000 plus 1000 is 2147484000 in 64 bits and is returned as 2147483647.
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

}  // namespace pm
