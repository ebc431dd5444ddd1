/*
 * Decides what follows when the manager's contract has run out: an offer from another club, an
 * extension by his own, or the take-over of a new one. Offers are only values until takeOverClub()
 * writes the chosen one into the game state. Divisions count from 0 at the top, so a better offer
 * has a lower number.
 */
#include "rules/career/contracts.h"

#include "rules/career/chairman.h"
#include "rules/club/finances.h"
#include "rules/competitions/fixtures.h"
#include "rules/players/player_rules.h"
#include "rules/players/team_ratings.h"

namespace pm {

bool contractHasRunOut(const GameState& s) { return !s.sacked && s.contractYears <= 0; }

bool drawContractOffer(Random& r, int oldDivision, int finalPosition, ContractOffer& offer) {
    // The draws are made one after the other, each only when the one before
    // it has let the offer through.
    if (finalPosition <= 4 && r.random(20) != 1) {
        offer.years = static_cast<int16_t>(2 + r.random(2));
        // One or two divisions up: from division 2 this gives 1 or 0. From the top it would go
        // below 0, hence the clamp.
        const int division = oldDivision - 1 - r.random(2);
        offer.division = static_cast<int16_t>(division < 0 ? 0 : division);
        offer.slot = static_cast<int16_t>(r.random(clubsPerDivision) + 1);
        return true;
    }
    // A top-four finish whose first chance failed gets this second one too.
    if (finalPosition <= 11 && r.random(15) != 1) {
        const int first = r.random(2);
        // Two draws of 0 or 1 plus 1 give 1 to 3 years, with 2 twice as likely as either end.
        offer.years = static_cast<int16_t>(first + r.random(2) + 1);
        const int division = oldDivision - r.random(2);
        offer.division = static_cast<int16_t>(division < 0 ? 0 : division);
        offer.slot = static_cast<int16_t>(r.random(clubsPerDivision) + 1);
        return true;
    }
    return false;
}

bool nextContractOffer(Random& r, int oldDivision, int finalPosition, ContractOffer& offer) {
    ContractOffer drawn;
    if (drawContractOffer(r, oldDivision, finalPosition, drawn)) offer = drawn;
    // A failed draw leaves offer as it came in, so its years tell whether an earlier one still
    // stands.
    return offer.years > 0;
}

int extensionYears(int finalPosition) { return 1 + (finalPosition <= 9 ? 1 : 0) + (finalPosition <= 3 ? 1 : 0); }

int16_t extendContract(GameState& s, int finalPosition) {
    s.contractYears = static_cast<int16_t>(extensionYears(finalPosition));
    return s.contractYears;
}

NewContract takeOverClub(GameState& s, Random& r, LeagueFiles& files, int division, int slot, int years) {
    s.userSlot = static_cast<int16_t>(slot);
    s.userDivision = static_cast<int16_t>(division);
    s.opponentDivision = s.userDivision;

    // Needs the new division and slot set above, which find the club's record.
    buildInitialSquad(s, r, files, s.teams[s.userDivision][s.userSlot].recordNo);
    // The new squad stands in position order already; this counts its
    // defenders, midfielders and attackers for the match.
    orderSquad(s);
    computeTeamRatings(s, s.userSlot);
    s.contractYears = static_cast<int16_t>(years);
    setLeagueOpponent(s, s.week);

    const int below = 3 - s.userDivision;
    s.groundCapacity = 8000 + 3000 * below;

    clearClubAccounts(s);

    const int crowdShare = 4 - s.userDivision;
    // Division 3 gets 2500 plus up to 249, division 0 gets 10000 plus up to 999.
    s.supporters = 2500 * crowdShare + r.random(250 * crowdShare);

    constexpr int32_t startingMoney[divisionCount] = {2000000, 1000000, 750000, 500000};
    s.bankBalance = startingMoney[s.userDivision];
    s.broughtForward = s.bankBalance;

    // Taken after the years and the money are set, since it copies them.
    const NewContract terms = currentContract(s);
    updateChairmanLines(s, r);
    return terms;
}

NewContract currentContract(const GameState& s) {
    return NewContract{s.contractYears, s.userDivision, s.userSlot, s.bankBalance};
}

}  // namespace pm
