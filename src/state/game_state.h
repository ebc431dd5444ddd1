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

// One player, the same record in the squad and on the transfer list; a move
// between them copies it whole. "The clamp" is clampPlayer, run on a
// squad player after a match, a workout, an unused training day and the
// season's end.
struct Player {
    // Who he is.
    // Surname from Teams.Dat (a new squad) or the surname generator (list, youth); 15 spaces is an empty slot.
    Name name = Name::spaces(15);
    // Years: 17 to 26 in a new squad, 17 to 28 on the list, 17 from the youth team; +1 at every season's end.
    int16_t age = 0;
    // 'G', 'D', 'M' or 'A' from the best-position rule when he is made, then kept for life (development that
    // would change it is undone); ' ' in an unused slot. The match lends slot 1 a 'G' while it runs.
    char position = ' ';

    // The five skills: matches (developAfterMatch) and workouts (trainPlayer) move them; the clamp
    // caps each at its ceiling, then turns a value below 4 into 5 to 9.
    // The ceilings are fixed when he is made: 2v - v/5 rounded in a new squad, 2v on the list and from the youth team.
    // Shooting skill, at least 4 once clamped, at most shootingMax.
    int16_t shooting = 0;
    // Ceiling of shooting, never changed after he is made.
    int16_t shootingMax = 0;
    // Passing skill, kept like shooting.
    int16_t passing = 0;
    // Ceiling of passing.
    int16_t passingMax = 0;
    // Tackling skill, kept like shooting.
    int16_t tackling = 0;
    // Ceiling of tackling.
    int16_t tacklingMax = 0;
    // Keeping skill, kept like shooting; in a new squad an outfield player's starts from 3, more than 5 below the
    // goalkeeper's, so the clamp's 5 to 9 can pass a tiny keepingMax until the next clamp.
    int16_t keeping = 0;
    // Ceiling of keeping.
    int16_t keepingMax = 0;
    // Speed, kept like shooting.
    int16_t speed = 0;
    // Ceiling of speed.
    int16_t speedMax = 0;

    // Mind and body.
    // 4 to 100 once clamped: up after a match not lost, down after a defeat; a reserve loses 1 every week.
    int16_t morale = 0;
    // 5 to 100 once clamped: -1 to +1 after each match, trained by "Gym And Curcuit" and "General Work".
    int16_t aggression = 0;
    // Freshness, 2 to 100 once clamped (below 4: injured at 2, or 8 to 11 when no fit man is spare);
    // matches and workouts drain it; a week without a match or among the reserves, an unused training day and
    // the season's end restore it.
    int16_t strength = 0;

    // Record: league and cup games alike, counted for squad slots 1 to 11 by the match (playMatch).
    // Games in the eleven this season; 0 at every season's end.
    int16_t seasonGames = 0;
    // Goals this season, added when a match ends; 0 at every season's end.
    int16_t seasonGoals = 0;
    // Games in the eleven since he was made (a bought player arrives with 0).
    int16_t totalGames = 0;
    // Goals since he was made.
    int16_t totalGoals = 0;

    // Market and fitness.
    // Value in thousands of pounds (screens add "000"), 0 or more: set with the position when he is made and after
    // each match he plays; a rejected bid raises a listed player's by 0 to 7 (from the bid, if it reached his value).
    int32_t price = 0;
    // The user offers him for sale: 'T' on the squad screen toggles it; weeklyOffers bids only for these.
    bool transferListed = false;
    // Weeks until fit, 0 = fit: the clamp's breakdown sets 2 to 10; only a reserve (slots 12 to 20) heals, 1 a week.
    int16_t injuryWeeks = 0;
    friend constexpr bool operator==(const Player&, const Player&) = default;
};

// One club of the league, a record that swapClubs moves whole.
struct Team {
    // Club name from Teams.Dat; each division is sorted by it at a new game and after every season's end.
    Name name;
    // Text colour of the club's name, from Teams.Dat as read (meant to be 0 to 15).
    int16_t colour = 0;

    // The seven ratings, 0 to 100, always in this order. The user's club: computeTeamRatings from the
    // eleven after a workout, a change of the squad and every Play. The others: drawn when the league is built
    // (13 to 73 for the four skills, morale 15 to 74, strength 25 to 74, aggression 15 to 74), then
    // driftClubRatings after each of their league results (a rise past 100 gives 99, a fall below 0 gives 2).
    // Goalkeeping.
    int16_t keepingRating = 0;
    // Defence.
    int16_t defenseRating = 0;
    // Midfield.
    int16_t midfieldRating = 0;
    // Attack.
    int16_t attackRating = 0;
    // Team morale.
    int16_t moraleRating = 0;
    // Team freshness.
    int16_t strengthRating = 0;
    // Team aggression.
    int16_t aggressionRating = 0;

