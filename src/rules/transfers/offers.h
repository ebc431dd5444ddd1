// Offers from other clubs for the user's listed players, made once a week
// during week processing, after the wages and before the weekly account.
#pragma once

#include <cstdint>

#include "ui/game.h"

namespace pm {

// The week's offers: each listed, fit player in slot order has one chance in
// four of an offer, until one is accepted. A squad without a reserve (fewer
// than 12 players) gets none, so a sale always leaves eleven to field.
void weeklyOffers(Game& g);
// The offer screen for Squad[slot]; true when the user accepts (the fee in
// thousands then waits in feesReceivedPending).
bool makeOffer(Game& g, int slot);

// The amount of an offer for a player priced price (thousands): the price less
// up to a fifth plus up to a tenth.
int32_t offerAmount(Random& random, int32_t price);
// The offering club: any club but the user's own.
ClubRef drawOfferingClub(Game& g);
// Takes Squad[slot] out of the squad: the players behind him move up one
// slot, slot 20 is left empty, the first eleven are put in position order and
// the user's ratings recomputed.
void removeSoldPlayer(GameState& s, int slot);

}  // namespace pm
