// The transfer list: 32 players offered by computer clubs, always nine
// attackers, nine midfielders, nine defenders and five goalkeepers. It is drawn
// whole at the start of a game; afterwards one place at a time gets a new
// player (after every Play, and the place of a player the user buys).
#pragma once

#include <cstdint>

#include "platform/random.h"
#include "state/game_state.h"

namespace pm {

// How many listed players a position may have: 9 for 'A', 'M' and 'D', 5 for 'G'.
int listPositionCap(char position);
// The count field of a position on the list (listAttackers for 'A', ...);
// nullptr for a letter that is no position.
int16_t* listPositionCount(GameState& s, char position);

// Fills all 32 places afresh, clearing the position counts and the record of
// which (club record, squad number 14-20) pairs have been credited.
void generateTransferList(GameState& s, Random& r);
// Puts a new player into TransferList[slot]. The caller has already taken the
// player who stood there off the count of his position, so the newcomer has
// that position.
void replaceListedPlayer(GameState& s, Random& r, int slot);
// After a Play: one place, drawn at random, gets a new player.
void refreshListPlace(GameState& s, Random& r);

// True while some club other than the user's still has a (record, number)
// pair not yet credited to a listed player, so a draw can succeed.
bool listDrawPossible(const GameState& s);

}  // namespace pm
