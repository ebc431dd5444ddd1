/*
 * Each check reads a game state that it never changes and reports to Findings, which counts every
 * condition looked at and keeps words only for the ones that fail. A fault does not end a check,
 * so one call can report several. The wording is built late, by closures from say that Findings
 * calls only on failure. checkMainMenuState runs the checks that hold at any main menu, while
 * checkWeeklyMoney stands apart because its sums hold only right after the weekly update. The
 * calendar count from cupRoundsPlayed tells checkCup how many places should be filled.
 */
#include "support/invariants.h"

#include <algorithm>
#include <array>
#include <set>
#include <sstream>
#include <string>

namespace pm::test {

namespace {

const Name& str(const Name& n) { return n; }

template <class T>
void put(std::ostringstream& o, const T& v) {
    o << v;
}
// More specialised than the general template, so a PString is printed through its view and
// everything else by its own output operator.
template <int N>
void put(std::ostringstream& o, const PString<N>& v) {
    o << v.view();
}
// A plain function wins over the templates for a char. A damaged position byte is printed as '?',
// which keeps control characters out of the findings.
inline void put(std::ostringstream& o, char c) { o << (c >= 32 && c < 127 ? c : '?'); }

// The words of a finding, put together only when the check fails.
template <class... T>
auto say(const T&... parts) {
    // The closure holds references to the arguments, some of them temporaries, so it must be
    // called before the full expression that made it ends. Findings::check does so; storing the
    // closure for later would leave dangling references.
    return [&parts...] {
        std::ostringstream o;
        (put(o, parts), ...);
        return o.str();
    };
}

// League weeks that are followed by a cup week, in round order: round 1 comes after week 3, round
// 7 after week 37.
constexpr std::array<int, 7> cupWeeksAfter = {3, 8, 14, 19, 25, 30, 37};
// Indexed by the round itself, so entry 0 is only a filler. Each tie takes two places: 32 in round
// 1, 64 in round 2, then half as many each round down to 2 in round 7.
constexpr std::array<int, 8> tiesOfRound = {0, 16, 32, 16, 8, 4, 2, 1};

// Divisions count from 0 but slots from 1, so slot 0 and the (-1, -1) of an unused place are both
// refused.
bool isClub(int division, int slot) {
    return division >= 0 && division < divisionCount && slot >= 1 && slot <= clubsPerDivision;
}

void checkPlayer(const Player& p, const char* kind, int index, Findings& f) {
    struct Skill {
        const char* name;
        int16_t value, max;
    };
    const Skill skills[] = {{"shooting", p.shooting, p.shootingMax},
                            {"passing", p.passing, p.passingMax},
                            {"tackling", p.tackling, p.tacklingMax},
                            {"keeping", p.keeping, p.keepingMax},
                            {"speed", p.speed, p.speedMax}};
    for (const Skill& k : skills) {
        // The upper limit never falls below 9: a maximum of 6 still allows 3..9, while a maximum
        // of 40 allows 3..40. The explicit int is needed because the two arguments have different
        // types.
        const int top = std::max<int>(k.max, 9);
        f.check(k.value >= 3 && k.value <= top,
                say(kind, " ", index, " ", str(p.name), ": ", k.name, " ", k.value, " outside 3..", top));
    }
    f.check(p.morale <= 100, say(kind, " ", index, " ", str(p.name), ": morale ", p.morale, " above 100"));
    f.check(p.aggression <= 100, say(kind, " ", index, " ", str(p.name), ": aggression ", p.aggression, " above 100"));
    f.check(p.strength >= 1 && p.strength <= 100, say(kind, " ", index, " ", str(p.name), ": strength ", p.strength, " outside 1..100"));
    f.check(p.injuryWeeks >= 0 && p.injuryWeeks <= 10,
            say(kind, " ", index, " ", str(p.name), ": injuryWeeks ", p.injuryWeeks, " outside 0..10"));
    f.check(p.position == goalkeeper || p.position == defender || p.position == midfielder || p.position == attacker,
            say(kind, " ", index, " ", str(p.name), ": position '", p.position, "'"));
    f.check(p.price >= 0, say(kind, " ", index, " ", str(p.name), ": price ", p.price));
}

}  // namespace

std::string Findings::text() const {
    std::string t;
    for (const std::string& s : faults) t += s + "\n";
    return t;
}

// Once an empty slot is met, gap stays set, so every occupied slot behind it is reported. With
// slots 1 to 14 filled, 15 empty and 16 filled, slot 16 is the fault; empty slots at the end are
// fine as long as the first eleven are taken.
void checkSquad(const GameState& s, Findings& f) {
    int occupied = 0;
    bool gap = false;
    for (int i = 1; i <= squadSize; ++i) {
        if (isEmptySlot(s.Squad[i])) {
            gap = true;
        } else {
            f.check(!gap, say("squad slot ", i, " (", str(s.Squad[i].name), ") follows an empty slot"));
            ++occupied;
        }
    }
    for (int i = 1; i <= 11; ++i) f.check(!isEmptySlot(s.Squad[i]), say("squad slot ", i, " of the team is empty"));
    f.check(occupied <= squadSize, say("squad of ", occupied));
}

void checkTransferList(const GameState& s, Findings& f) {
    int a = 0, m = 0, d = 0, g = 0;
    for (int i = 1; i <= transferListSize; ++i) {
        const Player& p = s.TransferList[i];
        f.check(!isEmptySlot(p), say("transfer list place ", i, " is empty"));
        switch (p.position) {
            case attacker: ++a; break;
            case midfielder: ++m; break;
            case defender: ++d; break;
            case goalkeeper: ++g; break;
            default: f.check(false, say("transfer list place ", i, " has position '", p.position, "'"));
        }
        // Origins share their index with the list, so entry i must move together with player i.
        const ClubRef& o = s.transferOrigin[i];
        f.check(isClub(o.division, o.slot), say("transfer list place ", i, " comes from (", o.division, ", ", o.slot, ")"));
    }
    f.check(a == 9 && m == 9 && d == 9 && g == 5, say("transfer list holds ", a, " A, ", m, " M, ", d, " D, ", g, " G"));
    // The stored counts are compared with the tally and not with 9, 9, 9 and 5, so a count that
    // has drifted shows up even when the list itself is right.
    f.check(s.listAttackers == a && s.listMidfielders == m && s.listDefenders == d && s.listGoalkeepers == g,
            say("transfer list counts ", s.listAttackers, "/", s.listMidfielders, "/", s.listDefenders, "/",
                s.listGoalkeepers, " but the list holds ", a, "/", m, "/", d, "/", g));
}

void checkLeague(const GameState& s, Findings& f) {
    // Both sets live across all the divisions, so a club that stands in two different divisions is
    // found as well as one repeated within its own.
    std::set<std::string> names;  // allocated once per check, not per club
    std::set<int> records;
    for (int d = 0; d < divisionCount; ++d) {
        for (int t = 1; t <= clubsPerDivision; ++t) {
            const Team& c = s.teams[d][t];
            f.check(!c.name.empty(), say("division ", d, " slot ", t, " has no club"));
            // The insertion is part of the condition and happens whether or not the check holds;
            // second is false when the name was already there. Two clubs without a name therefore
            // also count as a repeat.
            f.check(names.insert(std::string(c.name.view())).second, say("club ", str(c.name), " stands twice in the league"));
            f.check(c.recordNo >= 1 && c.recordNo <= teamRecordCount,
                    say("club ", str(c.name), " has record ", c.recordNo));
            f.check(records.insert(c.recordNo).second, say("record ", c.recordNo, " is used twice (", str(c.name), ")"));
            f.check(c.colour >= 0 && c.colour <= 15, say("club ", str(c.name), " has colour ", c.colour));
        }
    }
    f.check(isClub(s.userDivision, s.userSlot), say("the user's club is at (", s.userDivision, ", ", s.userSlot, ")"));
    // A slot of -1 means that the user has no opponent, and then the opponent's division is not
    // looked at.
    if (s.opponentSlot != -1) {
        f.check(isClub(s.opponentDivision, s.opponentSlot),
                say("the opponent is at (", s.opponentDivision, ", ", s.opponentSlot, ")"));
        f.check(s.opponentDivision != s.userDivision || s.opponentSlot != s.userSlot, "the user's club plays itself");
        // Only a cup tie may bring clubs of different divisions together.
        if (!s.cupWeek) f.check(s.opponentDivision == s.userDivision, "a league opponent from another division");
    }
}

void checkLeagueGames(const GameState& s, Findings& f) {
    // After the Play of league week w the clubs have played w games; a cup
    // week (and its replays) comes between w and w + 1.
    const int played = s.cupWeek ? s.week : s.week - 1;
    for (int d = 0; d < divisionCount; ++d) {
        // The sums start afresh for each division, because league games stay within one and must
        // balance there.
        int64_t goalsFor = 0, goalsAgainst = 0, won = 0, lost = 0, drawn = 0;
        for (int t = 1; t <= clubsPerDivision; ++t) {
            const Team& c = s.teams[d][t];
            goalsFor += c.goalsFor;
            goalsAgainst += c.goalsAgainst;
            won += c.won;
            lost += c.lost;
            drawn += c.drawn;
            const int games = c.won + c.lost + c.drawn;
            // In league week 9 each club must have played 8 games, and in the cup week that
            // follows league week 8 also 8, since cup games do not enter these counters.
            f.check(games == played, say("division ", d, ": ", str(c.name), " has played ", games, " league games in week ",
                                         s.week, s.cupWeek ? " (cup week)" : "", ", not ", played));
            // Looked at separately because a negative number can hide in a correct total: 4 wins
            // and -1 defeats still make 3 games.
            f.check(c.won >= 0 && c.lost >= 0 && c.drawn >= 0 && c.goalsFor >= 0 && c.goalsAgainst >= 0,
                    say("division ", d, ": ", str(c.name), " has a negative count"));
        }
        f.check(goalsFor == goalsAgainst,
                say("division ", d, ": goals for ", goalsFor, " but goals against ", goalsAgainst));
        f.check(won == lost, say("division ", d, ": ", won, " wins but ", lost, " defeats"));
        // Each drawn game is entered for both clubs, so the division's total is twice the number
        // of such games.
        f.check(drawn % 2 == 0, say("division ", d, ": an odd number of draws (", drawn, ")"));
    }
}

void checkPlayersAndRatings(const GameState& s, Findings& f) {
    // Stops at the first empty slot, so players behind a gap are not examined here; checkSquad is
    // what reports the gap. The transfer list has no such stop, since all its places must be
    // filled.
    for (int i = 1; i <= squadSize && !isEmptySlot(s.Squad[i]); ++i) checkPlayer(s.Squad[i], "squad slot", i, f);
    for (int i = 1; i <= transferListSize; ++i) checkPlayer(s.TransferList[i], "transfer list place", i, f);
    for (int d = 0; d < divisionCount; ++d)
        for (int t = 1; t <= clubsPerDivision; ++t) {
            const Team& c = s.teams[d][t];
            // Changes only the wording; the user's club is held to the same 0..100 as the others.
            const bool user = d == s.userDivision && t == s.userSlot;
            const int16_t ratings[] = {c.keepingRating, c.defenseRating,   c.midfieldRating,  c.attackRating,
                                       c.moraleRating,  c.strengthRating,  c.aggressionRating};
            for (int16_t r : ratings)
                f.check(r >= 0 && r <= 100, say(user ? "the user's club " : "club ", str(c.name), " has a rating of ", r));
        }
}

// Rebuilds the balance from the week's separate amounts. Brought forward 1000, credits 500, debits
// 300 and interest 20 must give 1220.
void checkWeeklyMoney(const GameState& s, Findings& f) {
    // The first amount is widened before adding, so the whole sum is done in 64 bits and cannot
    // overflow on the way.
    const int64_t credit = static_cast<int64_t>(s.gateReceipts) + s.sponsorship + s.transferFeesReceived + s.loansReceived;
    const int64_t debit = static_cast<int64_t>(s.wages) + s.groundMaintenance + s.transferFeesPaid + s.bankRepayment;
    // Uses the game's own money addition, so that a balance held at the 32-bit limit still agrees;
    // a plain sum would go past it.
    const int32_t expected = addMoney(s.broughtForward, credit - debit + s.interest);
    f.check(s.bankBalance == expected, say("balance ", s.bankBalance, " but brought forward ", s.broughtForward, " + credits ",
                                           credit, " - debits ", debit, " + interest ", s.interest, " = ", expected));
    f.check(s.feesPaidPending == 0 && s.feesReceivedPending == 0 && s.pendingLoan == 0 && s.pendingRepayment == 0,
            "pending money left after the weekly update");
    // Interest and the two balances are left out, so these may be negative.
    f.check(s.gateReceipts >= 0 && s.sponsorship >= 0 && s.wages >= 0 && s.groundMaintenance >= 0 &&
                s.transferFeesPaid >= 0 && s.transferFeesReceived >= 0 && s.loansReceived >= 0 && s.bankRepayment >= 0,
            "a negative weekly amount");
}

// In a cup week the current round is not yet counted, so cupRound 3 gives 2. Otherwise it counts
// the calendar entries before this week: week 15 has 3, 8 and 14 behind it and gives 3, while week
// 14 gives 2.
int cupRoundsPlayed(const GameState& s) {
    if (s.cupWeek) return s.cupRound - 1;
    int n = 0;
    for (int w : cupWeeksAfter) n += w < s.week;
    return n;
}

void checkCup(const GameState& s, Findings& f) {
    const int played = cupRoundsPlayed(s);
    // After the seventh round only the winner's place remains. That case is split off because
    // round 8 would read past the end of the table. With 6 rounds played, round 7 has one tie and
    // so 2 places.
    const int filled = played >= 7 ? 1 : 2 * tiesOfRound[static_cast<std::size_t>(played + 1)];
    std::set<std::pair<int, int>> seen;
    bool userThere = false;
    for (int i = 1; i <= cupPlaces; ++i) {
        const ClubRef& c = s.cupEntrants[i];
        if (i <= filled) {
            f.check(isClub(c.division, c.slot), say("cup place ", i, " of ", filled, " holds (", c.division, ", ", c.slot,
                                                    ") after ", played, " rounds"));
            f.check(seen.insert({c.division, c.slot}).second, say("cup place ", i, ": (", c.division, ", ", c.slot, ") twice"));
            userThere = userThere || (c.division == s.userDivision && c.slot == s.userSlot);
        } else {
            // Places beyond those in play must be cleared to -1 in both parts, so a club left over
            // from an earlier round is a fault.
            f.check(c.division == -1 && c.slot == -1,
                    say("cup place ", i, " holds (", c.division, ", ", c.slot, ") but only ", filled, " are in play"));
        }
    }
    // Before round 1 the user may still be in the cup without a place, so the demand starts once a
    // round has been played. After the seventh there is nothing left to be in.
    if (s.userInCup && played >= 1 && played < 7)
        f.check(userThere, say("the user is still in the cup but not among the ", filled, " places"));
    if (s.cupWeek) {
        f.check(s.cupRound >= 1 && s.cupRound <= 7, say("cup round ", s.cupRound));
        // Together with the check above, this leaves round 1 as the only round in which a user
        // still in the cup can have a rest week.
        if (s.userInCup && s.opponentSlot == -1) f.check(!userThere, "the user is in this round but has a rest week");
    }
    // Seeds are slot numbers without a division; the eight must differ from each other.
    std::set<int> seeds;
    for (int k = 1; k <= 8; ++k) {
        f.check(s.cupSeeds[k] >= 1 && s.cupSeeds[k] <= clubsPerDivision, say("cup seed ", k, " is slot ", s.cupSeeds[k]));
        f.check(seeds.insert(s.cupSeeds[k]).second, say("cup seed slot ", s.cupSeeds[k], " twice"));
    }
}

void checkScalars(const GameState& s, Findings& f) {
    f.check(s.week >= 1 && s.week <= seasonWeeks, say("week ", s.week));
    f.check(s.trainingDays >= 0 && s.trainingDays <= 3, say("trainingDays ", s.trainingDays));
    f.check(s.contractYears >= 1 && s.contractYears <= 3, say("contractYears ", s.contractYears));
    f.check(s.difficulty >= 1 && s.difficulty <= 4, say("difficulty ", s.difficulty));
    // The value 2 is refused although it lies between valid ones.
    for (int k = 1; k <= 4; ++k) f.check(s.form[k] == 0 || s.form[k] == 1 || s.form[k] == 3, say("form ", k, " is ", s.form[k]));
    f.check(s.groundCapacity >= 8000 && s.groundCapacity <= 80000, say("groundCapacity ", s.groundCapacity));
    f.check(s.youthInvestment >= 0 && s.youthInvestment <= 5000 && s.youthInvestment % 100 == 0,
            say("youthInvestment ", s.youthInvestment));
    // The crowd figures are limited by the present ground, so lowering the capacity means bringing
    // both of them down too.
    f.check(s.supporters >= 0 && s.supporters <= s.groundCapacity, say("supporters ", s.supporters));
    f.check(s.attendance >= 0 && s.attendance <= s.groundCapacity, say("attendance ", s.attendance));
    f.check(s.repaymentsLeft >= 0 && s.repaymentsLeft <= 40, say("repaymentsLeft ", s.repaymentsLeft));
    f.check(s.dealsThisWeek >= 0 && s.dealsThisWeek <= 4, say("dealsThisWeek ", s.dealsThisWeek));
    f.check(s.menuChoice >= 1 && s.menuChoice <= 13, say("menuChoice ", s.menuChoice));
    f.check(s.userGoals >= 0 && s.opponentGoals >= 0, say("score ", s.userGoals, "-", s.opponentGoals));
    f.check(s.groundWorksCost >= 0, say("groundWorksCost ", s.groundWorksCost));
}

// No check relies on an earlier one having passed, so the order decides only the order of the
// findings.
void checkMainMenuState(const GameState& s, Findings& f) {
    checkSquad(s, f);
    checkTransferList(s, f);
    checkLeague(s, f);
    checkLeagueGames(s, f);
    checkPlayersAndRatings(s, f);
    checkCup(s, f);
    checkScalars(s, f);
}

}  // namespace pm::test
