#include "support/playable_game.h"

#include "rules/competitions/cup.h"
#include "rules/competitions/fixtures.h"
#include "state/league_data.h"
#include "app/new_game.h"
#include "rules/players/player_rules.h"
#include "rules/players/team_ratings.h"

namespace pm::test {

void setUpPlayableGame(Game& g, int record, int difficulty) {
    GameState& s = g.state;
    loadFixtures(g.state, g.files);
    s.difficulty = static_cast<int16_t>(difficulty);
    s.userDivision = 3;
    s.userSlot = static_cast<int16_t>(record);
    buildInitialSquad(g.state, g.random, g.files, record);
    buildLeague(g);
    clearLeagueStats(s);
    for (int d = 0; d < divisionCount; ++d) sortDivisionByName(s, d);
    computeTeamRatings(s, s.userSlot);
    orderSquad(s);
    s.week = 1;
    s.opponentDivision = 3;
    setLeagueOpponent(s, 1);
    drawCup(s, g.random);
}

}  // namespace pm::test
