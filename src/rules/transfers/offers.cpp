#include "rules/transfers/offers.h"

#include <algorithm>

#include "rules/players/team_ratings.h"

namespace pm {

namespace {

// Redrawing the club is left to chance; after this many draws of the user's
// own club the next club in order is taken, so a bad run of numbers cannot
// keep the offer waiting.
constexpr int clubRedraws = 50;

}  // namespace

int32_t offerAmount(Random& random, int32_t price) {
    const int32_t below = std::max<int32_t>(price / 5, 0);
    const int32_t above = std::max<int32_t>(price / 10, 0);
    // The cut is drawn before the rise: two draws in one expression would
    // leave their order to the compiler.
    const int32_t cut = random.random(below);
    const int32_t rise = random.random(above);
    const int64_t amount = static_cast<int64_t>(price) - cut + rise;
    return static_cast<int32_t>(std::clamp<int64_t>(amount, INT32_MIN, INT32_MAX));
}

ClubRef drawOfferingClub(const GameState& s, Random& random) {
    ClubRef club;
    for (int attempt = 1;; ++attempt) {
        club.division = static_cast<int16_t>(random.random(divisionCount));
        club.slot = static_cast<int16_t>(random.random(clubsPerDivision) + 1);
        if (club.division != s.userDivision || club.slot != s.userSlot) return club;
        if (attempt == clubRedraws) {
            club.slot = static_cast<int16_t>(club.slot % clubsPerDivision + 1);
            return club;
        }
    }
}

Offer offerTerms(const GameState& s, Random& r, int slot) {
    Offer offer;
    offer.slot = static_cast<int16_t>(slot);
    offer.amount = offerAmount(r, s.Squad[slot].price);
    offer.club = drawOfferingClub(s, r);
    return offer;
}

bool makeOffer(GameState& s, Random& r, OfferAnswer& answer, int slot) {
    const Offer offer = offerTerms(s, r, slot);
    if (!answer.accepts(offer)) return false;
    s.feesReceivedPending = offer.amount;
    return true;
}

void removeSoldPlayer(GameState& s, int slot) {
    for (int j = slot; j < squadSize; ++j) swapSquadSlots(s, j, j + 1);
    s.Squad[squadSize].name = Name::spaces(15);
    orderSquad(s);
    computeTeamRatings(s, s.userSlot);
}

void weeklyOffers(GameState& s, Random& r, OfferAnswer& answer) {
    // Only a squad with a reserve sells: a sale must leave eleven players to
    // field, never ten and the empty place of the one who left.
    if (isEmptySlot(s.Squad[12])) return;
    for (int i = 1; i <= squadSize; ++i) {
        const Player& p = s.Squad[i];
        if (isEmptySlot(p) || !p.transferListed) continue;
        if (r.random(4) == 1 && p.injuryWeeks == 0 && makeOffer(s, r, answer, i)) {
            removeSoldPlayer(s, i);
            return;
        }
    }
}

}  // namespace pm
