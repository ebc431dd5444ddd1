// The game's readers of its two data files: the fixture grid, read once at
// start, and the club records of Teams.Dat (the opponent's squad, the club
// list, the league and the user's first squad).
//
// Errors: a missing file stops the game with DataFileError{2}, a file too
// short for what a reader needs with DataFileError{100}; the game ends with
// that number. loadOpponentSquad reads before it changes anything or draws.
#pragma once

#include "ui/game.h"
#include "state/league_files.h"

namespace pm {

// Record recordNo of Teams.Dat, read from record 1 forwards. A number outside
// 1..92 is taken as the nearest of 1 and 92. The record's colour is already
// 0..15 and its names at most 15 characters, whatever the file holds.
TeamRecord readTeamRecord(Game& g, int recordNo);

// Fills FixtureGrid from Fixtures.Dat: every cell 0 first, then integer number
// 20 * (i - 1) + j of the file into FixtureGrid[i][j], values as read.
void loadFixtures(Game& g);

// Fills OpponentSquad with names 1-13 of the record of teams[division][slot]
// and gives it positions: 'G', four 'D', then one Random(2) for the formation
// (1: 'D' at 6 and 'M' at 9, 0: 'M' at 6 and 'A' at 9), 'M' at 7 and 8, 'A' at
// 10 and 11; sets the three counts over positions 2-11; then one Random(2)
// each for the substitutes ('A' or 'D' at 12, 'M' or 'D' at 13). A slot or
// division outside the league changes nothing.
void loadOpponentSquad(Game& g, int slot, int division);

}  // namespace pm
