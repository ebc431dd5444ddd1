// The lines of SAVEGAME.DAT, in file order: the one list of what the save
// holds. The writer walks it to write each value on its own line, the reader
// walks it to read each one back within the range the rules keep it in, and
// the reader's messages walk it to find the line a value stands on. A value
// added to the save is one line here.
#pragma once

#include <cstdint>

#include "rules/club/bank.h"
#include "rules/competitions/cup.h"
#include "rules/match/match_engine.h"
#include "state/game_state.h"

namespace pm::savefile {

// The values a line may hold: lo to hi, in steps of `step` from lo.
struct Range {
    int32_t lo = 0;
    int32_t hi = 0;
    int32_t step = 1;
    constexpr bool holds(int64_t v) const { return v >= lo && v <= hi && (v - lo) % step == 0; }
};

inline constexpr Range int16Values{INT16_MIN, INT16_MAX};
inline constexpr Range int32Values{INT32_MIN, INT32_MAX};
inline constexpr Range flagValues{0, 1};
inline constexpr Range divisionValues{0, divisionCount - 1};
inline constexpr Range slotValues{1, clubsPerDivision};

// A player's number has two ranges. The file's is checked as the line is
// read; the narrower one the rules keep a squad player's in is checked once
// his slot is known to be filled, under its own name (a listed player is
// held to tighter ranges still, by the reader).
struct SquadRange {
    const char* what = nullptr;
    Range range;
};

// Where, between the lines, the reader checks what the lines read so far
// make together.
enum class Checkpoint {
    teamCounts,      // after the position counts
    squadSlot,       // after each squad player (his slot number with it)
    squad,           // after the whole squad
    listSlot,        // after each transfer-list player (his place with it)
    listedPlayers,   // after the transfer list's origins
    listCounts,      // after the transfer list's position counts
};

// The bank's loans: (3 F + 50) x 2 x (5 - D) thousand for F points of form
// (0 to 12) in division D, repaid in 40 weeks of 110 % / 40.
inline constexpr int32_t largestLoan = 860000;
inline constexpr int32_t largestRepayment = largestLoan / 400 * 11;
inline constexpr int32_t largestCapacity = 80000;

// Limits that follow from the others: a full ground's maintenance and the
// works that fill it (2500 a hundred from 8000); a full gate (2.75 a head)
// with the season ticket sales of the Premier League champions (35000 less
// 50, and up to 999 more); the interest on either limit of the balance
// (0.041 %).
inline constexpr int32_t largestWorks = (largestCapacity - 8000) / 100 * 2500;
inline constexpr int32_t largestMaintenance = largestCapacity / 28 * 12 + largestWorks;
inline constexpr int32_t largestGate = largestCapacity / 4 * 11 + (35000 - 50 + 999);
inline constexpr int32_t largestInterest = 880468;

// A price follows from the skills after every match, but a rejected bid
// raises a listed player's price towards the bid, and a bought player keeps
// the price he was bought at until he plays. The reader checks a squad
// player's price last of all his values.
inline constexpr Range priceValues{0, INT32_MAX};

// What the walk calls, with `what` the value's name in the reader's messages:
//   io.constant(v, what)                   a line that always holds the number v
//   io.number(field, what, range)          an int16_t, an int32_t or a bool (0 or 1)
//   io.number(field, what, range, squad)   a player's number and his squad range
//   io.text(field, what)                   a PString, up to its capacity
//   io.character(field, what)              one character
//   io.position(field, what)               one character: G, D, M, A or a blank
//   io.clubRef(field, what, emptyAllowed)  a division line, then a slot line;
//                                          (-1, -1) for no club where allowed
//   io.checkpoint(point, i)                see Checkpoint
// S is GameState to read into, const GameState to write or look up.

// A player's block of 23 lines, the same in the squad and on the list.
//  - A skill starts at 3 or more (an outfield player's keeping) and the clamp
//    never leaves one below 4; it passes its ceiling only up to 9 (the
//    clamp's floor). A ceiling is at most twice a generated value: a listed
//    Premier League player's 69 in shooting, passing and tackling, 57 in
//    keeping, 79 in speed. The lowest are a new squad's outfield keeping (3
//    gives 5), a youth player's 5 and 10 and a new squad's speed of 12.
//  - Morale falls by one a week for a reserve. An injured reserve is clamped
//    only on an unused training day, so a manager who trains three times a
//    week leaves him unclamped through up to ten weeks out: from the clamp's
//    4 he comes down to -6.
//  - Strength keeps within 1 to 100; an age starts at 17 and rises by one a
//    season for as long as a career lasts; a breakdown is 2 to 10 weeks.
template <class Io, class P>
constexpr void playerFields(Io& io, P& p) {
    constexpr const char* value = "a player's value";
    io.text(p.name, "a player's name");
    io.number(p.age, "an age", int16Values, {"an age", {17, INT16_MAX}});
    io.character(p.position, "a position");
    io.number(p.shooting, value, int16Values, {"shooting", {3, 138}});
    io.number(p.shootingMax, value, int16Values, {"a shooting ceiling", {10, 138}});
    io.number(p.passing, value, int16Values, {"passing", {3, 138}});
    io.number(p.passingMax, value, int16Values, {"a passing ceiling", {10, 138}});
    io.number(p.tackling, value, int16Values, {"tackling", {3, 138}});
    io.number(p.tacklingMax, value, int16Values, {"a tackling ceiling", {10, 138}});
    io.number(p.keeping, value, int16Values, {"keeping", {3, 114}});
    io.number(p.keepingMax, value, int16Values, {"a keeping ceiling", {5, 114}});
    io.number(p.speed, value, int16Values, {"speed", {3, 158}});
    io.number(p.speedMax, value, int16Values, {"a speed ceiling", {20, 158}});
    io.number(p.morale, value, int16Values, {"morale", {-6, 100}});
    io.number(p.aggression, value, int16Values, {"aggression", {5, 100}});
    io.number(p.strength, value, int16Values, {"strength", {1, 100}});
    io.number(p.seasonGames, value, int16Values, {"games this season", {0, INT16_MAX}});
    io.number(p.seasonGoals, value, int16Values, {"goals this season", {0, INT16_MAX}});
    io.number(p.totalGames, value, int16Values, {"games in all", {0, INT16_MAX}});
    io.number(p.totalGoals, value, int16Values, {"goals in all", {0, INT16_MAX}});
    io.number(p.price, "a price", int32Values);
    io.number(p.transferListed, "a transfer flag", flagValues);
    io.number(p.injuryWeeks, "injury weeks", int16Values, {"injury weeks", {0, 10}});
}

// A club's block of 15 lines. The computer clubs' ratings drift within 0 to
// 100 and the user's are capped there; a club plays one league game a week.
template <class Io, class T>
constexpr void clubFields(Io& io, T& t) {
    constexpr Range rating{0, 100};
    constexpr Range leagueGames{0, seasonWeeks};
    constexpr Range goals{0, INT16_MAX};
    io.text(t.name, "a club's name");
    io.number(t.colour, "a club's colour", {0, 15});
    io.number(t.keepingRating, "a keeping rating", rating);
    io.number(t.defenseRating, "a defense rating", rating);
    io.number(t.midfieldRating, "a midfield rating", rating);
    io.number(t.attackRating, "an attack rating", rating);
    io.number(t.moraleRating, "a morale rating", rating);
    io.number(t.strengthRating, "a strength rating", rating);
    io.number(t.aggressionRating, "an aggression rating", rating);
    io.number(t.won, "league games won", leagueGames);
    io.number(t.lost, "league games lost", leagueGames);
    io.number(t.drawn, "league games drawn", leagueGames);
    io.number(t.goalsFor, "league goals scored", goals);
    io.number(t.goalsAgainst, "league goals conceded", goals);
    io.number(t.recordNo, "a record number", {1, teamRecordCount});
}

// The whole file, 2869 lines.
template <class Io, class S>
constexpr void saveFields(Io& io, S& s) {
    io.constant(1, "the first line (1)");
    io.number(s.sponsorBonus, "the sponsor flag", flagValues);
    for (int i = 1; i <= 3; ++i) io.text(s.chairmanLines[i], "a chairman's line");
    io.number(s.groundWorksCost, "the ground works cost", {0, largestWorks, 2500});
    for (int i = 1; i <= opponentSquadSize; ++i) io.text(s.OpponentSquad.name[i], "an opponent's name");
    for (int i = 1; i <= opponentSquadSize; ++i) io.position(s.OpponentSquad.position[i], "an opponent's position");
    // Counted among places 2 to 11: ten players, a goalkeeper among them
    // counting for none.
    constexpr Range count{0, 10};
    io.number(s.opponentAttackers, "a position count", count);
    io.number(s.opponentMidfielders, "a position count", count);
    io.number(s.opponentDefenders, "a position count", count);
    io.number(s.userAttackers, "a position count", count);
    io.number(s.userMidfielders, "a position count", count);
    io.number(s.userDefenders, "a position count", count);
    io.checkpoint(Checkpoint::teamCounts, 0);

    for (int i = 1; i <= squadSize; ++i) {
        playerFields(io, s.Squad[i]);
        io.checkpoint(Checkpoint::squadSlot, i);
    }
    io.checkpoint(Checkpoint::squad, 0);
    for (int i = 1; i <= transferListSize; ++i) {
        playerFields(io, s.TransferList[i]);
        io.checkpoint(Checkpoint::listSlot, i);
    }
    for (int i = 1; i <= transferListSize; ++i) io.clubRef(s.transferOrigin[i], "a transfer origin", false);
    io.checkpoint(Checkpoint::listedPlayers, 0);
    // Numbers 16 to 20 are not kept: the reader clears them.
    for (int r = 1; r <= teamRecordCount; ++r) {
        io.number(s.listedNameUsed[r][14], "a listed-name flag", flagValues);
        io.number(s.listedNameUsed[r][15], "a listed-name flag", flagValues);
    }
    io.number(s.listGoalkeepers, "the goalkeeper count", int16Values);
    io.number(s.listDefenders, "the defender count", int16Values);
    io.number(s.listMidfielders, "the midfielder count", int16Values);
    io.number(s.listAttackers, "the attacker count", int16Values);
    io.checkpoint(Checkpoint::listCounts, 0);

    for (int d = 0; d < divisionCount; ++d)
        for (int t = 1; t <= clubsPerDivision; ++t) clubFields(io, s.teams[d][t]);

    // Where the season stands, and the money.
    io.number(s.userSlot, "the user's slot", slotValues);
    io.number(s.opponentSlot, "the opponent's slot", {-1, clubsPerDivision});
    io.constant(3, "the reserved line (3)");
    io.number(s.week, "the week", {1, seasonWeeks});
    io.number(s.userDivision, "the user's division", divisionValues);
    io.number(s.opponentDivision, "the opponent's division", divisionValues);
    io.number(s.replacedListSlot, "the refreshed list slot", {1, transferListSize});
    io.number(s.trainingDays, "the training days", {0, 3});
    io.number(s.homeMatch, "the home match flag", flagValues);
    io.number(s.cupWeek, "the cup week flag", flagValues);
    io.number(s.marketOpen, "the market flag", flagValues);
    io.number(s.cupRound, "the cup round", {1, cupRounds});
    io.number(s.dealsThisWeek, "the rejected bids", {0, 4});  // the fourth closes the market
    io.number(s.userGoals, "the user's goals", {0, userGoalCap});
    io.number(s.opponentGoals, "the opponent's goals", {0, opponentGoalCap});
    io.number(s.difficulty, "the difficulty", {1, 4});
    for (int k = 1; k <= 4; ++k) io.number(s.form[k], "a form entry", {0, 3});
    io.number(s.supporters, "the supporters", {0, largestCapacity});
    io.number(s.attendance, "the attendance", {0, largestCapacity});
    io.number(s.gateReceipts, "the gate receipts", {0, largestGate});
    io.number(s.groundCapacity, "the ground capacity", {8000, largestCapacity, 100});
    io.number(s.pendingRepayment, "the pending repayment", {0, largestRepayment});
    io.number(s.bankRepayment, "the bank repayment", {0, largestRepayment});
    io.number(s.loanRepayment, "the loan repayment", {0, largestRepayment});
    io.number(s.repaymentsLeft, "the repayments left", {0, loanRepaymentWeeks});
    io.number(s.interest, "the interest", {-largestInterest, largestInterest});
    io.number(s.youthInvestment, "the youth investment", {0, 5000, 100});
    io.number(s.sponsorship, "the sponsorship", {0, 250000});
    io.number(s.bankBalance, "the bank balance", int32Values);
    io.number(s.groundMaintenance, "the ground maintenance", {0, largestMaintenance});
    io.number(s.broughtForward, "the balance brought forward", int32Values);
    // An accepted offer is credited by the same week's account, before the
    // main menu (and Save) comes back.
    io.number(s.feesReceivedPending, "the pending fees received", {0, 0});
    io.number(s.feesPaidPending, "the pending fees paid", {0, INT32_MAX});
    io.number(s.transferFeesPaid, "the transfer fees paid", {0, INT32_MAX});
    io.number(s.transferFeesReceived, "the transfer fees received", {0, INT32_MAX});
    io.number(s.wages, "the wages", {0, INT32_MAX});
    io.number(s.currentLoan, "the current loan", {0, largestLoan});
    io.number(s.pendingLoan, "the pending loan", {0, largestLoan});
    io.number(s.loansReceived, "the loans received", {0, largestLoan});
    io.number(s.gameOver, "the game-over flag", flagValues);
    // Every season end takes one off and a contract that has run out is
    // renewed at once for 1 to 3.
    io.number(s.contractYears, "the contract years", {1, 3});
    io.number(s.cupReplay, "the cup replay flag", flagValues);

    for (int i = 1; i <= cupPlaces; ++i) io.clubRef(s.cupEntrants[i], "a cup place", true);
    io.number(s.userInCup, "the in-cup flag", flagValues);
    io.number(s.userEntersFirstRound, "the first-round flag", flagValues);
    for (int i = 1; i <= 8; ++i) io.number(s.cupSeeds[i], "a cup seed", slotValues);
}

}  // namespace pm::savefile
