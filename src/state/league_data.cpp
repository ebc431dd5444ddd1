#include "state/league_data.h"

#include <array>

namespace pm {

TeamRecord readTeamRecord(Game& g, int recordNo) {
    if (recordNo < 1) recordNo = 1;
    if (recordNo > teamRecordCount) recordNo = teamRecordCount;
    return g.files.teamRecord(recordNo);
}

void loadFixtures(Game& g) {
    auto& grid = g.state.FixtureGrid;
    for (auto& row : grid) row.fill(0);
    std::array<int16_t, fixtureValueCount> values{};
    g.files.fixtureValues(values);
    for (int i = 1; i <= clubsPerDivision; ++i)
        for (int j = 1; j <= clubsPerDivision; ++j)
            grid[i][j] = values[static_cast<std::size_t>(clubsPerDivision * (i - 1) + (j - 1))];
}

void loadOpponentSquad(Game& g, int slot, int division) {
    if (division < 0 || division >= divisionCount || slot < 1 || slot > clubsPerDivision) return;
    GameState& s = g.state;
    // Read first: a file error leaves the squad as it was.
    const TeamRecord record = readTeamRecord(g, s.teams[division][slot].recordNo);

    OpponentPlayers& squad = s.OpponentSquad;
    for (int k = 1; k <= opponentSquadSize; ++k) squad.name[k] = record.playerName[k];

    squad.position[1] = goalkeeper;
    for (int k = 2; k <= 5; ++k) squad.position[k] = defender;
    if (g.random.random(2) == 1) {
        squad.position[6] = defender;  // five at the back, two up front
        squad.position[9] = midfielder;
    } else {
        squad.position[6] = midfielder;  // four at the back, three up front
        squad.position[9] = attacker;
    }
    squad.position[7] = midfielder;
    squad.position[8] = midfielder;
    squad.position[10] = attacker;
    squad.position[11] = attacker;

    s.opponentDefenders = 0;
    s.opponentMidfielders = 0;
    s.opponentAttackers = 0;
    for (int k = 2; k <= 11; ++k) {
        switch (squad.position[k]) {
            case defender: ++s.opponentDefenders; break;
            case midfielder: ++s.opponentMidfielders; break;
            case attacker: ++s.opponentAttackers; break;
            default: break;
        }
    }

    squad.position[12] = g.random.random(2) == 1 ? attacker : defender;
    squad.position[13] = g.random.random(2) == 1 ? midfielder : defender;
}

}  // namespace pm
