// A league for the competition tests: four divisions of twenty clubs named in
// alphabetical slot order, and the sample fixture grid loaded into the state.
#pragma once

#include <array>
#include <cstdio>

#include "support/test_game.h"
#include "ui/toolkit.h"

namespace pm::test {

inline void loadSampleGrid(GameState& s, LeagueFiles& files) {
    std::array<int16_t, fixtureValueCount> v{};
    files.fixtureValues(v);
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 20; ++j) s.FixtureGrid[i][j] = v[static_cast<std::size_t>((i - 1) * 20 + (j - 1))];
}

// Club names "D<d> Club <slot>", colour 1 + slot % 6; ratings all 50.
inline void fillLeague(GameState& s) {
    for (int d = 0; d < divisionCount; ++d)
        for (int slot = 1; slot <= clubsPerDivision; ++slot) {
            Team& t = s.teams[d][slot];
            char buf[16];
            std::snprintf(buf, sizeof buf, "D%d Club %02d", d, slot);
            t = Team{};
            t.name = buf;
            t.colour = static_cast<int16_t>(1 + slot % 6);
            t.keepingRating = t.defenseRating = t.midfieldRating = t.attackRating = 50;
            t.moraleRating = t.strengthRating = t.aggressionRating = 50;
        }
}

inline void setUpLeague(TestGame& tg) {
    fillLeague(*tg.state);
    loadSampleGrid(*tg.state, tg.files);
}

// The same league for the rules alone: the state, a seeded generator and the
// sample files, and no screen, keyboard or clock anywhere.
struct RulesLeague {
    explicit RulesLeague(uint64_t seed = 1) : random(seed), files(sampleTeamsFile(), sampleFixturesFile()) {
        fillLeague(*state);
        loadSampleGrid(*state, files);
    }
    std::unique_ptr<GameState> state = std::make_unique<GameState>();
    GameRandom random;
    MemoryLeagueFiles files;
};

// A club's league counters.
inline void setRecord(Team& t, int won, int drawn, int lost, int gf, int ga) {
    t.won = static_cast<int16_t>(won);
    t.drawn = static_cast<int16_t>(drawn);
    t.lost = static_cast<int16_t>(lost);
    t.goalsFor = static_cast<int16_t>(gf);
    t.goalsAgainst = static_cast<int16_t>(ga);
}

// The slot paired with `slot` in grid week gw, and whether `slot` is the row.
struct Pairing {
    int other = 0;
    bool isRow = false;
    int cells = 0;
};
inline Pairing pairingOf(const GameState& s, int gw, int slot) {
    Pairing p;
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 20; ++j)
            if (s.FixtureGrid[i][j] == gw && (i == slot || j == slot)) {
                ++p.cells;
                p.other = i == slot ? j : i;
                p.isRow = i == slot;
            }
    return p;
}

}  // namespace pm::test
