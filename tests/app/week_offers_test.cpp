/*
 * Plays one week with a transfer-listed player under a generator bent so that his offer comes,
 * then checks the sale in the game state and on the screen left at the end. The keys are queued
 * first, since playWeek reads its answers while it runs.
 */
#include <gtest/gtest.h>

#include "app/week.h"
#include "support/playable_game.h"
#include "support/test_game.h"

namespace pm {
namespace {

// The seeded generator, except that every one-in-four chance comes up, so
// the first listed player surely gets his offer.
class EveryChanceComesUp final : public Random {
public:
    // A draw with n == 4 does not advance the seeded sequence; other draws come from it, so runs
    // repeat.
    int32_t random(int32_t n) override { return n == 4 ? 1 : seeded_.random(n); }
    void seed(uint64_t v) override { seeded_.seed(v); }

private:
    GameRandom seeded_{11};
};

TEST(WeekOffers, AnOfferAcceptedInTheWeekIsOnThatWeeksFinanceScreen) {
    test::TestGame t;
    EveryChanceComesUp random;
    Game g{*t.state, t.screen, t.keys, t.clock, t.speaker, random, t.files};
    test::setUpPlayableGame(g);
    GameState& s = *t.state;
    s.Squad[13].transferListed = true;
    s.Squad[13].price = 400;
    // Copied before the week, because slot 13 may hold someone else after the sale.
    const Name sold = s.Squad[13].name;
    t.keys.type("h").enter().esc().moment().type(" ").moment();
    for (int i = 0; i < 12; ++i) t.keys.type("y").esc().moment();
    playWeek(g);

    EXPECT_GE(s.transferFeesReceived, 321000);
    EXPECT_LE(s.transferFeesReceived, 439000);
    EXPECT_EQ(s.feesReceivedPending, 0);
    for (int i = 1; i <= squadSize; ++i) EXPECT_NE(s.Squad[i].name, sold) << "slot " << i;
    EXPECT_TRUE(isEmptySlot(s.Squad[squadSize]));
    bool shown = false;
    for (int y = 1; y <= 25; ++y) shown = shown || test::trimmedRow(t.screen, y).find("Weekly Balance") != std::string::npos;
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace pm
