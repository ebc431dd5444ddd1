// The rules every part of the game applies to players: best position and
// price, the generators of new players (transfer list and the user's first
// squad), the clamp that keeps values in range and the development after a
// match. Rules that draw random numbers take the state and the generator; the
// others take only the record or the state they read.
#pragma once

#include <cstdint>

#include "platform/random.h"
#include "state/game_state.h"
#include "state/league_files.h"

namespace pm {

// The four position scores of a player.
struct PositionScores {
    int32_t attack = 0;       // 5 shooting + 3 speed + passing + aggression
    int32_t midfield = 0;     // 5 passing + 2 shooting + 2 speed + tackling
    int32_t defence = 0;      // 5 tackling + 3 speed + passing + aggression
    int32_t goalkeeping = 0;  // 6 keeping + 2 speed + passing
};
PositionScores positionScores(const Player& p);

// The best position: the highest score, ties going to 'M', then 'D', 'G', 'A'.
char bestPosition(const Player& p);

// Sets the player's position and his price (thousands of pounds).
void assignPositionAndPrice(Player& p);
// The same for a position given instead of his best one: the price counts
// that position's score.
void assignPositionAndPrice(Player& p, char position);

// Fills the attributes of TransferList[listSlot] (not name, position or price)
// for a player from division 0 (strongest) to 3.
void generateListedPlayer(GameState& s, Random& r, int listSlot, int division);
// Gives TransferList[listSlot] a new surname.
void nameListedPlayer(GameState& s, Random& r, int listSlot);

// Fills the attributes of Squad[squadSlot] (not name, position or price) for a
// club of userDivision. Slot 1 must be generated before the others.
void generateSquadAttributes(GameState& s, Random& r, int squadSlot);
// Builds the whole squad for the club of Teams.Dat record recordNo, at the
// strength of userDivision.
void buildInitialSquad(GameState& s, Random& r, LeagueFiles& files, int recordNo);

// Brings Squad[squadSlot]'s values back into range (ceilings first, then
// floors); a player worn out below strength 4 may break down.
void clampPlayer(GameState& s, Random& r, int squadSlot);
// Named squad players with no injury.
int fitPlayerCount(const GameState& s);

// After a match: skills, morale, aggression and strength change; a change
// that would move the player to another position is tried again, up to five
// times, and then dropped.
void developAfterMatch(GameState& s, Random& r, int squadSlot, bool notLost);
// The players' recovery after the week's match (or rest): the first eleven
// develop from the match (or freshen when there was none), the reserves
// freshen, heal a week and lose a point of morale.
void restAndRecover(GameState& s, Random& r, bool notLost);

}  // namespace pm
