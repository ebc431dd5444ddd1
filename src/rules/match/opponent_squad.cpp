/*
 * Turns one club's record into the side shown in the shared OpponentSquad: names first, then
 * positions, then the three line counts. Those counts are taken from the finished starting eleven,
 * so they must follow the position writes.
 */
#include "rules/match/opponent_squad.h"

#include "state/league_data.h"

namespace pm {

void loadOpponentSquad(GameState& s, Random& random, LeagueFiles& files, int slot, int division) {
    // Slots count from 1 while divisions count from 0, hence the different lower bounds.
    if (division < 0 || division >= divisionCount || slot < 1 || slot > clubsPerDivision) return;
    // Read first: a file error leaves the squad as it was.
    const TeamRecord record = readTeamRecord(files, s.teams[division][slot].recordNo);

    OpponentPlayers& squad = s.OpponentSquad;
    for (int k = 1; k <= opponentSquadSize; ++k) squad.name[k] = record.playerName[k];

    squad.position[1] = goalkeeper;
    for (int k = 2; k <= 5; ++k) squad.position[k] = defender;
    if (random.random(2) == 1) {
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

    // A draw of 1 gives 5 defenders, 3 midfielders and 2 attackers; a draw of 0 gives 4, 3 and 3.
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

    squad.position[12] = random.random(2) == 1 ? attacker : defender;
    squad.position[13] = random.random(2) == 1 ? midfielder : defender;
}

}  // namespace pm
