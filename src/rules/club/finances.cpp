/*
 * Works out the club's weekly income and costs as separate figures in GameState, then books them
 * on the bank balance in one step. The update functions leave their figures behind and
 * applyWeeklyFinances adds them up, so wages, ground costs, sponsorship and attendance have to be
 * current before it runs. Form feeds the sponsorship, and attendance becomes gate money. Sums are
 * taken in 64 bits and brought back to 32 through money.
 */
#include "rules/club/finances.h"

#include "rules/competitions/league_table.h"
#include "rules/players/team_ratings.h"
#include "state/rounding.h"

namespace pm {

namespace {

// A 64-bit working amount brought back into the 32-bit money range.
int32_t money(int64_t amount) { return addMoney(0, amount); }

}  // namespace

// A balance of 100000 earns 41 and one of 1000 rounds to 0. A negative balance gives negative
// interest, which the weekly account then takes off.
int32_t weeklyInterest(int32_t balance) { return money(roundedQuotient(static_cast<int64_t>(balance) * 41, 100000)); }

int32_t gateMoney(int32_t attendance) { return money(roundedQuotient(static_cast<int64_t>(attendance) * 275, 100)); }

void updateSponsorship(GameState& s, Random& random) {
    s.sponsorship = 0;
    if (s.sponsorBonus) {
        s.sponsorship = 250000;
        return;
    }
    // Two weeks in seven bring a sponsor: one chance in seven, then one in six.
    if (random.random(7) != 1 && random.random(6) != 1) return;
    const int64_t d = s.userDivision;
    int64_t amount = 0;
    // The factor form + 1 lets a defeat count once and a win four times. Division 3 with four
    // defeats gets at least 400 * 2 = 800; division 0 with four wins gets at most 2892 * 16 * 5 =
    // 231360.
    for (int k = 1; k <= 4; ++k) amount += (random.random(350) * (8 - 2 * d) + 100) * (s.form[k] + 1);
    s.sponsorship = money(amount * (5 - d));
}

void updateGroundMaintenance(GameState& s) {
    // Upkeep counts whole blocks of 28 places: 10000 places make 357 blocks and cost 4284.
    s.groundMaintenance = money(static_cast<int64_t>(s.groundCapacity / 28) * 12 + s.groundWorksCost);
    s.groundWorksCost = 0;
}

int16_t opponentCrowdBonus(const GameState& s, Random& random) {
    const int od = s.opponentDivision;
    int p = 0;
    if (od >= 0 && od < divisionCount) p = leaguePosition(s, od, s.opponentSlot);
    // An opponent that stands nowhere in a table counts as bottom of it.
    if (p < 1) p = clubsPerDivision;
    return static_cast<int16_t>((4 - od) * 400 + random.random(150) + (5 - od) * 25 * (21 - p));
}

void updateAttendance(GameState& s, Random& random) {
    int64_t a = s.supporters;
    if (s.userGoals > s.opponentGoals)
        a += random.random(300);
    else if (s.userGoals < s.opponentGoals)
        a -= random.random(200);
    else
        a = a - 75 + random.random(150);
    if (a > s.groundCapacity) a = s.groundCapacity;
    if (a < 0) a = random.random(550);
    // supporters keeps the base crowd for the next week; the opponent's draw and the cup bonus
    // below go into attendance alone.
    s.supporters = money(a);

    if (s.opponentSlot == -1) {
        s.attendance = 0;
        return;
    }
    if (s.homeMatch)
        a += opponentCrowdBonus(s, random);
    else
        a = a / 5 + opponentCrowdBonus(s, random);
    if (s.cupWeek) a += (5 - static_cast<int64_t>(s.opponentDivision)) * 1000;
    if (a > s.groundCapacity) a = s.groundCapacity;
    s.attendance = money(a);
}

void shiftForm(GameState& s, int16_t goalsFor, int16_t goalsAgainst) {
    // The oldest result drops out first. Copying in the opposite order would spread form[4] over
    // the other entries.
    s.form[1] = s.form[2];
    s.form[2] = s.form[3];
    s.form[3] = s.form[4];
    s.form[4] = goalsFor > goalsAgainst ? 3 : goalsFor == goalsAgainst ? 1 : 0;
}

void updateWages(GameState& s) { s.wages = money(5 * static_cast<int64_t>(squadWageUnits(s)) + s.youthInvestment); }

void clearClubAccounts(GameState& s) {
    s.youthInvestment = 0;
    s.sponsorship = 0;
    s.pendingLoan = 0;
    s.loansReceived = 0;
    s.feesReceivedPending = 0;
    s.transferFeesReceived = 0;
    s.feesPaidPending = 0;
    s.transferFeesPaid = 0;
    s.pendingRepayment = 0;
    s.bankRepayment = 0;
    s.attendance = 0;
    s.gateReceipts = 0;
    s.wages = 0;
    s.repaymentsLeft = 0;
    s.groundWorksCost = 0;
    s.groundMaintenance = 0;
    s.interest = 0;
}

void applyWeeklyFinances(GameState& s) {
    s.interest = weeklyInterest(s.bankBalance);
    s.transferFeesPaid = s.feesPaidPending;
    // The pending fees are held in thousands and scaled in place, which happens once per amount
    // because the field is emptied below.
    s.feesReceivedPending = money(static_cast<int64_t>(s.feesReceivedPending) * 1000);
    s.transferFeesReceived = s.feesReceivedPending;
    s.loansReceived = s.pendingLoan;
    s.gateReceipts = gateMoney(s.attendance);
    s.broughtForward = s.bankBalance;
    // At 40 the instalment is taken over from pendingRepayment, which is emptied below; counts 39
    // to 1 keep that bankRepayment, and 0 ends it. Counting from 40 down to 1 makes 40
    // instalments.
    if (s.repaymentsLeft == 40)
        s.bankRepayment = s.pendingRepayment;
    else if (s.repaymentsLeft == 0)
        s.bankRepayment = 0;
    const int64_t debit = static_cast<int64_t>(s.wages) + s.groundMaintenance + s.feesPaidPending + s.bankRepayment;
    const int64_t credit =
        static_cast<int64_t>(s.gateReceipts) + s.sponsorship + s.feesReceivedPending + s.loansReceived;
    // The interest was worked out on the opening balance, before this week's sums.
    s.bankBalance = addMoney(s.bankBalance, credit - debit + s.interest);
    s.feesPaidPending = 0;
    s.feesReceivedPending = 0;
    s.pendingRepayment = 0;
    s.pendingLoan = 0;
    if (s.repaymentsLeft > 0) --s.repaymentsLeft;
}

}  // namespace pm
