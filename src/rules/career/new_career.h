// A new career from nothing: the counters, the club dialog's list and the
// chosen club, the league built from Teams.Dat, and the first week. The
// dialogs that ask for the difficulty and the club are the new game's
// screens; the game's flow runs these rules around them.
#pragma once

#include <cstdint>

#include "platform/random.h"
#include "rules/career/contracts.h"
#include "state/game_state.h"
#include "state/league_files.h"

namespace pm {

// The counters before the dialogs: no money moved yet, no loan, no cup
// replay, the user in the cup with a two-year contract, a ground of 8000, no
// form, and 500 supporters with four draws of Random(50) on top.
void startCareer(GameState& s, Random& r);

// The club list of the club dialog: 92 clubs sorted by name, then three
// "Random" entries (record 0).
struct ClubListEntry {
    Name name;
    int16_t recordNo = 0;
};
inline constexpr int clubListSize = teamRecordCount + 3;
using ClubList = Array1<ClubListEntry, clubListSize>;
void readClubList(LeagueFiles& files, ClubList& list);

// The Teams.Dat record of the club chosen in the dialog: record itself, or
// for a "Random" entry (record 0) one of the 92 drawn with Random(92).
int chosenClubRecord(Random& r, int record);

// The chosen club in Division Three with its first squad from Teams.Dat
// record `record` and 500000 in the bank. userSlot holds the record number
// until buildLeague gives the club its slot.
void takeChosenClub(GameState& s, Random& r, LeagueFiles& files, int record);

// The seven ratings of a computer club of division d, drawn in rating order.
void drawComputerRatings(Random& random, Team& team, int division, int difficulty);

// Fills the four divisions from Teams.Dat, leaving out the chosen club
// (userSlot holds its record number), and puts the user's club into a random
// slot of Division Three; userSlot is that slot afterwards.
void buildLeague(GameState& s, Random& r, LeagueFiles& files);

// buildLeague, then the league ready for its first match: every table
// cleared, the divisions sorted by name, the user's ratings and team order.
void buildNewLeague(GameState& s, Random& r, LeagueFiles& files);

// The first week of the first season: its league opponent, three training
// days, the market shut, the chairman's first remarks and the cup drawn.
// Returns the first contract's terms.
NewContract openFirstSeason(GameState& s, Random& r);

}  // namespace pm
