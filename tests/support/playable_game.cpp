/*
 * Takes a GameState through the steps that give a playable first week. The record number serves
 * twice, as the user's slot in division 3 and as the source of the first squad. The league is
 * built before its names are sorted, and the opponent is set once the week and division are known.
 */
#include "support/playable_game.h"

#include "rules/career/new_career.h"
#include "rules/competitions/cup.h"
#include "rules/competitions/fixtures.h"
#include "state/league_data.h"
#include "rules/players/player_rules.h"
#include "rules/players/team_ratings.h"

namespace pm::test {

void setUpPlayableGame(GameState& s, Random& r, LeagueFiles& files, int record, int difficulty) {
    loadFixtures(s, files);
    s.difficulty = static_cast<int16_t>(difficulty);
    s.userDivision = 3;
    s.userSlot = static_cast<int16_t>(record);
    buildInitialSquad(s, r, files, record);
    buildLeague(s, r, files);
    clearLeagueStats(s);
    for (int d = 0; d < divisionCount; ++d) sortDivisionByName(s, d);
    computeTeamRatings(s, s.userSlot);
    orderSquad(s);
    s.week = 1;
    s.opponentDivision = 3;
    setLeagueOpponent(s, 1);
    drawCup(s, r);
}

void setUpPlayableGame(Game& g, int record, int difficulty) {
    setUpPlayableGame(g.state, g.random, g.files, record, difficulty);
}

}  // namespace pm::test
