/*
 * Runs the transfer market from the player list through the bidding screen to the effects of a bid
 * on the game state. Most tests queue keys, run the screen and then compare both the display and
 * the state. A screen still waiting when the keys run out throws KeysExhausted, which leaves its
 * display in place for checking, while a normal return shows that the keys ended it. Tests with
 * several cases copy the prepared state into a fresh game for each one, so every case starts from
 * the same list.
 */
#include "screens/transfers/transfer_market.h"

#include <gtest/gtest.h>

#include <string>

#include "app/main_loop.h"
#include "support/squad_fixture.h"
#include "support/test_game.h"
#include "support/market_fixture.h"
#include "rules/transfers/transfer_list.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

using test::TestGame;

// Prepares an open market with a filled league, a squad of fifteen and a generated list. The
// league is filled before the list is generated because listed players refer back to their clubs
// through transferOrigin.
struct MarketFixture : ::testing::Test {
    MarketFixture() {
        GameState& s = *t.state;
        test::fillMarketLeague(s);
        test::fillSquad(s, 15);
        Game g = t.game();
        generateTransferList(g.state, g.random);
        initMenuItems(s);
        // A closed market shows only its message, so the tests of the list and of bidding need
        // this set.
        s.marketOpen = true;
        s.bankBalance = 500000;
    }
    Game game() { return t.game(); }
    GameState& st() { return *t.state; }
    const Screen& sc() const { return t.screen; }
    // Turns the nth row of a tab into an index of TransferList; 0 means there is no such player.
    // Tabs 1 to 4 are attackers, midfielders, defenders and goalkeepers.
    int slotOf(int n, int tab) const { return nthListedPlayer(*t.state, n, tab); }
    std::string listedName(int slot) const { return std::string(t.state->TransferList[slot].name.view()); }
    // The name field of list row n (screen row 13 + n), trimmed.
    std::string rowName(int n) const {
        std::string s = sc().textAt(12, 13 + n, 15);
        // For a field of blanks find_last_not_of gives npos, and adding 1 wraps it to 0, so the
        // result is an empty string.
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    std::string cardName() const {
        std::string s = sc().textAt(15, 3, 15);
        return s.substr(0, s.find_last_not_of(' ') + 1);
    }
    // The seed is fixed so that each run generates the same list.
    TestGame t{11};
};

TEST_F(MarketFixture, ClosedMarketWaitsForEsc) {
    st().marketOpen = false;
    const GameState before = st();
    // The first three keys must be taken without effect; only Esc ends the screen.
    t.keys.type("x").enter().down().esc();
    Game g = game();
    showTransferMarket(g);
    EXPECT_EQ(sc().textAt(3, 1, 18), "Esc - Main Menu   ");
    // In the open market the separator stands at column 21; here the key help ends after its first
    // entry.
    EXPECT_EQ(sc().textAt(21, 1, 1), " ");
    EXPECT_EQ(sc().textAt(29, 11, 22), "The Transfer Market Is");
    EXPECT_EQ(sc().textAt(29, 12, 19), "   Currently Closed");
    EXPECT_EQ(sc().foregroundAt(29, 11), colour::red);
    EXPECT_EQ(sc().charAt(27, 10), '\xDA');
    EXPECT_EQ(t.keys.remaining(), 0u);
    EXPECT_EQ(st().TransferList, before.TransferList);
    // The window is back to full width after the screen returns.
    EXPECT_EQ(sc().windowRight(), 80);
}

TEST_F(MarketFixture, OpensOnTheAttackersWithTheFirstOneHighlighted) {
    Game g = game();
    EXPECT_THROW(showTransferMarket(g), test::KeysExhausted);
    EXPECT_EQ(sc().textAt(3, 1, 71),
              "Esc - Main Menu   \xB3   \x18\x19 - Player   \xB3   \x1A\x1B - Position   \xB3   Enter - Bid");
    EXPECT_EQ(sc().foregroundAt(25, 1), colour::red);
    // Column 45 is the blank right after the second pair of arrows, where the text has to be black
    // again.
    EXPECT_EQ(sc().foregroundAt(45, 1), colour::black);

    const char* labels[] = {" Attackers ", "Midfielders", " Defenders ", "Goalkeepers"};
    for (int tab = 1; tab <= 4; ++tab) {
        // The tab labels are five rows apart, at 5, 10, 15 and 20, each with its box starting one
        // row higher.
        const int row = 5 + 5 * (tab - 1);
        EXPECT_EQ(sc().textAt(63, row, 11), labels[tab - 1]);
        EXPECT_EQ(sc().foregroundAt(64, row), tab == 1 ? colour::black : colour::darkGrey);
        EXPECT_EQ(sc().backgroundAt(64, row), tab == 1 ? colour::cyan : colour::lightGrey);
        EXPECT_EQ(sc().charAt(61, row - 1), '\xDA');
    }

    // The list hangs from the card's frame.
    EXPECT_EQ(sc().charAt(8, 13), '\xC2');
    EXPECT_EQ(sc().charAt(40, 13), '\xC1');
    EXPECT_EQ(sc().charAt(51, 13), '\xC2');
    EXPECT_EQ(sc().charAt(6, 13), '\xC0');
    for (int n = 1; n <= 9; ++n) {
        const int slot = slotOf(n, 1);
        ASSERT_NE(slot, 0);
        const int row = 13 + n;
        EXPECT_EQ(sc().charAt(10, row), 'A');
        EXPECT_EQ(sc().foregroundAt(10, row), colour::red);
        EXPECT_EQ(rowName(n), listedName(slot));
        // The origin holds the division and slot of the selling club, whose name and colour the
        // row must show.
        const Team& club = st().teams[st().transferOrigin[slot].division][st().transferOrigin[slot].slot];
        EXPECT_EQ(sc().textAt(30, row, club.name.length()), club.name.view());
        EXPECT_EQ(sc().foregroundAt(30, row), club.colour);
        EXPECT_EQ(sc().foregroundAt(12, row), n == 1 ? colour::lightGrey : colour::yellow);
        EXPECT_EQ(sc().backgroundAt(12, row), n == 1 ? colour::brown : colour::lightGrey);
    }
    EXPECT_EQ(sc().charAt(10, 23), '\xC4');  // the bottom of the frame under the ninth
    EXPECT_EQ(cardName(), listedName(slotOf(1, 1)));
    EXPECT_EQ(sc().charAt(39, 3), 'A');
}

TEST_F(MarketFixture, ArrowsMoveThroughThePlayersAndTheTabsAndWrap) {
    t.keys.down();
    Game g = game();
    EXPECT_THROW(showTransferMarket(g), test::KeysExhausted);
    EXPECT_EQ(sc().backgroundAt(12, 15), colour::brown);
    EXPECT_EQ(sc().backgroundAt(12, 14), colour::lightGrey);
    EXPECT_EQ(sc().foregroundAt(12, 14), colour::yellow);
    EXPECT_EQ(cardName(), listedName(slotOf(2, 1)));

    struct Step {
        const char* what;
        void (*keys)(test::ScriptedKeyboard&);
        int tab, n;
    };
    // Both directions wrap, within a tab and across the tabs. Changing tab puts the cursor back on
    // the first player: down then right ends on row 1, not 2.
    const Step steps[] = {
        {"up from the first attacker wraps to the ninth", [](test::ScriptedKeyboard& k) { k.up(); }, 1, 9},
        {"down from the ninth wraps to the first", [](test::ScriptedKeyboard& k) { k.up().down(); }, 1, 1},
        {"right opens the midfielders", [](test::ScriptedKeyboard& k) { k.down().right(); }, 2, 1},
        {"left from the attackers opens the goalkeepers", [](test::ScriptedKeyboard& k) { k.left(); }, 4, 1},
        {"up among the goalkeepers wraps to the fifth", [](test::ScriptedKeyboard& k) { k.left().up(); }, 4, 5},
        {"right from the goalkeepers comes back to the attackers", [](test::ScriptedKeyboard& k) { k.left().right(); },
         1, 1},
        {"other keys change nothing", [](test::ScriptedKeyboard& k) { k.down().type("z ").press(9); }, 1, 2},
    };
    const char letters[] = {'A', 'M', 'D', 'G'};
    // The attackers are drawn first, so opening the five goalkeepers has to blank rows 6 to 9 that
    // the longer list had filled.
    const int counts[] = {9, 9, 9, 5};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        TestGame other(11);
        *other.state = st();
        s.keys(other.keys);
        Game og = other.game();
        EXPECT_THROW(showTransferMarket(og), test::KeysExhausted);
        const Screen& o = other.screen;
        for (int tab = 1; tab <= 4; ++tab)
            EXPECT_EQ(o.backgroundAt(64, 5 + 5 * (tab - 1)), tab == s.tab ? colour::cyan : colour::lightGrey);
        for (int n = 1; n <= 9; ++n) {
            const bool filled = n <= counts[s.tab - 1];
            EXPECT_EQ(o.charAt(10, 13 + n), filled ? letters[s.tab - 1] : ' ') << "row " << n;
            if (filled) {
                EXPECT_EQ(o.backgroundAt(12, 13 + n), n == s.n ? colour::brown : colour::lightGrey);
            }
        }
        const int slot = nthListedPlayer(*other.state, s.n, s.tab);
        std::string card = o.textAt(15, 3, 15);
        EXPECT_EQ(card.substr(0, card.find_last_not_of(' ') + 1), listedName(slot));
    }
}

