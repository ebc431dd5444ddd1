#include "rules/transfers/offers.h"

#include <algorithm>
#include <string_view>

#include "screens/players/squad_screen.h"
#include "rules/players/team_ratings.h"
#include "ui/toolkit.h"

namespace pm {

namespace {

void put(Screen& sc, int x, int y, int fg, std::string_view text) {
    sc.gotoXY(x, y);
    sc.textColor(fg);
    sc.write(text);
}

// Redrawing the club is left to chance; after this many draws of the user's
// own club the next club in order is taken, so a bad run of numbers cannot
// keep the offer waiting.
constexpr int clubRedraws = 50;

// Room for the player's name after "for " inside the offer box.
constexpr std::size_t offerNameWidth = 13;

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

ClubRef drawOfferingClub(Game& g) {
    const GameState& s = g.state;
    ClubRef club;
    for (int attempt = 1;; ++attempt) {
        club.division = static_cast<int16_t>(g.random.random(divisionCount));
        club.slot = static_cast<int16_t>(g.random.random(clubsPerDivision) + 1);
        if (club.division != s.userDivision || club.slot != s.userSlot) return club;
        if (attempt == clubRedraws) {
            club.slot = static_cast<int16_t>(club.slot % clubsPerDivision + 1);
            return club;
        }
    }
}

bool makeOffer(Game& g, int slot) {
    Screen& sc = g.screen;
    GameState& s = g.state;
    const Player& p = s.Squad[slot];
    drawBackdrop(sc);
    const int32_t amount = offerAmount(g.random, p.price);
    const ClubRef club = drawOfferingClub(g);
    const Team& bidder = s.teams[club.division][club.slot];

    drawBackdrop(sc);
    showPlayerCard(g, 3, 3, p);
    drawBox(sc, 53, 13, 25, 10, colour::lightGrey, colour::white, frame::single, true);
    sc.window(53, 13, 78, 23);
    sc.textBackground(colour::lightGrey);
    put(sc, 8, 3, bidder.colour, bidder.name.view());
    put(sc, 3, 4, colour::black, "have made an offer of");
    put(sc, 10, 6, colour::black, "\x9C ");
    sc.textColor(colour::red);
    sc.writeInt(amount);
    sc.write("000");
    put(sc, 8, 7, colour::black, "for ");
    sc.textColor(colour::yellow);
    // Thirteen letters reach the box's right frame; a longer name is cut there.
    sc.write(p.name.view().substr(0, offerNameWidth));
    put(sc, 3, 9, colour::yellow, "Do You Accept (Y/N) ?");

    bool accepted;
    for (;;) {
        const int k = readFullKey(g);
        if (k == 'Y' || k == 'y') {
            accepted = true;
            break;
        }
        if (k == 'N' || k == 'n') {
            accepted = false;
            break;
        }
    }
    if (accepted) s.feesReceivedPending = amount;
    sc.textColor(colour::lightGrey);
    sc.fullWindow();
    return accepted;
}

void removeSoldPlayer(GameState& s, int slot) {
    for (int j = slot; j < squadSize; ++j) swapSquadSlots(s, j, j + 1);
    s.Squad[squadSize].name = Name::spaces(15);
    orderSquad(s);
    computeTeamRatings(s, s.userSlot);
}

void weeklyOffers(Game& g) {
    GameState& s = g.state;
    // Only a squad with a reserve sells: a sale must leave eleven players to
    // field, never ten and the empty place of the one who left.
    if (isEmptySlot(s.Squad[12])) return;
    for (int i = 1; i <= squadSize; ++i) {
        const Player& p = s.Squad[i];
        if (isEmptySlot(p) || !p.transferListed) continue;
        if (g.random.random(4) == 1 && p.injuryWeeks == 0 && makeOffer(g, i)) {
            removeSoldPlayer(s, i);
            return;
        }
    }
}

}  // namespace pm
