/*
 * Resets sponsorship and ground works cost to zero on each update and leaves the rest of the state
 * alone.
 */
#include "club/finances.h"

namespace pm {

void updateSponsorship(Game& g) { g.state.sponsorship = 0; }
void updateGroundMaintenance(GameState& s) { s.groundWorksCost = 0; }
void updateAttendance(Game& g) { (void)g; }
int16_t opponentCrowdBonus(Game& g) {
    (void)g;
    return 0;
}
void shiftForm(GameState& s, int16_t goalsFor, int16_t goalsAgainst) {
    (void)s;
    (void)goalsFor;
    (void)goalsAgainst;
}
void updateWages(GameState& s) { (void)s; }
void applyWeeklyFinances(GameState& s) { (void)s; }
void showFinanceScreen(Game& g) { (void)g; }
int32_t weeklyInterest(int32_t balance) {
    (void)balance;
    // Zero for any balance, negative ones included, so adding it changes no account.
    return 0;
}
int32_t gateMoney(int32_t attendance) {
    (void)attendance;
    return 0;
}

}  // namespace pm
