// The game's readers of its two data files: the fixture grid, read once at
// start, and the club records of Teams.Dat (the opponent's squad, the club
// list, the league and the user's first squad).
//
// Errors: a missing file stops the game with DataFileError{2}, a file too
// short for what a reader needs with DataFileError{100}; the game ends with
// that number.
#pragma once

#include "state/game_state.h"
#include "state/league_files.h"

namespace pm {

// Record recordNo of Teams.Dat, read from record 1 forwards. A number outside
// 1..92 is taken as the nearest of 1 and 92. The record's colour is already
// 0..15 and its names at most 15 characters, whatever the file holds.
TeamRecord readTeamRecord(LeagueFiles& files, int recordNo);

// Fills FixtureGrid from Fixtures.Dat: every cell 0 first, then integer number
// 20 * (i - 1) + j of the file into FixtureGrid[i][j], values as read.
void loadFixtures(GameState& s, LeagueFiles& files);

}  // namespace pm
