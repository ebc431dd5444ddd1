/*
 * Turns the clubs' final counters into the outcome of one season, then sets up the next.
 * closeSeason reads the standings and reports what they bring, but leaves the clubs where they
 * are; promoteAndRelegate works out the same standings again and moves them; startNewSeason clears
 * the counters both depend on. They must run in that order, and the GameState is all they share.
 */
#include "rules/competitions/end_of_season.h"

#include <cstdint>

#include "rules/competitions/cup.h"
#include "rules/competitions/fixtures.h"
#include "rules/competitions/league_table.h"
#include "rules/players/player_rules.h"

namespace pm {

namespace {

using Standings = IndexedArray<DivisionOrder, 0, divisionCount - 1>;

Standings finalStandings(const GameState& s) {
    Standings st{};
    for (int d = 0; d < divisionCount; ++d) st[d] = sortDivision(s, d);
    return st;
}

// A season older and fresher without wrapping round, even for the absurd
// values a hand-edited saved game may hold.
int16_t plusSaturated(int16_t value, int amount) {
    const int sum = value + amount;
    return static_cast<int16_t>(sum > INT16_MAX ? INT16_MAX : sum);
}

}  // namespace

int32_t seasonTicketSales(Random& r, int division, int finalPosition) {
    const int32_t share = 5 - division;
    int32_t sales = share * (7 - division) * 1000;
    // Each place further down costs 10 * share more than the one before it. In division 0 the
    // winner gets 35000 - 50 = 34950 and the 20th club 35000 - 10500 = 24500, both before the last
    // random amount.
    for (int k = 1; k <= finalPosition; ++k) sales -= 10 * k * share;
    if (sales < 0) sales = r.random(1000) + share * 1000;
    return sales + r.random(1000);
}

bool decideSack(Random& r, int finalPosition) {
    if (finalPosition >= 19) return r.random(15) != 1;
    if (finalPosition >= 16) return r.random(4) == 1;
    return false;
}

SeasonNews seasonNews(int division, int finalPosition) {
    if (division == 0 && finalPosition == 1) return SeasonNews::champions;
    if (division >= 1 && finalPosition <= 3) return SeasonNews::promoted;
    if (division <= 2 && finalPosition >= 18) return SeasonNews::relegated;
    return SeasonNews::none;
}

void promoteAndRelegate(GameState& s) {
    // The standings are taken before any club moves; each slot moves at most
    // once, so the later pairs still find their clubs where the table put them.
    const Standings st = finalStandings(s);
    for (int upper = 0; upper + 1 < divisionCount; ++upper) {
        const int lower = upper + 1;
        // k = 0 pairs 18th with 1st and k = 2 pairs 20th with 3rd. A middle division gives up its
        // top three in one round and its bottom three in the next.
        for (int k = 0; k < 3; ++k) swapClubs(s, upper, st[upper][18 + k], lower, st[lower][1 + k]);
    }
}

void startNewSeason(GameState& s, Random& r) {
    s.week = 1;
    clearLeagueStats(s);
    s.opponentDivision = s.userDivision;
    for (int i = 1; i <= squadSize; ++i) {
        Player& p = s.Squad[i];
        p.seasonGames = 0;
        p.seasonGoals = 0;
        p.age = plusSaturated(p.age, 1);
        p.strength = plusSaturated(p.strength, 20 + r.random(25));
        clampPlayer(s, r, i);
    }
    for (int d = 0; d < divisionCount; ++d) sortDivisionByName(s, d);
    // The fixture grid pairs slots, not clubs, so the opponent is looked up only after sorting has
    // settled who sits where.
    setLeagueOpponent(s, 1);
}

SeasonEnd closeSeason(GameState& s, Random& r) {
    --s.contractYears;
    drawCup(s, r);
    s.userInCup = true;
    s.marketOpen = false;

    SeasonEnd end;
    const Standings st = finalStandings(s);
    end.champions = s.teams[0][st[0][1]].name;
    for (int upper = 0; upper + 1 < divisionCount; ++upper) {
        const int lower = upper + 1;
        for (int k = 1; k <= 3; ++k) {
            end.exchanges[upper].promoted[k] = s.teams[lower][st[lower][k]].name;
            end.exchanges[upper].relegated[k] = s.teams[upper][st[upper][17 + k]].name;
        }
    }

    end.division = s.userDivision;
    // Last place stands if the user's slot is not found in the table.
    end.finalPosition = clubsPerDivision;
    for (int p = 1; p <= clubsPerDivision; ++p)
        if (st[end.division][p] == s.userSlot) end.finalPosition = static_cast<int16_t>(p);
    end.news = seasonNews(end.division, end.finalPosition);

    end.ticketSales = seasonTicketSales(r, end.division, end.finalPosition);
    // The flag is only raised here: one already set survives a good finish and is reported in
    // end.sacked.
    if (decideSack(r, end.finalPosition)) s.sacked = true;
    end.sacked = s.sacked;

    // The final tables: no club is marked as the next opponent.
    s.opponentSlot = 0;
    s.bankBalance = addMoney(s.bankBalance, end.ticketSales);
    s.gateReceipts = addMoney(s.gateReceipts, end.ticketSales);
    return end;
}

}  // namespace pm
