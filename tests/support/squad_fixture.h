// Small squads for the player and squad screen tests.
#pragma once

#include <cstdio>
#include <string_view>

#include "state/game_state.h"

namespace pm::test {

// A player with every skill, morale, aggression and strength at v, each
// skill's ceiling at 2v, and the given position letter.
inline Player makePlayer(std::string_view name, char position, int16_t v = 50) {
    Player p;
    p.name = name;
    p.age = 20;
    p.position = position;
    p.shooting = p.passing = p.tackling = p.keeping = p.speed = v;
    p.shootingMax = p.passingMax = p.tacklingMax = p.keepingMax = p.speedMax = static_cast<int16_t>(2 * v);
    p.morale = p.aggression = p.strength = v;
    return p;
}

// Fills slots 1..count with "Player 01".. in a 1-4-3-3 order and the rest of
// the substitutes as midfielders; the other slots are empty.
inline void fillSquad(GameState& s, int count, int16_t v = 50) {
    constexpr char shape[] = "GDDDDMMMAAAMDMAMDMAM";
    for (int i = 1; i <= squadSize; ++i) {
        if (i > count) {
            s.Squad[i] = Player{};
            continue;
        }
        char name[16];
        std::snprintf(name, sizeof name, "Player %02d", i);
        s.Squad[i] = makePlayer(name, shape[i - 1], v);
    }
}

}  // namespace pm::test
