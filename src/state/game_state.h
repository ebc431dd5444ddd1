// The one state of a game: the league, the squad, the market, the calendar,
// the money and the scalars that say where in the season the game stands.
// Field order and widths follow the game's data model; arrays are numbered as
// the game numbers them (divisions 0-3, everything else from 1).
#pragma once

#include <cstdint>

#include "state/fixed_types.h"

namespace pm {

using Name = PString<15>;
using LongText = PString<255>;

inline constexpr int divisionCount = 4;
inline constexpr int clubsPerDivision = 20;
inline constexpr int squadSize = 20;
inline constexpr int transferListSize = 32;
inline constexpr int opponentSquadSize = 13;
inline constexpr int teamRecordCount = 92;
inline constexpr int cupPlaces = 64;
inline constexpr int seasonWeeks = 38;

// Position letters.
inline constexpr char goalkeeper = 'G';
inline constexpr char defender = 'D';
inline constexpr char midfielder = 'M';
inline constexpr char attacker = 'A';

struct Player {
    Name name = Name::spaces(15);  // 15 spaces: an empty slot
    int16_t age = 0;
    char position = ' ';
    int16_t shooting = 0;
    int16_t shootingMax = 0;
    int16_t passing = 0;
    int16_t passingMax = 0;
    int16_t tackling = 0;
    int16_t tacklingMax = 0;
    int16_t keeping = 0;
    int16_t keepingMax = 0;
    int16_t speed = 0;
    int16_t speedMax = 0;
    int16_t morale = 0;
    int16_t aggression = 0;
    int16_t strength = 0;
    int16_t seasonGames = 0;
    int16_t seasonGoals = 0;
    int16_t totalGames = 0;
    int16_t totalGoals = 0;
    int32_t price = 0;  // thousands of pounds
    bool transferListed = false;
    int16_t injuryWeeks = 0;
    friend constexpr bool operator==(const Player&, const Player&) = default;
};

struct Team {
    Name name;
    int16_t colour = 0;
    int16_t keepingRating = 0;
    int16_t defenseRating = 0;
    int16_t midfieldRating = 0;
    int16_t attackRating = 0;
    int16_t moraleRating = 0;
    int16_t strengthRating = 0;
    int16_t aggressionRating = 0;
    int16_t won = 0;
    int16_t lost = 0;
    int16_t drawn = 0;
    int16_t goalsFor = 0;
    int16_t goalsAgainst = 0;
    int16_t recordNo = 0;
    friend constexpr bool operator==(const Team&, const Team&) = default;
};

// A club's place in the league: (division 0-3, slot 1-20); (-1, -1) is none.
struct ClubRef {
    int16_t division = -1;
    int16_t slot = -1;
    friend constexpr bool operator==(const ClubRef&, const ClubRef&) = default;
};

struct OpponentPlayers {
    Array1<Name, opponentSquadSize> name{};
    Array1<char, opponentSquadSize> position{{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}};
};

using Division = Array1<Team, clubsPerDivision>;

struct GameState {
    // The league, the squad and the market.
    IndexedArray<Division, 0, divisionCount - 1> teams{};
    Array1<Player, squadSize> Squad{};
    Array1<Player, transferListSize> TransferList{};
    Array1<ClubRef, transferListSize> transferOrigin{};
    Array1<IndexedArray<bool, 14, 20>, teamRecordCount> listedNameUsed{};
    int16_t listGoalkeepers = 0;
    int16_t listDefenders = 0;
    int16_t listMidfielders = 0;
    int16_t listAttackers = 0;
    OpponentPlayers OpponentSquad{};
    int16_t opponentAttackers = 0;
    int16_t opponentMidfielders = 0;
    int16_t opponentDefenders = 0;
    int16_t userAttackers = 0;
    int16_t userMidfielders = 0;
    int16_t userDefenders = 0;
    Array1<Array1<int16_t, clubsPerDivision>, clubsPerDivision> FixtureGrid{};
    Array1<ClubRef, cupPlaces> cupEntrants{};
    Array1<int16_t, 8> cupSeeds{};
    Array1<LongText, 3> chairmanLines{};
    Array1<LongText, 13> menuItemText{};
    Array1<int16_t, 13> menuItemColumn{};

    // Where the season stands.
    int16_t week = 1;
    int16_t userDivision = 3;
    int16_t userSlot = 1;
    int16_t opponentDivision = 3;
    int16_t opponentSlot = 1;
    bool homeMatch = false;
    bool cupWeek = false;
    int16_t cupRound = 1;
    bool userInCup = true;
    bool userEntersFirstRound = false;
    bool cupReplay = false;
    int16_t userGoals = 0;
    int16_t opponentGoals = 0;
    Array1<int16_t, 4> form{};
    int16_t trainingDays = 3;
    int16_t difficulty = 2;
    int16_t contractYears = 2;
    bool marketOpen = false;
    int16_t dealsThisWeek = 0;
    int16_t replacedListSlot = 1;

    // Crowd and money.
    int32_t supporters = 500;
    int32_t attendance = 0;
    int32_t groundCapacity = 8000;
    int32_t bankBalance = 500000;
    int32_t broughtForward = 500000;
    int32_t gateReceipts = 0;
    int32_t sponsorship = 0;
    int32_t loansReceived = 0;
    int32_t transferFeesReceived = 0;
    int32_t wages = 0;
    int32_t groundMaintenance = 0;
    int32_t transferFeesPaid = 0;
    int16_t bankRepayment = 0;
    // Widened from the old 16 bits: large balances earn more than 32767 a week.
    int32_t interest = 0;
    int32_t feesReceivedPending = 0;  // thousands of pounds
    int32_t feesPaidPending = 0;      // pounds
    int32_t currentLoan = 0;
    int16_t loanRepayment = 0;
    int16_t repaymentsLeft = 0;
    int32_t pendingLoan = 0;
    int16_t pendingRepayment = 0;
    int32_t groundWorksCost = 0;
    int16_t youthInvestment = 0;
    bool sponsorBonus = false;
    bool sacked = false;
    bool gameOver = false;
    int16_t menuChoice = 1;
};

// True when the player's name is exactly 15 spaces.
bool isEmptySlot(const Player& p);
// Clears won, lost, drawn and the goal counts of all 80 clubs.
void clearLeagueStats(GameState& s);
// Exchanges two clubs' records; the user's position follows his club.
void swapClubs(GameState& s, int d1, int t1, int d2, int t2);
// Orders a division by name (bytewise), with the game's 19-pass bubble sort.
void sortDivisionByName(GameState& s, int d);

// Money: additions to 32-bit amounts saturate instead of wrapping.
int32_t addMoney(int32_t a, int64_t b);

}  // namespace pm
