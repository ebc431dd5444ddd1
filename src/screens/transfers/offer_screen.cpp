#include "screens/transfers/offer_screen.h"

#include <string_view>

#include "ui/squad_widgets.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

// Room for the player's name after "for " inside the offer box.
constexpr std::size_t offerNameWidth = 13;

}  // namespace

bool showOffer(Game& g, const Offer& offer) {
    Screen& sc = g.screen;
    const GameState& s = g.state;
    const Player& p = s.Squad[offer.slot];
    const Team& bidder = s.teams[offer.club.division][offer.club.slot];

    drawBackdrop(sc);
    showPlayerCard(g, 3, 3, p);
    openPanelOverFrame(sc, 53, 13, 25, 10);
    sc.textBackground(colour::lightGrey);
    writeAt(sc, 8, 3, bidder.colour, bidder.name.view());
    writeAt(sc, 3, 4, colour::black, "have made an offer of");
    writeAt(sc, 10, 6, colour::black, "\x9C ");
    sc.textColor(colour::red);
    sc.writeInt(offer.amount);
    sc.write("000");
    writeAt(sc, 8, 7, colour::black, "for ");
    sc.textColor(colour::yellow);
    // Thirteen letters reach the box's right frame; a longer name is cut there.
    sc.write(p.name.view().substr(0, offerNameWidth));
    writeAt(sc, 3, 9, colour::yellow, "Do You Accept (Y/N) ?");

    const bool accepted = readYesNo(g);
    sc.textColor(colour::lightGrey);
    sc.fullWindow();
    return accepted;
}

void weeklyOffers(Game& g) {
    OfferScreen screen(g);
    weeklyOffers(g.state, g.random, screen);
}

}  // namespace pm