TEST_F(MarketFixture, EscFromTheBiddingScreenLeavesEverythingAsItWas) {
    t.script();  // no draw may be made
    const GameState before = st();
    // One Esc ends the bidding screen and the market together; if it only went back to the list,
    // the call would throw for want of a key.
    t.keys.right().down().enter().up().esc();
    Game g = game();
    showTransferMarket(g);
    EXPECT_EQ(t.keys.remaining(), 0u);
    EXPECT_TRUE(st().Squad == before.Squad);
    EXPECT_TRUE(st().TransferList == before.TransferList);
    EXPECT_TRUE(st().marketOpen);
    EXPECT_EQ(st().feesPaidPending, 0);
    EXPECT_EQ(st().dealsThisWeek, 0);
}

TEST_F(MarketFixture, BiddingScreenStartsAtTheValueOrTheBalanceAndStaysInBounds) {
    const int slot = slotOf(1, 2);
    // Prices are stored in thousands, so 30 is offered as 30000.
    st().TransferList[slot].price = 30;
    struct Case {
        const char* what;
        int32_t balance;
        int ups, downs;
        const char* shown;
    };
    // The offer starts at the lower of value and balance, but not below 0, and moves in steps of
    // 1000. A step that would pass the balance or fall to 0 or less is not taken: from 25500, 25
    // steps down reach 500 and the other five do nothing. Trailing blanks in the expected text
    // check that digits of a longer number are erased.
    const Case cases[] = {
        {"the value, below the balance", 500000, 0, 0, "30000"},
        {"the balance, below the value", 25500, 0, 0, "25500"},
        {"up within 1000 of the balance stays", 25500, 1, 0, "25500"},
        {"up and down", 500000, 3, 1, "32000 "},
        {"down stops above 0", 25500, 0, 30, "500   "},
        {"no money: 0, and up cannot raise it", -100, 2, 0, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestGame other(11);
        *other.state = st();
        other.state->bankBalance = c.balance;
        other.keys.up(c.ups).down(c.downs);
        Game og = other.game();
        // Called directly with the slot, so no keys are spent on choosing the player in the list.
        EXPECT_THROW(bidForPlayer(og, slot), test::KeysExhausted);
        const Screen& o = other.screen;
        EXPECT_EQ(o.textAt(45, 19, static_cast<int>(std::string(c.shown).size())), c.shown);
        EXPECT_EQ(o.foregroundAt(45, 19), colour::red);
        EXPECT_EQ(o.textAt(43, 19, 2), "\x9C ");
        EXPECT_EQ(o.textAt(45, 18, 5), "Offer");
        EXPECT_EQ(o.textAt(3, 1, 57),
                  "Esc - Main Menu   \xB3   \x18\x19 - Select Price   \xB3   Enter - Bid");
        EXPECT_EQ(o.textAt(25, 4, 15).substr(0, listedName(slot).size()), listedName(slot));
    }
}

TEST_F(MarketFixture, AnAcceptedBidBringsThePlayerAndClosesTheMarket) {
    const int slot = slotOf(3, 3);
    st().TransferList[slot].price = 10;
    // Copied now because the slot holds a different player once the bid is accepted.
    Player bought = st().TransferList[slot];
    // 12000 for a value of 10000 is 120 %: always accepted.
    t.keys.right(2).down(2).enter().up(2).enter().enter();
    Game g = game();
    runCommand(g, command::transfers);
    EXPECT_EQ(t.keys.remaining(), 0u);

    EXPECT_EQ(sc().textAt(31, 9, 19), "Your Bid Of \x9C 12000");
    EXPECT_EQ(sc().foregroundAt(45, 9), colour::red);
    EXPECT_EQ(sc().textAt(32, 10, 17), "Has Been Accepted");
    EXPECT_EQ(sc().textAt(35, 12, bought.name.length()), bought.name.view());
    EXPECT_EQ(sc().foregroundAt(35, 12), colour::yellow);
    EXPECT_EQ(sc().textAt(30, 13, 21), "Has Joined Your Squad");

    GameState& s = st();
    // The squad had fifteen players, so the new one takes slot 16 and the rest stay empty.
    EXPECT_EQ(s.Squad[16], bought);
    for (int i = 17; i <= 20; ++i) EXPECT_TRUE(isEmptySlot(s.Squad[i]));
    EXPECT_NE(s.TransferList[slot], bought);
    // The sold player is replaced by another of the same position, which keeps the totals at 32
    // players and 9 defenders.
    EXPECT_EQ(s.TransferList[slot].position, 'D');
    EXPECT_EQ(s.listAttackers + s.listMidfielders + s.listDefenders + s.listGoalkeepers, 32);
    EXPECT_EQ(s.listDefenders, 9);
    EXPECT_FALSE(s.marketOpen);
    // The fee is only recorded as pending; the bank balance does not change at this point.
    EXPECT_EQ(s.feesPaidPending, 12000);
    EXPECT_EQ(s.bankBalance, 500000);
    // An accepted bid leaves this count alone, whereas a refused one raises it.
    EXPECT_EQ(s.dealsThisWeek, 0);

    // Until the next Play the market only says it is closed.
    t.keys.esc();
    runCommand(g, command::transfers);
    EXPECT_EQ(sc().textAt(29, 11, 22), "The Transfer Market Is");
}

TEST_F(MarketFixture, TheFourthRefusedBidOfAWeekClosesTheMarket) {
    const int slot = slotOf(1, 1);
    st().TransferList[slot].price = 10;
    // Three deals are already counted, so this refusal makes four and closes the market.
    st().dealsThisWeek = 3;
    const GameState before = st();
    // Exactly one random draw is scripted. Its result of 6 accounts for the new price after the
    // refusal: 10 + 6 = 16.
    t.script().expect(8, 6);
    // 7000 for a value of 10000 is 70 %: refused.
    t.keys.enter().down(3).enter().enter();
    Game g = game();
    runCommand(g, command::transfers);
    // True only if the scripted draw was really used.
    EXPECT_TRUE(t.scripted.done());
    EXPECT_EQ(sc().textAt(31, 10, 18), "Your Bid Of \x9C 7000");
    EXPECT_EQ(sc().textAt(32, 12, 17), "Has Been Rejected");
    EXPECT_EQ(st().TransferList[slot].price, 16);
    EXPECT_EQ(st().dealsThisWeek, 4);
    EXPECT_FALSE(st().marketOpen);
    EXPECT_EQ(st().Squad, before.Squad);
    EXPECT_EQ(st().feesPaidPending, 0);
}

}  // namespace
}  // namespace pm
