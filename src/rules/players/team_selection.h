// Whether the user's first eleven can take the field: the check the Play
// command makes before a week is played.
#pragma once

#include "state/game_state.h"

namespace pm {

// True when any of squad slots 1-11 is injured.
bool anyInjuredInTeam(const GameState& s);
// True when the squad's fit players make a team the squad screen accepts:
// eleven of them with at most one goalkeeper. An injured man in the eleven
// stops the week only while such a team could be picked; after a sale has
// left too few fit players the week is played all the same, for only a
// played week lets the injured reserves heal.
bool fitElevenPossible(const GameState& s);

}  // namespace pm
