/*
 * Checks how a seller answers a bid and when a purchase is refused outright. The first two tests
 * feed decideBid a fixed list of random draws and compare both the answer and the price left on
 * the player, since a refusal can change that price. The last runs settleBid on a whole game state
 * and compares it with a copy taken beforehand.
 */
#include "rules/transfers/bids.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/squad_fixture.h"
#include "rules/transfers/transfer_list.h"
#include "support/test_game.h"
#include "support/market_fixture.h"

namespace pm {
namespace {

using test::ScriptedRandom;

TEST(BidAnswer, DependsOnTheBidAsAShareOfTheValue) {
    // Bids are in single units and prices in thousands, so 100000 against 100 is 100 %. Each draw
    // is a (range, value) pair, in the order decideBid must ask for them.
    struct Case {
        const char* what;
        int32_t bid, price;
        std::vector<std::pair<int32_t, int32_t>> draws;
        bool accepted;
        int32_t priceAfter;
    };
    // A refusal adds the last draw, of range 8, to the larger of price and bid in thousands: 99000
    // against 100 with a draw of 3 gives 103, while 117000 with 0 gives 117.
    const Case cases[] = {
        {"at value, first chance", 100000, 100, {{19, 0}}, true, 100},
        {"at value, second chance", 100000, 100, {{19, 1}, {4, 1}}, true, 100},
        {"at value, refused", 100000, 100, {{19, 1}, {4, 0}, {8, 7}}, false, 107},
        {"117 %, refused: price becomes the bid", 117000, 100, {{19, 18}, {4, 2}, {8, 0}}, false, 117},
        {"118 % is always enough", 118000, 100, {{19, 18}}, true, 100},
        {"a million for 800 thousand", 1000000, 800, {{19, 18}}, true, 800},
        {"99.5 % rounds to 100", 99500, 100, {{19, 0}}, true, 100},
        {"99 %, first chance", 99000, 100, {{18, 6}}, true, 100},
        {"99 %, second chance", 99000, 100, {{18, 5}, {7, 1}}, true, 100},
        {"99 %, refused", 99000, 100, {{18, 5}, {7, 0}, {8, 3}}, false, 103},
        {"87 % only has the second chance", 87000, 100, {{18, 17}, {7, 1}}, true, 100},
        {"71 %, refused", 71000, 100, {{18, 0}, {7, 6}, {8, 1}}, false, 101},
        {"70 % never", 70000, 100, {{8, 4}}, false, 104},
        {"nothing at all", 0, 100, {{8, 0}}, false, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedRandom r;
        for (auto [range, value] : c.draws) r.expect(range, value);
        Player p = test::makePlayer("Seller", 'M');
        p.price = c.price;
        EXPECT_EQ(decideBid(r, c.bid, p), c.accepted);
        EXPECT_EQ(p.price, c.priceAfter);
        EXPECT_TRUE(r.done());
    }
}

TEST(BidAnswer, APlayerPricedNothingGoesForAnyMoneyButNotForNone) {
    // A refused bid under 1000 at or above the value leaves a price of 0.
    ScriptedRandom r;
    // 995 against 1000 is 99.5 %, which rounds to 100, so the first range is 19 and not 18.
    r.expect(19, 18).expect(4, 0).expect(8, 0);
    Player p = test::makePlayer("Cheap", 'D');
    p.price = 1;
    EXPECT_FALSE(decideBid(r, 995, p));
    EXPECT_EQ(p.price, 0);

    EXPECT_EQ(bidRatio(5000, 0), 0);
    EXPECT_TRUE(decideBid(r, 1, p));  // no draws
    EXPECT_EQ(p.price, 0);
    r.expect(8, 2);
    EXPECT_FALSE(decideBid(r, 0, p));
    EXPECT_EQ(p.price, 2);
    EXPECT_TRUE(r.done());
}

TEST(SettleBid, AFullSquadCannotBuy) {
    auto state = std::make_unique<GameState>();
    GameState& s = *state;
    test::fillMarketLeague(s);
    GameRandom r(11);
    generateTransferList(s, r);
    test::fillSquad(s, 20);
    // An open market and a filled list leave neither as the cause of the refusal.
    s.marketOpen = true;
    const GameState before = s;
    ScriptedRandom none;  // no answer is drawn
    EXPECT_FALSE(settleBid(s, none, 1, 900000));
    EXPECT_EQ(s.Squad, before.Squad);
    EXPECT_EQ(s.TransferList, before.TransferList);
    EXPECT_EQ(s.dealsThisWeek, before.dealsThisWeek);
    EXPECT_EQ(firstEmptySquadSlot(s), 0);
}

}  // namespace
}  // namespace pm
