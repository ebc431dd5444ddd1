/*
 * Builds a new career in stages that must run in order: startCareer() sets the counters,
 * takeChosenClub() notes the club and its squad, buildNewLeague() fills the divisions, and
 * openFirstSeason() prepares week 1. Between the second and third stages userSlot holds a
 * Teams.Dat record number, not a slot, so it must not be used as an index into a division.
 */
#include "rules/career/new_career.h"

#include "rules/career/chairman.h"
#include "rules/club/finances.h"
#include "rules/competitions/cup.h"
#include "rules/competitions/fixtures.h"
#include "rules/players/player_rules.h"
#include "rules/players/team_ratings.h"
#include "state/league_data.h"

namespace pm {

namespace {

// First record and size of each division's block in Teams.Dat.
struct Block {
    int first;
    int size;
};
// The blocks follow on without gaps and cover records 1 to 92.
constexpr Block divisionBlocks[divisionCount] = {{1, 22}, {23, 24}, {47, 24}, {71, 22}};

}  // namespace

void startCareer(GameState& st, Random& rnd) {
    st.cupReplay = false;
    st.userInCup = true;
    st.contractYears = 2;
    st.sponsorBonus = false;
    st.groundCapacity = 8000;

    st.userGoals = 0;
    st.opponentGoals = 0;
    clearClubAccounts(st);

    st.supporters = 500;
    // Four draws of 0 to 49 give 500 to 696 supporters in all, with middling totals likelier than
    // the ends.
    for (int i = 0; i < 4; ++i) st.supporters += rnd.random(50);

    for (int i = 1; i <= 4; ++i) st.form[i] = 0;
}

void readClubList(LeagueFiles& files, ClubList& list) {
    for (int r = 1; r <= teamRecordCount; ++r) {
        list[r].name = readTeamRecord(files, r).clubName;
        list[r].recordNo = static_cast<int16_t>(r);
    }
    // A bubble sort over entries counted from 1. The strict comparison leaves equal names in
    // record order, and each record number moves with its name.
    for (int pass = 1; pass <= teamRecordCount - 1; ++pass)
        for (int j = 1; j <= teamRecordCount - 1; ++j)
            if (list[j].name > list[j + 1].name) {
                ClubListEntry t = list[j];
                list[j] = list[j + 1];
                list[j + 1] = t;
            }
    // Added after the sort, so these entries stay at the end of the list.
    for (int k = teamRecordCount + 1; k <= clubListSize; ++k) {
        list[k].name = "Random";
        list[k].recordNo = 0;
    }
}

int chosenClubRecord(Random& r, int record) { return record == 0 ? r.random(teamRecordCount) + 1 : record; }

void takeChosenClub(GameState& st, Random& r, LeagueFiles& files, int record) {
    st.userDivision = 3;
    st.userSlot = static_cast<int16_t>(record);
    buildInitialSquad(st, r, files, st.userSlot);

    st.bankBalance = 500000;
    st.broughtForward = 500000;
}

void drawComputerRatings(Random& random, Team& team, int division, int difficulty) {
    auto skill = [&] {
        // In division 3 at difficulty 1 this is 0 to 12 plus 7 plus 6, so 13 to 25; in division 0
        // it is 34 to 46.
        return static_cast<int16_t>(random.random(3 * difficulty + 10) + 7 * (4 - division) + 6 * difficulty);
    };
    team.keepingRating = skill();
    team.defenseRating = skill();
    team.midfieldRating = skill();
    team.attackRating = skill();
    team.moraleRating = static_cast<int16_t>(random.random(60) + 15);
    team.strengthRating = static_cast<int16_t>(random.random(50) + 25);
    team.aggressionRating = static_cast<int16_t>(random.random(60) + 15);
}

void buildLeague(GameState& st, Random& random, LeagueFiles& files) {
    const int chosen = st.userSlot;  // a record number until the league is built
    for (int d = 0; d < divisionCount; ++d) {
        int slot = 0;
        const Block& b = divisionBlocks[d];
        // Stops when the division is full, so a block's last records may be left out. Skipping the
        // chosen club lets the next record move up.
        for (int r = b.first; r < b.first + b.size && slot < clubsPerDivision; ++r) {
            if (r == chosen) continue;
            TeamRecord rec = readTeamRecord(files, r);
            Team& t = st.teams[d][++slot];
            t.name = rec.clubName;
            t.colour = rec.colour;
            t.recordNo = static_cast<int16_t>(r);
            drawComputerRatings(random, t, d, st.difficulty);
        }
    }
    TeamRecord own = readTeamRecord(files, chosen);
    // From here userSlot is a real slot. The club already there is overwritten, but its drawn
    // ratings stay until buildNewLeague() computes the user's.
    st.userSlot = static_cast<int16_t>(random.random(clubsPerDivision) + 1);
    Team& user = st.teams[3][st.userSlot];
    user.name = own.clubName;
    user.colour = own.colour;
    // The club that held the slot has left the game: the slot's players are
    // now the chosen club's, for the day another manager fields them (and
    // for the transfer list's draws from the club).
    user.recordNo = static_cast<int16_t>(chosen);
}

void buildNewLeague(GameState& st, Random& r, LeagueFiles& files) {
    buildLeague(st, r, files);
    clearLeagueStats(st);
    for (int d = 0; d < divisionCount; ++d) sortDivisionByName(st, d);
    // Comes after buildLeague(), as it needs userSlot to be a slot.
    computeTeamRatings(st, st.userSlot);
    orderSquad(st);
}

NewContract openFirstSeason(GameState& st, Random& r) {
    st.week = 1;
    st.opponentDivision = 3;
    setLeagueOpponent(st, st.week);

    st.cupWeek = false;
    st.dealsThisWeek = 0;
    st.trainingDays = 3;
    st.marketOpen = false;
    st.gameOver = false;

    // Follows setting the week to 1, which selects the opening remark, and takes its two draws
    // before the cup's.
    updateChairmanLines(st, r);
    const NewContract terms = currentContract(st);
    drawCup(st, r);
    return terms;
}

}  // namespace pm