    // This season's league record: the user's match (playMatch) and the quick results add to it,
    // cup ties never; clearLeagueStats sets it to 0 at a new game and at every season's start.
    // League games won; won + lost + drawn is at most 38.
    int16_t won = 0;
    // League games lost.
    int16_t lost = 0;
    // League games drawn.
    int16_t drawn = 0;
    // League goals scored.
    int16_t goalsFor = 0;
    // League goals conceded.
    int16_t goalsAgainst = 0;

    // The club's own record (1 to 92) in Teams.Dat: its player names for an opponent's squad, for the
    // transfer list's draws and for a take-over's new squad; set when the league is built, never changed.
    int16_t recordNo = 0;
    friend constexpr bool operator==(const Team&, const Team&) = default;
};

// A club's place in the league: (division 0-3, slot 1-20); (-1, -1) is none.
// It names a place, not a club: swapClubs does not update it.
struct ClubRef {
    int16_t division = -1;
    int16_t slot = -1;
    friend constexpr bool operator==(const ClubRef&, const ClubRef&) = default;
};

// The club last loaded by loadOpponentSquad: this week's opponent, just before
// the match, or the club last looked at in the teams menu.
struct OpponentPlayers {
    // The club's 13 player names from its Teams.Dat record; empty before the first load.
    Array1<Name, opponentSquadSize> name{};
    // G, four D, then D or M, M, M, M or A, A, A; substitutes 12 (A or D) and 13 (M or D); ' ' before the first load.
    Array1<char, opponentSquadSize> position{{' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '}};
};

using Division = Array1<Team, clubsPerDivision>;

// Every field of the game. The new-game set-up (setUpNewGame) gives each its
// first value and a saved game read with --load sets every field the save file
// holds; the comments say what a field means, the range the rules keep it in
// and which rules and screens change it while the game runs. Names, types and
// order are the data model's, misleading names included: the save file and the
// recorded replays depend on them.
struct GameState {
    // The league, the squad and the market.
    // The league, [division 0-3][slot 1-20]; sorted by name at a new game and after every season's promotions.
    IndexedArray<Division, 0, divisionCount - 1> teams{};
    // The user's players: 1 to 11 the eleven (1 keeps goal), 12 to 20 reserves; occupied slots contiguous from 1.
    // A new squad has 14; the squad screen reorders it, a purchase, a youth player and a sale add or take one.
    Array1<Player, squadSize> Squad{};
    // The market, always 32 players: made whole at a new game, one place refreshed at every Play
    // (refreshListPlace), a bought player's place refilled at once.
    Array1<Player, transferListSize> TransferList{};
    // The place (not the club: swapClubs leaves it) each listed player was drawn from, set when he is listed.
    Array1<ClubRef, transferListSize> transferOrigin{};
    // [recordNo 1-92][squad number 14-20]: that club's number has been drawn for the list; cleared with a new
    // list and when no pair is left. The save file keeps numbers 14 and 15 only.
    Array1<IndexedArray<bool, 14, 20>, teamRecordCount> listedNameUsed{};
    // Listed goalkeepers, at most 5; the four counts are 5, 9, 9, 9 whenever the list is full.
    int16_t listGoalkeepers = 0;
    // Listed defenders, at most 9.
    int16_t listDefenders = 0;
    // Listed midfielders, at most 9.
    int16_t listMidfielders = 0;
    // Listed attackers, at most 9.
    int16_t listAttackers = 0;
    // The opponent's names and positions (loadOpponentSquad).
    OpponentPlayers OpponentSquad{};
    // Attackers among opponent slots 2 to 11: 2 or 3 once loaded, with OpponentSquad.
    int16_t opponentAttackers = 0;
    // Midfielders among opponent slots 2 to 11: 3 once loaded.
    int16_t opponentMidfielders = 0;
    // Defenders among opponent slots 2 to 11: 4 or 5 once loaded.
    int16_t opponentDefenders = 0;
    // Attackers among squad slots 2 to 11, 0 to 10: orderSquad counts them (new squad, squad screen, sale).
    int16_t userAttackers = 0;
    // Midfielders among squad slots 2 to 11, counted with userAttackers.
    int16_t userMidfielders = 0;
    // Defenders among squad slots 2 to 11, counted with userAttackers.
    int16_t userDefenders = 0;
    // [home slot][away slot]: the week 1 to 19 the pair meets (venues reversed in weeks 20 to 38), other values no
    // match; one grid for every division, read from Fixtures.Dat at start and on --load, never changed.
    Array1<Array1<int16_t, clubsPerDivision>, clubsPerDivision> FixtureGrid{};
    // The cup round's places: place i (at home) meets place i + the round's ties; (-1, -1) empty. drawCup fills
    // 1 to 32, each round's winners go at random to the first places, and after round 1 48 clubs join in 17 to 64.
    Array1<ClubRef, cupPlaces> cupEntrants{};
    // The Division Two slots (1 to 20) of its eight best-placed clubs at the draw; they enter in round 2.
    Array1<int16_t, 8> cupSeeds{};
    // The chairman's remarks: 1 the league place, 2 the club, 3 a quip; updateChairmanLines after every Play,
    // a new game and a take-over. The General screen shows them.
    Array1<LongText, 3> chairmanLines{};
    // Main-menu items 1 to 13 (1 to 7 on the top bar, 8 to 13 on the bottom); initMenuItems at start and on --load.
    Array1<LongText, 13> menuItemText{};
    // Screen column of each main-menu item's text, set with menuItemText.
    Array1<int16_t, 13> menuItemColumn{};

