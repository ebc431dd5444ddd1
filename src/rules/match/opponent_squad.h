// The computer club's side for a match: its names from Teams.Dat and the
// formation it lines up in.
#pragma once

#include "platform/random.h"
#include "state/game_state.h"
#include "state/league_files.h"

namespace pm {

// Fills OpponentSquad with names 1-13 of the record of teams[division][slot]
// and gives it positions: 'G', four 'D', then one Random(2) for the formation
// (1: 'D' at 6 and 'M' at 9, 0: 'M' at 6 and 'A' at 9), 'M' at 7 and 8, 'A' at
// 10 and 11; sets the three counts over positions 2-11; then one Random(2)
// each for the substitutes ('A' or 'D' at 12, 'M' or 'D' at 13). A slot or
// division outside the league changes nothing. The record is read before
// anything changes or is drawn, so a file error leaves the squad as it was.
void loadOpponentSquad(GameState& s, Random& random, LeagueFiles& files, int slot, int division);

}  // namespace pm
