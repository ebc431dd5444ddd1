// The bank: one loan at a time, offered by form and division, repaid in 40
// weekly instalments of 110 % of the loan over 40. The money itself moves only
// at the weekly account, through pendingLoan and pendingRepayment.
#pragma once

#include <cstdint>

#include "state/game_state.h"

namespace pm {

inline constexpr int16_t loanRepaymentWeeks = 40;

struct LoanOffer {
    int32_t loan = 0;        // pounds
    int16_t repayment = 0;   // pounds a week
};

// The loan for form points 0 to 12 (the last four results) in a division:
// (3 x points + 50) x 2 x (5 - division) thousand.
int32_t loanFor(int32_t points, int division);
// A loan's weekly repayment: 110 % of it over the repayment weeks, rounded.
int16_t loanRepayment(int32_t loan);
// What the bank offers now, by the club's form and division.
LoanOffer loanOffer(const GameState& s);
// Takes the offer: it is credited, and its first repayment taken, at the next
// weekly account.
void acceptLoan(GameState& s, const LoanOffer& offer);
// Turns the offer down: nothing is credited and nothing repaid.
void declineLoan(GameState& s);

}  // namespace pm
