/*
 * Takes a bid from the opening figure to its outcome. settleBid finds a squad slot, then lets
 * decideBid judge the bid by bidRatio. A refusal changes the price in the transfer list itself, so
 * the next bid meets the new value.
 */
#include "rules/transfers/bids.h"

#include <algorithm>

#include "rules/transfers/transfer_list.h"
#include "state/rounding.h"

namespace pm {

namespace {

int32_t clampToMoney(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// The price after a rise; never past the 32-bit range.
int32_t raisedPrice(int32_t price, int32_t rise) { return clampToMoney(static_cast<int64_t>(price) + rise); }

}  // namespace

int64_t bidRatio(int32_t bid, int32_t price) {
    if (price <= 0) return 0;
    // bid / (price * 10), rounded.
    return roundedQuotient(static_cast<int64_t>(bid), static_cast<int64_t>(price) * 10);
}

bool decideBid(Random& random, int32_t bid, Player& p) {
    bool accepted = false;
    if (p.price <= 0) {
        // A player with no value left goes for any money at all.
        accepted = bid > 0;
    } else {
        const int64_t ratio = bidRatio(bid, p.price);
        if (ratio >= 100) {
            // The second draw happens only when the first fails. At ratio 100 the first needs a 0,
            // one chance in 19; from 118 up it cannot fail.
            accepted = 100 + random.random(19) <= ratio || random.random(4) == 1;
            if (!accepted) p.price = bid / 1000;
        } else if (ratio > 70) {
            // The first test needs a ratio of at least 88; from 71 to 87 only the one chance in
            // seven is left.
            accepted = 104 - random.random(18) < ratio || random.random(7) == 1;
        }
    }
    if (!accepted) p.price = raisedPrice(p.price, random.random(8));
    return accepted;
}

int32_t startingBid(const GameState& s, const Player& p) {
    const int64_t value = static_cast<int64_t>(p.price) * 1000;
    const int64_t bid = value < s.bankBalance ? value : s.bankBalance;
    // An overdrawn balance would otherwise give a negative bid.
    return clampToMoney(std::max<int64_t>(bid, 0));
}

int firstEmptySquadSlot(const GameState& s) {
    for (int i = 1; i <= squadSize; ++i)
        if (isEmptySlot(s.Squad[i])) return i;
    return 0;
}

bool settleBid(GameState& s, Random& r, int slot, int32_t bid) {
    const int squadSlot = firstEmptySquadSlot(s);
    if (squadSlot == 0 || slot < 1 || slot > transferListSize) return false;
    Player& p = s.TransferList[slot];
    if (!decideBid(r, bid, p)) {
        ++s.dealsThisWeek;
        return false;
    }
    // Copied before replaceListedPlayer, which overwrites the place p refers to.
    s.Squad[squadSlot] = p;
    // Frees his position's place in the count, so the newcomer may play there.
    if (int16_t* count = listPositionCount(s, p.position)) --*count;
    replaceListedPlayer(s, r, slot);
    s.marketOpen = false;
    s.feesPaidPending = bid;
    return true;
}

}  // namespace pm
