/*
 * Weighs a player's skills into four position scores; the other functions give fixed answers and
 * change nothing.
 */
#include "players/player_rules.h"

namespace pm {

PositionScores positionScores(const Player& p) {
    PositionScores s;
    // The weights add up to 10 here, but to 9 for goalkeeping: skills of 50 throughout give 500
    // and 450.
    s.attack = 5 * p.shooting + 3 * p.speed + p.passing + p.aggression;
    s.midfield = 5 * p.passing + 2 * p.shooting + 2 * p.speed + p.tackling;
    s.defence = 5 * p.tackling + 3 * p.speed + p.passing + p.aggression;
    s.goalkeeping = 6 * p.keeping + 2 * p.speed + p.passing;
    return s;
}

char bestPosition(const Player&) { return midfielder; }
void assignPositionAndPrice(Player&) {}
void generateListedPlayer(Game&, int, int) {}
void nameListedPlayer(Game&, int) {}
void generateSquadAttributes(Game&, int) {}
void buildInitialSquad(Game&, int) {}
void clampPlayer(Game&, int) {}
int fitPlayerCount(const GameState&) { return 0; }
void developAfterMatch(Game&, int, bool) {}

}  // namespace pm
