#include "app/new_game.h"

#include "rules/career/chairman.h"
#include "rules/career/contracts.h"
#include "screens/career/contract_screens.h"
#include "rules/competitions/cup.h"
#include "rules/competitions/fixtures.h"
#include "state/league_data.h"
#include "platform/keys.h"
#include "rules/players/player_rules.h"
#include "rules/players/team_ratings.h"
#include "rules/transfers/transfer_list.h"
#include "rules/transfers/transfer_list.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

constexpr int extendedKey(int scan) { return 256 + scan; }

void put(Screen& s, uint8_t c) { s.write(static_cast<char>(c)); }

// The key help on the top row: key names in red, their meaning in black.
void red(Screen& s) { s.textColor(colour::red); }
void black(Screen& s) { s.textColor(colour::black); }

constexpr const char* difficultyOptions[4] = {
    "     Easy      ",
    "    Normal     ",
    "     Hard      ",
    "  Impossible   ",
};

void drawDifficultyOption(Screen& s, int option, bool highlight) {
    s.textColor(colour::black);
    s.textBackground(highlight ? colour::cyan : colour::lightGrey);
    s.gotoXY(2, option + 3);
    s.write(difficultyOptions[option - 1]);
}

constexpr int clubColumns = 5;
constexpr int clubRows = 19;

void drawClubEntry(Screen& s, const ClubList& list, int c, int r, bool highlight) {
    if (highlight) {
        s.textColor(colour::lightGrey);
        s.textBackground(colour::black);
    } else {
        s.textColor(colour::black);
        s.textBackground(colour::lightGrey);
    }
    s.gotoXY(16 * c + 1, r);
    s.writeRepeated(' ', 15);
    s.gotoXY(16 * c + 1, r);
    s.write(list[clubRows * c + r].name.view());
}

// First record and size of each division's block in Teams.Dat.
struct Block {
    int first;
    int size;
};
constexpr Block divisionBlocks[divisionCount] = {{1, 22}, {23, 24}, {47, 24}, {71, 22}};

}  // namespace

