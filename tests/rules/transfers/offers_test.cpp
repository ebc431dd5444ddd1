#include "rules/transfers/offers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/squad_fixture.h"
#include "screens/transfers/offer_screen.h"
#include "support/test_game.h"
#include "support/market_fixture.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

using test::ScriptedRandom;
using test::TestGame;

TEST(OfferAmount, ThePriceLessUpToAFifthPlusUpToATenth) {
    struct Case {
        int32_t price, below, above, amount;
    };
    const Case cases[] = {
        {1000, 0, 0, 1000}, {1000, 199, 0, 801}, {1000, 0, 99, 1099}, {1000, 199, 99, 900}, {9, 0, 0, 9}, {10, 1, 0, 9},
    };
    for (const Case& c : cases) {
        ScriptedRandom r;
        r.expect(c.price / 5, c.below).expect(c.price / 10, c.above);
        EXPECT_EQ(offerAmount(r, c.price), c.amount) << "price " << c.price;
        EXPECT_TRUE(r.done());
    }
}

TEST(OfferingClub, NeverTheUsersOwnButTheSameSlotElsewhere) {
    TestGame t;
    test::fillMarketLeague(*t.state);
    t.state->userDivision = 2;
    t.state->userSlot = 7;
    t.script().expect(4, 2).expect(20, 6).expect(4, 1).expect(20, 6);
    EXPECT_EQ(drawOfferingClub(*t.state, t.scripted), (ClubRef{1, 7}));
    EXPECT_TRUE(t.scripted.done());

    // A generator that keeps naming the user's club cannot stall the offer.
    ScriptedRandom& r = t.script();
    for (int i = 0; i < 50; ++i) r.expect(4, 2).expect(20, 6);
    const ClubRef club = drawOfferingClub(*t.state, r);
    EXPECT_FALSE(club.division == 2 && club.slot == 7);
    EXPECT_TRUE(r.done());
}

// Squad of `count` with positions G, four D, three M and attackers after them,
// so that the first eleven stay in position order when players move up.
void fillOrderedSquad(GameState& s, int count) {
    test::fillSquad(s, count);
    for (int i = 9; i <= count; ++i) s.Squad[i].position = 'A';
    for (int i = 1; i <= count; ++i) s.Squad[i].price = 100 * i;
}

// One offer: the two amount draws and the club.
void scriptOffer(const GameState& s, ScriptedRandom& r, int slot, int below, int above, int division, int team) {
    const int32_t price = s.Squad[slot].price;
    r.expect(price / 5, below).expect(price / 10, above).expect(4, division).expect(20, team - 1);
}

// The user's answers given in advance, and the offers they were given for.
struct ScriptedAnswers final : OfferAnswer {
    std::vector<bool> answers;
    std::vector<Offer> asked;
    bool accepts(const Offer& offer) override {
        asked.push_back(offer);
        const bool yes = asked.size() <= answers.size() && answers[asked.size() - 1];
        EXPECT_LE(asked.size(), answers.size()) << "an offer nobody expected";
        return yes;
    }
};

// The league and the squad of the offers, without a screen.
struct OfferRules : ::testing::Test {
    OfferRules() {
        test::fillMarketLeague(s);
        fillOrderedSquad(s, 15);
        s.bankBalance = 500000;
    }
    std::unique_ptr<GameState> state = std::make_unique<GameState>();
    GameState& s = *state;
    ScriptedRandom r;
    ScriptedAnswers user;
};

TEST_F(OfferRules, TermsAreTheAmountDrawnFromThePriceThenTheClub) {
    s.userDivision = 1;
    s.userSlot = 3;
    s.Squad[6].price = 1000;
    scriptOffer(s, r, 6, 100, 50, 1, 3);  // the user's own club: drawn again
    r.expect(4, 0).expect(20, 19);
    EXPECT_EQ(offerTerms(s, r, 6), (Offer{6, 950, ClubRef{0, 20}}));
    EXPECT_TRUE(r.done());

    s.Squad[2].price = 9;  // below 10 the offer is the price itself
    scriptOffer(s, r, 2, 0, 0, 3, 1);
    EXPECT_EQ(offerTerms(s, r, 2), (Offer{2, 9, ClubRef{3, 1}}));
    EXPECT_TRUE(r.done());
}

