// The user's bids for listed players: the first bid offered, the selling
// club's answer and what an accepted bid changes.
#pragma once

#include <cstdint>

#include "platform/random.h"
#include "state/game_state.h"

namespace pm {

// The bid as a percentage of the player's value (price in thousands), rounded
// half away from zero.
int64_t bidRatio(int32_t bid, int32_t price);
// The selling club's answer to a bid: true when accepted. A refused bid at or
// above the value first sets the price to the bid in thousands; every refused
// bid then raises the price by 0 to 7. For a price of 0 any positive bid is
// accepted and a bid of 0 refused.
bool decideBid(Random& random, int32_t bid, Player& p);
// The first bid offered for p: his value, or all the money there is when that
// is less; never below 0.
int32_t startingBid(const GameState& s, const Player& p);
// The first empty squad slot, 0 when the squad is full.
int firstEmptySquadSlot(const GameState& s);
// Settles a bid for TransferList[slot]: the answer, and on acceptance the
// player joins the first empty squad slot, his place on the list is drawn
// anew, the market closes and the fee waits for the weekly account; on
// refusal one more rejected bid is counted this week. The squad must have
// an empty slot.
bool settleBid(GameState& s, Random& r, int slot, int32_t bid);

}  // namespace pm