void drawComputerRatings(Random& random, Team& team, int division, int difficulty) {
    auto skill = [&] {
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

void setUpNewGame(Game& g) {
    GameState& st = g.state;
    Random& rnd = g.random;

    st.cupReplay = false;
    st.userInCup = true;
    st.contractYears = 2;
    st.sponsorBonus = false;
    st.groundCapacity = 8000;

    st.interest = 0;
    st.userGoals = 0;
    st.opponentGoals = 0;
    st.youthInvestment = 0;
    st.sponsorship = 0;
    st.pendingLoan = 0;
    st.loansReceived = 0;
    st.feesReceivedPending = 0;
    st.transferFeesReceived = 0;
    st.feesPaidPending = 0;
    st.transferFeesPaid = 0;
    st.pendingRepayment = 0;
    st.bankRepayment = 0;

    st.supporters = 500;
    for (int i = 0; i < 4; ++i) st.supporters += rnd.random(50);

    st.attendance = 0;
    st.gateReceipts = 0;
    st.wages = 0;
    st.repaymentsLeft = 0;
    st.groundWorksCost = 0;
    st.groundMaintenance = 0;
    for (int i = 1; i <= 4; ++i) st.form[i] = 0;

    chooseDifficulty(g);

    st.userDivision = 3;
    st.userSlot = static_cast<int16_t>(chooseClub(g));
    buildInitialSquad(st, g.random, g.files, st.userSlot);

    st.bankBalance = 500000;
    st.broughtForward = 500000;

    showPleaseWait(g);
    buildLeague(g);
    clearLeagueStats(st);
    for (int d = 0; d < divisionCount; ++d) sortDivisionByName(st, d);
    computeTeamRatings(st, st.userSlot);
    orderSquad(st);
    generateTransferList(g);

    st.week = 1;
    st.opponentDivision = 3;
    setLeagueOpponent(st, st.week);

    st.cupWeek = false;
    st.dealsThisWeek = 0;
    st.trainingDays = 3;
    st.marketOpen = false;
    st.gameOver = false;

    updateChairmanLines(st, g.random);
    showNewContract(g, currentContract(st));
    drawCup(st, g.random);
}

void chooseDifficulty(Game& g) {
    Screen& s = g.screen;
    GameState& st = g.state;
    drawBackdrop(s);
    s.gotoXY(3, 1);
    red(s);
    put(s, 0x18);
    put(s, 0x19);
    black(s);
    s.write(" - choose   ");
    put(s, 0xB3);
    s.write("   ");
    red(s);
    s.write("Enter");
    black(s);
    s.write(" - select");

    drawBox(s, 32, 7, 17, 9, colour::lightGrey, colour::white, frame::single, true);
    s.window(32, 8, 49, 16);
    s.textColor(colour::white);
    s.gotoXY(1, 3);
    put(s, 0xC3);
    for (int i = 0; i < 15; ++i) put(s, 0xC4);
    put(s, 0xB4);
    s.textColor(colour::black);
    s.gotoXY(4, 1);
    s.write("  Choose  ");
    s.gotoXY(4, 2);
    s.write("Difficulty");

    st.difficulty = 2;
    for (int k = 1; k <= 4; ++k) drawDifficultyOption(s, k, false);
    drawDifficultyOption(s, st.difficulty, true);

    for (;;) {
        int k = readFullKey(g);
        if (k == key::enter) break;
        int next = st.difficulty;
        if (k == extendedKey(key::up)) --next;
        else if (k == extendedKey(key::down)) ++next;
        else continue;
        if (next < 1) next = 4;
        if (next > 4) next = 1;
        drawDifficultyOption(s, st.difficulty, false);
        drawDifficultyOption(s, next, true);
        st.difficulty = static_cast<int16_t>(next);
    }
    s.textBackground(colour::lightGrey);
    s.textColor(colour::lightGrey);
    s.fullWindow();
}

void readClubList(Game& g, ClubList& list) {
    for (int r = 1; r <= teamRecordCount; ++r) {
        list[r].name = readTeamRecord(g.files, r).clubName;
        list[r].recordNo = static_cast<int16_t>(r);
    }
    for (int pass = 1; pass <= teamRecordCount - 1; ++pass)
        for (int j = 1; j <= teamRecordCount - 1; ++j)
            if (list[j].name > list[j + 1].name) {
                ClubListEntry t = list[j];
                list[j] = list[j + 1];
                list[j + 1] = t;
            }
    for (int k = teamRecordCount + 1; k <= clubListSize; ++k) {
        list[k].name = "Random";
        list[k].recordNo = 0;
    }
}

int chooseClub(Game& g) {
    Screen& s = g.screen;
    drawBackdrop(s);
    s.gotoXY(1, 1);
    red(s);
    s.write("  ");
    put(s, 0x18);
    put(s, 0x19);
    put(s, 0x1B);
    put(s, 0x1A);
    black(s);
    s.write(" - Choose Your Team   ");
    put(s, 0xB3);
    red(s);
    s.write("   Enter");
    black(s);
    s.write(" - Select");

    drawBox(s, 1, 4, 79, 19, colour::lightGrey, colour::black, frame::none, true);
    s.window(1, 4, 79, 23);
    s.textColor(colour::black);
    s.textBackground(colour::lightGrey);

    ClubList list;
    readClubList(g, list);
    for (int c = 0; c < clubColumns; ++c)
        for (int r = 1; r <= clubRows; ++r) drawClubEntry(s, list, c, r, false);

    int c = 0, r = 1;
    drawClubEntry(s, list, c, r, true);
    for (;;) {
        int k = readFullKey(g);
        if (k == key::enter) break;
        int nc = c, nr = r;
        if (k == extendedKey(key::left)) nc = c == 0 ? clubColumns - 1 : c - 1;
        else if (k == extendedKey(key::right)) nc = c == clubColumns - 1 ? 0 : c + 1;
        else if (k == extendedKey(key::up)) nr = r == 1 ? clubRows : r - 1;
        else if (k == extendedKey(key::down)) nr = r == clubRows ? 1 : r + 1;
        else continue;
        drawClubEntry(s, list, c, r, false);
        drawClubEntry(s, list, nc, nr, true);
        c = nc;
        r = nr;
    }
    int entry = clubRows * c + r;
    int record = entry > teamRecordCount ? g.random.random(teamRecordCount) + 1 : list[entry].recordNo;

    s.textBackground(colour::lightGrey);
    s.textColor(colour::lightGrey);
    s.fullWindow();
    return record;
}

void buildLeague(Game& g) {
    GameState& st = g.state;
    const int chosen = st.userSlot;  // a record number until the league is built
    for (int d = 0; d < divisionCount; ++d) {
        int slot = 0;
        const Block& b = divisionBlocks[d];
        for (int r = b.first; r < b.first + b.size && slot < clubsPerDivision; ++r) {
            if (r == chosen) continue;
            TeamRecord rec = readTeamRecord(g.files, r);
            Team& t = st.teams[d][++slot];
            t.name = rec.clubName;
            t.colour = rec.colour;
            t.recordNo = static_cast<int16_t>(r);
            drawComputerRatings(g.random, t, d, st.difficulty);
        }
    }
    TeamRecord own = readTeamRecord(g.files, chosen);
    st.userSlot = static_cast<int16_t>(g.random.random(clubsPerDivision) + 1);
    Team& user = st.teams[3][st.userSlot];
    user.name = own.clubName;
    user.colour = own.colour;
    // The club that held the slot has left the game: the slot's players are
    // now the chosen club's, for the day another manager fields them (and
    // for the transfer list's draws from the club).
    user.recordNo = static_cast<int16_t>(chosen);
}

}  // namespace pm
