// A new game from nothing: the counters, the difficulty, the club, the squad,
// the league and what the other subsystems set up for the first week.
#pragma once

#include "ui/game.h"

namespace pm {

void setUpNewGame(Game& g);
// The difficulty dialog: sets difficulty (1 Easy .. 4 Impossible).
void chooseDifficulty(Game& g);
// The club dialog: returns a Teams.Dat record number 1-92.
int chooseClub(Game& g);
// Fills the four divisions from Teams.Dat, leaving out the chosen club
// (userSlot holds its record number), and puts the user's club into a random
// slot of Division Three; userSlot is that slot afterwards.
void buildLeague(Game& g);

// The seven ratings of a computer club of division d, drawn in rating order.
void drawComputerRatings(Random& random, Team& team, int division, int difficulty);

// The club list of the club dialog: 92 clubs sorted by name, then three
// "Random" entries.
struct ClubListEntry {
    Name name;
    int16_t recordNo = 0;
};
inline constexpr int clubListSize = teamRecordCount + 3;
using ClubList = Array1<ClubListEntry, clubListSize>;
void readClubList(Game& g, ClubList& list);

}  // namespace pm