    // Where the season stands.
    // League week 1 to 38: +1 after a league week not followed by a cup week and after a cup week not replayed
    // (advanceCalendar); 39 for a moment after week 38, until the season's end sets it back to 1.
    int16_t week = 1;
    // The user's division 0 to 3: 3 at a new game; follows his club through swapClubs; a take-over sets it.
    int16_t userDivision = 3;
    // During set-up the chosen club's Teams.Dat record (1 to 92); from the league's build on, the user's slot
    // 1 to 20 in teams[userDivision], following his club through swapClubs; a take-over sets it.
    int16_t userSlot = 1;
    // Division 0 to 3 of this week's opponent: userDivision in a league week, the drawn club's in a cup week.
    int16_t opponentDivision = 3;
    // Slot 1 to 20 of this week's opponent (setLeagueOpponent, setCupOpponent); -1 no match this week;
    // 0 while the season's end shows the final tables.
    int16_t opponentSlot = 1;
    // This week's match is at home: from the fixtures or the cup draw; a drawn cup tie flips it for the replay.
    bool homeMatch = false;
    // This week is a cup week: set for the week after league weeks 3, 8, 14, 19, 25, 30 and 37, cleared the
    // week after (setCupWeek); it stays set through a replay.
    bool cupWeek = false;
    // Round of the current or last cup week, 1 to 7 (5 quarter-final, 6 semi-final, 7 final); set by setCupWeek.
    int16_t cupRound = 1;
    // The user's club is still in this season's cup: false after a lost tie, true again at every season's end.
    bool userInCup = true;
    // drawCup put the user's club into round 1 (Division Three, or Division Two below its best eight); only saved.
    bool userEntersFirstRound = false;
    // The user's cup tie was drawn: the next Play replays it and the calendar waits; decided at every Play.
    bool cupReplay = false;
    // The user's goals in his latest match, 0 to 10 (the match stops counting at 10); kept through a week without one.
    int16_t userGoals = 0;
    // The opponent's goals in that match, 0 to 9; kept through a week without a match.
    int16_t opponentGoals = 0;
    // The last four results, oldest first: 3 win, 1 draw, 0 defeat; shiftForm adds one every Play (a week
    // without a match repeats the last score).
    Array1<int16_t, 4> form{};
    // Training days left before the next Play, 0 to 3: a workout on the Training screen spends one, every Play
    // sets 3 again; the days left are rest (restUnusedDays).
    int16_t trainingDays = 3;
    // 1 Easy, 2 Normal, 3 Hard, 4 Impossible: chosen at set-up, then fixed; strengthens the drawn club ratings.
    int16_t difficulty = 2;
    // Seasons left on the manager's contract, 1 to 3: the season's end takes one, and at 0 an accepted offer or
    // the extension sets 1 to 3 (it stays 0 after the sack).
    int16_t contractYears = 2;
    // The transfer market takes bids: every Play opens it; a purchase, a fourth rejected bid in a week and the
    // season's end close it.
    bool marketOpen = false;
    // The user's bids rejected since the last Play, 0 to 4 (one bid a visit; the fourth closes the market).
    int16_t dealsThisWeek = 0;
    // The transfer-list place (1 to 32) refreshed at the last Play (refreshListPlace); only saved.
    int16_t replacedListSlot = 1;