TEST_F(OfferRules, ListedFitPlayersAreOfferedInSlotOrderUntilOneIsSold) {
    for (int i : {3, 5, 7, 9, 12}) s.Squad[i].transferListed = true;
    s.Squad[5].injuryWeeks = 2;
    const GameState before = s;
    r.expect(4, 0);                    // slot 3: no offer
    r.expect(4, 1);                    // slot 5: injured, no offer
    r.expect(4, 1);                    // slot 7: an offer, declined
    scriptOffer(s, r, 7, 10, 20, 0, 4);
    r.expect(4, 1);                    // slot 9: an offer, accepted
    scriptOffer(s, r, 9, 0, 5, 3, 2);  // slot 12 is not looked at any more
    user.answers = {false, true};
    weeklyOffers(s, r, user);
    EXPECT_TRUE(r.done());
    ASSERT_EQ(user.asked.size(), 2u);
    EXPECT_EQ(user.asked[0], (Offer{7, 710, ClubRef{0, 4}}));
    EXPECT_EQ(user.asked[1], (Offer{9, 905, ClubRef{3, 2}}));
    EXPECT_EQ(s.feesReceivedPending, 905);
    EXPECT_EQ(s.bankBalance, 500000);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(s.Squad[i], before.Squad[i]) << "slot " << i;
    for (int i = 9; i <= 14; ++i) EXPECT_EQ(s.Squad[i], before.Squad[i + 1]) << "slot " << i;
    for (int i = 15; i <= 20; ++i) EXPECT_TRUE(isEmptySlot(s.Squad[i])) << "slot " << i;
    EXPECT_TRUE(s.Squad[7].transferListed);  // kept, and still for sale
    EXPECT_EQ(s.userAttackers, 3);
}

struct OfferFixture : ::testing::Test {
    OfferFixture() {
        test::fillMarketLeague(*t.state);
        fillOrderedSquad(*t.state, 15);
        t.state->bankBalance = 500000;
    }
    void scriptOffer(ScriptedRandom& r, int slot, int below, int above, int division, int team) {
        pm::scriptOffer(*t.state, r, slot, below, above, division, team);
    }
    GameState& st() { return *t.state; }
    TestGame t;
};

TEST_F(OfferFixture, TheOfferScreenShowsTheTermsAndWaitsForYesOrNo) {
    st().Squad[6].price = 1000;
    t.script();  // showing an offer draws nothing
    t.keys.type("x").enter().down().type("Y");
    Game g = t.game();
    EXPECT_TRUE(showOffer(g, Offer{6, 950, ClubRef{1, 3}}));
    EXPECT_EQ(t.keys.remaining(), 0u);
    EXPECT_EQ(st().feesReceivedPending, 0) << "the screen only asks";
    const Screen& sc = t.screen;
    const Team& club = st().teams[1][3];
    EXPECT_EQ(sc.textAt(60, 15, club.name.length()), club.name.view());
    EXPECT_EQ(sc.foregroundAt(60, 15), club.colour);
    EXPECT_EQ(sc.textAt(55, 16, 21), "have made an offer of");
    EXPECT_EQ(sc.textAt(62, 18, 8), "\x9C 950000");
    EXPECT_EQ(sc.foregroundAt(64, 18), colour::red);
    EXPECT_EQ(sc.textAt(60, 19, 13), "for Player 06");
    EXPECT_EQ(sc.foregroundAt(64, 19), colour::yellow);
    EXPECT_EQ(sc.textAt(55, 21, 21), "Do You Accept (Y/N) ?");
    EXPECT_EQ(sc.textAt(12, 4, 9), "Player 06");  // the card at (3, 3)
    EXPECT_EQ(sc.windowRight(), 80);

    // A name of the full fifteen letters stops at the box's right frame.
    st().Squad[6].name = "Fifteen Letters";
    t.keys.type("n");
    EXPECT_FALSE(showOffer(g, Offer{6, 1, ClubRef{0, 1}}));
    EXPECT_EQ(sc.textAt(60, 19, 19), "for Fifteen Lette\xB3 ");
    EXPECT_TRUE(t.scripted.done());
}

TEST_F(OfferFixture, SellingFromTwelveLeavesElevenAndFromElevenThereAreNoOffers) {
    GameState& s = st();
    fillOrderedSquad(s, 12);
    s.Squad[3].transferListed = true;
    ScriptedRandom& r = t.script();
    r.expect(4, 1);
    scriptOffer(r, 3, 0, 0, 2, 9);
    t.keys.type("Y");
    Game g = t.game();
    weeklyOffers(g);
    EXPECT_TRUE(r.done());
    EXPECT_EQ(s.Squad[3].name.view(), "Player 04");
    EXPECT_EQ(s.Squad[11].name.view(), "Player 12");
    EXPECT_TRUE(isEmptySlot(s.Squad[12]));
    EXPECT_EQ(s.feesReceivedPending, 300);

    // Eleven left: a team to field and nobody to spare, so no club is asked.
    s.Squad[10].transferListed = true;
    s.feesReceivedPending = 0;
    weeklyOffers(g);  // no draw at all: the script is empty
    EXPECT_EQ(s.feesReceivedPending, 0);
    for (int i = 1; i <= 11; ++i) EXPECT_FALSE(isEmptySlot(s.Squad[i])) << i;
}

}  // namespace
}  // namespace pm
