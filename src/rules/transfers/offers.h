// Offers from other clubs for the user's listed players, made once a week
// during week processing, after the wages and before the weekly account.
#pragma once

#include <cstdint>

#include "platform/random.h"
#include "state/game_state.h"

namespace pm {

// One club's offer for one of the user's players.
struct Offer {
    int16_t slot = 0;    // the player's Squad slot, 1-20
    int32_t amount = 0;  // the fee offered, in thousands of pounds
    ClubRef club{};      // the bidding club: any but the user's own
    friend constexpr bool operator==(const Offer&, const Offer&) = default;
};

// The user's answer to an offer: the offer screen in play.
class OfferAnswer {
public:
    virtual ~OfferAnswer() = default;
    // True when the user takes the offer.
    virtual bool accepts(const Offer& offer) = 0;
};

// The week's offers: each listed, fit player in slot order has one chance in
// four of an offer, put to `answer`, until one is accepted; the player then
// leaves the squad. A squad without a reserve (fewer than 12 players) gets
// none, so a sale always leaves eleven to field.
void weeklyOffers(GameState& s, Random& r, OfferAnswer& answer);
// One offer for Squad[slot], its terms worked out and put to `answer`; true
// when it is accepted (the fee in thousands then waits in feesReceivedPending).
bool makeOffer(GameState& s, Random& r, OfferAnswer& answer, int slot);
// The terms of an offer for Squad[slot]: the amount is drawn first, then the
// club.
Offer offerTerms(const GameState& s, Random& r, int slot);

// The amount of an offer for a player priced price (thousands): the price less
// up to a fifth plus up to a tenth.
int32_t offerAmount(Random& random, int32_t price);
// The offering club: any club but the user's own.
ClubRef drawOfferingClub(const GameState& s, Random& random);
// Takes Squad[slot] out of the squad: the players behind him move up one
// slot, slot 20 is left empty, the first eleven are put in position order and
// the user's ratings recomputed.
void removeSoldPlayer(GameState& s, int slot);

}  // namespace pm
