// The offer box: another club's offer for one of the user's players, shown
// over his card, and the user's yes or no.
#pragma once

#include "rules/transfers/offers.h"
#include "ui/game.h"

namespace pm {

// Shows the offer and waits for Y or N (other keys are ignored); true on Y.
// Leaves light grey text and the whole screen as window.
bool showOffer(Game& g, const Offer& offer);

// The user answering offers on the offer box.
class OfferScreen final : public OfferAnswer {
public:
    explicit OfferScreen(Game& g) : g_(g) {}
    bool accepts(const Offer& offer) override { return showOffer(g_, offer); }

private:
    Game& g_;
};

// The week's offers, each shown on the offer box and answered by the user.
void weeklyOffers(Game& g);

}  // namespace pm