    // Crowd and money, in pounds unless said; sums saturate at the 32-bit limits.
    // The club's basic crowd, 0 to groundCapacity: moved every Play by the previous score (updateAttendance);
    // 500 to 696 at a new game, drawn again by a take-over.
    int32_t supporters = 500;
    // This week's crowd, 0 without a match, at most groundCapacity (updateAttendance).
    int32_t attendance = 0;
    // Places in the ground, 8000 to 80000: 8000 at a new game, 8000 to 17000 after a take-over, +100 a step
    // by ground works on the General screen.
    int32_t groundCapacity = 8000;
    // The club's money: the weekly account (applyWeeklyFinances), the season ticket sales and a take-over change it.
    int32_t bankBalance = 500000;
    // The balance before this week's account, for the Finance screen.
    int32_t broughtForward = 500000;
    // This week's gate, 2.75 a head of attendance (the account); the season's end adds the season ticket sales.
    int32_t gateReceipts = 0;
    // This week's sponsor money (updateSponsorship at every Play): two weeks in seven an amount from form and
    // division, else 0; 250000 every week with the sponsor code.
    int32_t sponsorship = 0;
    // The loan credited by this week's account (pendingLoan), else 0.
    int32_t loansReceived = 0;
    // The fee credited this week for a sold player (feesReceivedPending times 1000), else 0.
    int32_t transferFeesReceived = 0;
    // This week's wage bill: 5 per wage unit of the squad, plus youthInvestment (updateWages).
    int32_t wages = 0;
    // This week's ground costs: 12 per full 28 places, plus groundWorksCost (updateGroundMaintenance).
    int32_t groundMaintenance = 0;
    // The fee paid this week for a bought player (feesPaidPending), else 0.
    int32_t transferFeesPaid = 0;
    // This week's loan repayment (0 to 23650), a debit: the account takes it from a new loan, 0 once none is due.
    int16_t bankRepayment = 0;
    // This week's interest, 0.041 % of the balance before the account; negative is a debit.
    // Widened from the old 16 bits: large balances earn more than 32767 a week.
    int32_t interest = 0;
    // Fee of an offer accepted since the last account (makeOffer), in thousands; the account books and clears it.
    int32_t feesReceivedPending = 0;
    // Fee of a bid accepted since the last account (settleBid); the account books and clears it.
    int32_t feesPaidPending = 0;
    // The loan being repaid, 200000 to 860000, as the bank shows it (acceptLoan); read only while repaymentsLeft > 0.
    int32_t currentLoan = 0;
    // Weekly repayment of currentLoan, 110 % of it over 40 weeks (5500 to 23650), set with it.
    int16_t loanRepayment = 0;
    // Weekly repayments still due, 0 to 40: 40 when a loan is taken, one less at each account; a new loan only at 0;
    // a take-over clears it.
    int16_t repaymentsLeft = 0;
    // A loan taken since the last account, which credits it and clears it; 0 when declined.
    int32_t pendingLoan = 0;
    // The weekly repayment of pendingLoan; the account makes it bankRepayment and clears it.
    int16_t pendingRepayment = 0;
    // Cost of ground works ordered since the last Play, 2500 per 100 places (General screen); charged with the
    // next ground maintenance, then cleared.
    int32_t groundWorksCost = 0;
    // Put into the youth team each week, 0 to 5000 in steps of 100 (General screen); paid with the wages, and a
    // youth player can come up only while it is above 0. A take-over sets it to 0.
    int16_t youthInvestment = 0;
    // The hidden sponsor code has been typed on the help pages: 250000 sponsorship every week from then on.
    bool sponsorBonus = false;
    // The manager has been sacked, only at a season's end for 16th place or lower; ends the main loop.
    bool sacked = false;
    // Ends the main loop: a confirmed Quit, or the sack.
    bool gameOver = false;
    // The highlighted main-menu item 1 to 13, kept between visits (chooseMenuItem); 1 at start and after --load.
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
