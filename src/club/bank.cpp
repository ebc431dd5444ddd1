/*
 * Gives a value-initialised offer for any state; accepting or declining it changes nothing.
 */
#include "club/bank.h"

namespace pm {

LoanOffer loanOffer(const GameState& s) {
    (void)s;
    return {};
}
void acceptLoan(GameState& s, const LoanOffer& offer) {
    (void)s;
    (void)offer;
}
void declineLoan(GameState& s) { (void)s; }
void showBank(Game& g) { (void)g; }

}  // namespace pm
