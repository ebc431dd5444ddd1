// The club's money week by week: sponsorship, ground costs, the crowd and its
// gate, the form of the last four results, the wage bill, and the weekly
// account that books them all on the bank balance (the Finance screen shows it).
//
// A week calls them in this order: updateSponsorship, updateGroundMaintenance,
// updateAttendance (before the user's match), then after all matches shiftForm
// and updateWages, then the offers for listed players and applyWeeklyFinances.
#pragma once

#include <cstdint>

#include "platform/random.h"
#include "state/game_state.h"

namespace pm {

// This week's sponsorship: 250000 with the sponsor bonus, otherwise two weeks
// in seven an amount that grows with the form and the division.
void updateSponsorship(GameState& s, Random& random);
// This week's ground costs: the upkeep of the capacity plus the works ordered
// since the last account, which are then cleared.
void updateGroundMaintenance(GameState& s);
// Moves supporters by the previous match's score and works out this week's
// crowd (0 without a match), never above the ground capacity.
void updateAttendance(GameState& s, Random& random);
// The extra crowd the opponent draws: more for a higher division and a higher
// place in its table (450 to 4249).
int16_t opponentCrowdBonus(const GameState& s, Random& random);
// Shifts the last four results along and adds this one: 3 win, 1 draw, 0 defeat.
void shiftForm(GameState& s, int16_t goalsFor, int16_t goalsAgainst);
// This week's wages: 5 pounds per wage unit of the squad, plus the youth
// investment.
void updateWages(GameState& s);
// A manager's start at a club, in a new game or a take-over: its accounts
// clear, with no weekly figures booked, no fees, loan or repayments pending
// or owed, no ground works ordered and no youth investment.
void clearClubAccounts(GameState& s);
// Books the week on bankBalance: interest, fees, loans, gate, repayments;
// empties the pending fields. Amounts saturate at the 32-bit limits.
void applyWeeklyFinances(GameState& s);

// Interest on a balance for one week: 0.041 %, rounded half away from zero.
int32_t weeklyInterest(int32_t balance);
// Gate money of a crowd: 2.75 pounds a head, rounded half away from zero.
int32_t gateMoney(int32_t attendance);

}  // namespace pm
