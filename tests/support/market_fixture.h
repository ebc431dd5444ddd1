// A league and a transfer list for the transfer tests, and the draws one
// transfer-list candidate makes, for scripted tests.
#pragma once

#include <cstdio>

#include "support/test_game.h"

namespace pm::test {

// Clubs "D<d> Club <slot>" with colour 1 + slot % 6 and record numbers 1..80.
inline void fillMarketLeague(GameState& s) {
    for (int d = 0; d < divisionCount; ++d)
        for (int slot = 1; slot <= clubsPerDivision; ++slot) {
            Team& t = s.teams[d][slot];
            char buf[16];
            std::snprintf(buf, sizeof buf, "D%d Club %02d", d, slot);
            t = Team{};
            t.name = buf;
            t.colour = static_cast<int16_t>(1 + slot % 6);
            t.recordNo = static_cast<int16_t>(d * clubsPerDivision + slot);
        }
    s.userDivision = 3;
    s.userSlot = 5;
}

// The draws of a generated player of division b whose best position is
// `position`: every draw lowest except the skill that makes the position.
inline void scriptListedPlayer(ScriptedRandom& r, int b, char position) {
    const int skill = (5 - b) * (10 - b), speed = (5 - b) * (11 - b);
    auto top = [&](char p) { return position == p ? skill - 1 : 0; };
    r.expect(12, 0);
    r.expect(skill, top('A'));  // shooting
    r.expect(skill, top('M'));  // passing
    r.expect(skill, top('D'));  // tackling
    r.expect(skill, top('G'));  // keeping
    r.expect(speed, 0);
    for (int i = 0; i < 3; ++i) r.expect(55, 0);
}

// The surname draws: the first name of the "A" group.
inline void scriptSurname(ScriptedRandom& r, int groupSize) {
    r.expect(41, 0);
    r.expect(groupSize, 0);
}

}  // namespace pm::test
