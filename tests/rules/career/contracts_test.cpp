/*
 * Checks what happens when a manager's contract runs out, from the draws to the screens. The final
 * place decides whether an offer from another club can be drawn; a declined offer is followed by a
 * second chance, which may repeat it, and after that the own club extends the contract. Accepting
 * an offer takes over the new club, replacing squad, money and ground. Scripted draws and typed
 * keys drive these paths, and a screen that asks for a key when none is left throws KeysExhausted,
 * which lets a test stop there and read what is displayed.
 */
#include "rules/career/contracts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/season_end.h"
#include "screens/career/contract_screens.h"
#include "support/playable_game.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

// Divisions count down to 0 at the top, so a better club has a lower number. The draws must come
// in the order listed, since the script checks the range along with supplying the result.
TEST(ContractOffer, DrawsFollowTheFinalPlace) {
    struct Case {
        const char* what;
        int oldDivision, position;
        std::vector<std::pair<int, int>> draws;
        bool offered;
        ContractOffer offer;
    };
    // For the top four, a hit on the draw from 20 is followed by years (2 plus the draw),
    // divisions up (1 plus the draw, stopping at 0) and slot (1 plus the draw). In the first row
    // that is 2 + 1 = 3 years, 1 - 2 raised to division 0, and slot 4 + 1 = 5. The middle rule
    // starts with a draw from 15, takes years as 1 plus two draws and moves up by the third: the
    // third row gives 1 + 1 + 1 = 3 years and division 3 - 1 = 2.
    const Case cases[] = {
        {"top four, from one or two divisions up, raised to the top", 1, 4,
         {{20, 0}, {2, 1}, {2, 1}, {20, 4}}, true, {3, 0, 5}},
        {"top four from the Premier League stays there", 0, 1, {{20, 19}, {2, 0}, {2, 0}, {20, 19}}, true, {2, 0, 20}},
        {"top four, first chance missed, then the middle rule", 3, 2,
         {{20, 1}, {15, 0}, {2, 1}, {2, 1}, {2, 1}, {20, 0}}, true, {3, 2, 1}},
        {"top four, both chances missed", 3, 1, {{20, 1}, {15, 1}}, false, {}},
        {"fifth to eleventh: the same or the next division", 2, 11, {{15, 14}, {2, 0}, {2, 0}, {2, 0}, {20, 9}}, true,
         {1, 2, 10}},
        {"fifth to eleventh, missed", 2, 5, {{15, 1}}, false, {}},
        {"twelfth or worse never draws", 0, 12, {}, false, {}},
        {"bottom never draws", 3, 20, {}, false, {}},
    };
    for (const Case& c : cases) {
        test::ScriptedRandom r;
        for (auto [range, value] : c.draws) r.expect(range, value);
        ContractOffer offer;
        EXPECT_EQ(drawContractOffer(r, c.oldDivision, c.position, offer), c.offered) << c.what;
        // The terms are compared only when an offer was made; a refusal is judged by the returned
        // value and the draws used.
        if (c.offered) {
            EXPECT_EQ(offer.years, c.offer.years) << c.what;
            EXPECT_EQ(offer.division, c.offer.division) << c.what;
            EXPECT_EQ(offer.slot, c.offer.slot) << c.what;
        }
        // For the rows without draws this goes with an empty script: twelfth place or worse has to
        // be turned down before the generator is asked.
        EXPECT_TRUE(r.done()) << c.what;
    }
}

// These bands differ from those of the offers: fourth place still counts as top four for an offer
// but earns two years of extension, not three. The edges lie between 3 and 4 and between 9 and 10.
TEST(ContractExtension, YearsByFinalPlace) {
    const std::pair<int, int> cases[] = {{1, 3}, {3, 3}, {4, 2}, {9, 2}, {10, 1}, {11, 1}, {20, 1}};
    for (auto [position, years] : cases) EXPECT_EQ(extensionYears(position), years) << position;
}

// The same offer object goes through all the calls, and it is what carries a declined offer into
// the second chance.
TEST(ContractOffer, TheSecondChanceMakesAFreshOfferOrTheOneDeclinedAgain) {
    ContractOffer offer;
    test::ScriptedRandom r;
    r.expect(15, 1);  // the first chance draws none
    EXPECT_FALSE(nextContractOffer(r, 2, 8, offer));
    // Zero years means that no offer is held, so there is nothing to repeat.
    EXPECT_EQ(offer.years, 0);
    // The draw from 15 hits; then 1 + 1 + 0 = 2 years, division 2 - 1 = 1 and slot 6 + 1 = 7.
    r.expect(15, 0).expect(2, 1).expect(2, 0).expect(2, 1).expect(20, 6);  // 2 years, Division One, slot 7
    ASSERT_TRUE(nextContractOffer(r, 2, 8, offer));
    EXPECT_EQ(offer.years, 2);
    EXPECT_EQ(offer.division, 1);
    EXPECT_EQ(offer.slot, 7);
    // The same miss that returned false at first now returns true, because an earlier offer is
    // held.
    r.expect(15, 1);  // nothing new: the offer stands as it was
    ASSERT_TRUE(nextContractOffer(r, 2, 8, offer));
    EXPECT_EQ(offer.years, 2);
    EXPECT_EQ(offer.division, 1);
    EXPECT_EQ(offer.slot, 7);
    // Now 1 + 1 + 1 = 3 years, division 2 - 0 = 2 and slot 0 + 1 = 1, so all three fields change
    // and a partly replaced offer would show.
    r.expect(15, 0).expect(2, 1).expect(2, 1).expect(2, 0).expect(20, 0);  // a fresh one replaces it
    ASSERT_TRUE(nextContractOffer(r, 2, 8, offer));
    EXPECT_EQ(offer.years, 3);
    EXPECT_EQ(offer.division, 2);
    EXPECT_EQ(offer.slot, 1);
    EXPECT_TRUE(r.done());
}

TEST(ContractExtension, TheOwnClubExtendsByTheYearsOfTheFinalPlace) {
    auto s = std::make_unique<GameState>();
    for (auto [position, years] : {std::pair{2, 3}, {7, 2}, {15, 1}}) {
        // Cleared before each call so that the years found afterwards were stored by this call,
        // not left from the previous place.
        s->contractYears = 0;
        EXPECT_EQ(extendContract(*s, position), years) << position;
        EXPECT_EQ(s->contractYears, years) << position;
    }
}

// A playable game whose contract has run out. The order of the members matters: g and s are made
// from tg, so tg has to be declared first.
struct ContractFixture : ::testing::Test {
    test::TestGame tg{5};
    Game g = tg.game();
    GameState& s = *tg.state;
    void SetUp() override {
        test::setUpPlayableGame(g);
        // Has to follow the setup, which leaves a contract with years still to run.
        s.contractYears = 0;
    }
    // Looks the club up at the time of the call, so it follows the user's division and slot if
    // they change.
    const Team& club() const { return s.teams[s.userDivision][s.userSlot]; }
};

TEST_F(ContractFixture, TwelfthPlaceGoesStraightToAOneYearExtension) {
    tg.script();  // no draw may be made
    tg.keys.type("x");
    const int16_t slot = s.userSlot;
    // The arguments are the division just played in and the final place. Twelfth is below the
    // places that can draw an offer, so no question is asked and the single typed key is enough
    // for the whole path.
    endOfContract(g, 3, 12);
    EXPECT_EQ(s.contractYears, 1);
    EXPECT_EQ(s.userSlot, slot);
    EXPECT_EQ(tg.keys.remaining(), 0u);
    // The box of the ended contract, then the club's word in the offer box.
    EXPECT_EQ(tg.screen.textAt(27, 6, 26), "Your current contract with");
    // The 11 is the length of " has ended.", added to that of the club's name.
    EXPECT_EQ(tg.screen.textAt(27, 7, club().name.length() + 11), std::string(club().name.view()) + " has ended.");
    EXPECT_EQ(tg.screen.textAt(21, 11, club().name.length()), club().name.view());
    EXPECT_EQ(tg.screen.foregroundAt(21, 11), club().colour);
    // The sentence goes on right behind the name, so its column depends on the name's length.
    EXPECT_EQ(tg.screen.textAt(21 + club().name.length(), 11, 23), " have decided to extend");
    // The sentence stays inside the box whatever the name's length.
    EXPECT_EQ(tg.screen.charAt(61, 11), '\xB3');
    EXPECT_EQ(tg.screen.textAt(21, 12, 25), "your contract by 1 years.");
    EXPECT_EQ(tg.screen.foregroundAt(21, 12), colour::black);
}

TEST_F(ContractFixture, BothOffersDeclinedAfterATopThreePlaceExtendByThreeYears) {
    // Both offers start from division 3: first 2 + 0 years and 3 - 1 = 2, then 2 + 1 years and 3 -
    // 2 = 1. Declining the first does not change the division the second is reckoned from.
    tg.script()
        .expect(20, 0).expect(2, 0).expect(2, 0).expect(20, 6)     // 2 years, Division Two, slot 7
        .expect(20, 0).expect(2, 1).expect(2, 1).expect(20, 11);  // 3 years, Division One, slot 12
    // N and n decline one offer apiece, so the case of the letter does not matter. The q before
    // them answers neither question.
    tg.keys.type("q").moment().type("N").type("n").type(" ");
    const int16_t slot = s.userSlot;
    const std::string offered = std::string(s.teams[1][12].name.view());
    endOfContract(g, 3, 3);
    // The declined second offer was for three years too, so the unchanged division and slot below
    // are what show that this is the own club's extension.
    EXPECT_EQ(s.contractYears, 3);
    EXPECT_EQ(s.userDivision, 3);
    EXPECT_EQ(s.userSlot, slot);
    EXPECT_EQ(tg.keys.remaining(), 0u);
    EXPECT_TRUE(tg.scripted.done());
    EXPECT_EQ(tg.screen.textAt(21, 12, 25), "your contract by 3 years.");
}

TEST_F(ContractFixture, ADeclinedOfferIsMadeAgainWhenTheSecondChanceDrawsNone) {
    tg.script().expect(15, 0).expect(2, 1).expect(2, 0).expect(2, 0).expect(20, 2)  // 2 years, Division Three, slot 3
        .expect(15, 1);                                                              // nothing new
    tg.keys.type("n");
    // The one n declines the first offer. The repeated offer then waits for an answer that is not
    // there, and the exception leaves its box on the screen to be examined.
    EXPECT_THROW(endOfContract(g, 3, 7), test::KeysExhausted);
    EXPECT_TRUE(tg.scripted.done());
    const Team& offered = s.teams[3][3];
    EXPECT_EQ(tg.screen.textAt(21, 11, 39), "You have been offered a 2 year contract");
    EXPECT_EQ(tg.screen.textAt(21, 12, 20 + offered.name.length()),
              "as the manager of : " + std::string(offered.name.view()));
    // "as the manager of : " takes 20 columns from column 21, so the name begins at 41.
    EXPECT_EQ(tg.screen.foregroundAt(41, 12), offered.colour);
    EXPECT_EQ(tg.screen.textAt(21, 14, 35), "Who are currently in Division Three");
    EXPECT_EQ(tg.screen.textAt(25, 20, 30), " Do You Wish To Accept (Y/N) ?");
    EXPECT_EQ(tg.screen.foregroundAt(26, 20), colour::red);
    // While the question is open, nothing has been accepted or extended.
    EXPECT_EQ(s.contractYears, 0);
}

// The draws of a script first, then those of a seeded generator.
class ScriptThenSeeded final : public Random {
public:
    // The script fixes the offer; taking over the club then draws further numbers that the test
    // does not spell out, and these come from the seeded generator once the script is done.
    int32_t random(int32_t n) override { return script.done() ? rest.random(n) : script.random(n); }
    void seed(uint64_t) override {}
    test::ScriptedRandom script;
    GameRandom rest{4};
};

TEST_F(ContractFixture, AcceptingAnOfferAtTheSeasonEndTakesOverTheClub) {
    s.week = 39;  // as at the end of a season
    s.opponentSlot = 0;
    ScriptThenSeeded r;
    r.script.expect(20, 0).expect(2, 1).expect(2, 0).expect(20, 4);  // 3 years, Premier League, slot 5
    tg.keys.type("y").type(" ");
    // Built by hand to put in the mixed generator; the screen, keys and other parts remain those
    // of the fixture, so its checks still see them.
    Game game{s, tg.screen, tg.keys, tg.clock, tg.speaker, r, tg.files};
    endOfContract(game, 1, 1);
    EXPECT_EQ(s.userDivision, 0);
    EXPECT_EQ(s.userSlot, 5);
    EXPECT_EQ(s.contractYears, 3);
    EXPECT_EQ(s.opponentSlot, 0);  // week 39 pairs nobody; the new season sets week 1
    // The Premier League range: 2500 * 4 = 10000 up to, but not including, 2750 * 4 = 11000.
    EXPECT_GE(s.supporters, 10000);
    EXPECT_LT(s.supporters, 11000);
    EXPECT_EQ(s.bankBalance, 2000000);
    EXPECT_EQ(tg.keys.remaining(), 0u);
    EXPECT_TRUE(r.script.done());
}

// Spoils the old club's figures first, then checks which of them a takeover replaces, which it
// clears and which it keeps.
TEST_F(ContractFixture, TakingOverAClubGivesItsSquadRatingsMoneyAndGround) {
    struct Case {
        int division, slot;
        int32_t capacity, money;
    };
    const Case cases[] = {{0, 9, 17000, 2000000}, {1, 20, 14000, 1000000}, {2, 1, 11000, 750000}, {3, 0, 8000, 500000}};
    for (const Case& c : cases) {
        // A new game for each case, so that nothing left by one takeover can satisfy the checks of
        // the next.
        test::TestGame t{9};
        Game game = t.game();
        GameState& st = *t.state;
        test::setUpPlayableGame(game);
        const int slot = c.slot == 0 ? st.userSlot : c.slot;  // 0: the user's own club
        // A week in which league opponents are paired, unlike week 39 in the test above.
        st.week = 5;
        st.youthInvestment = 3000;
        st.bankBalance = -5000;
        // Arbitrary non-zero values, so that a field the takeover forgets to clear is noticed.
        st.gateReceipts = st.wages = st.groundWorksCost = st.pendingLoan = 77;
        st.feesPaidPending = st.feesReceivedPending = st.sponsorship = st.attendance = 77;
        st.repaymentsLeft = 12;
        st.bankRepayment = st.pendingRepayment = 9;
        st.interest = -4;
        st.form[4] = 3;
        // Six more men than the new club brings, so slots 15 to 20 prove that the old squad is
        // emptied and not just overwritten from the front.
        for (int i = 1; i <= 20; ++i) st.Squad[i].name = "Old Player";

        const NewContract terms = takeOverClub(st, game.random, t.files, c.division, slot, 2);

        const Team& club = st.teams[c.division][slot];
        // The expected names are read from the team's record, found through the number the club
        // holds.
        const TeamRecord record = t.files.teamRecord(club.recordNo);
        EXPECT_EQ(st.userDivision, c.division);
        EXPECT_EQ(st.userSlot, slot);
        EXPECT_EQ(st.opponentDivision, c.division);
        EXPECT_EQ(st.contractYears, 2);
        for (int i = 1; i <= 14; ++i) EXPECT_EQ(st.Squad[i].name, record.playerName[i]) << i;
        for (int i = 15; i <= 20; ++i) EXPECT_TRUE(isEmptySlot(st.Squad[i])) << i;
        EXPECT_EQ(st.Squad[1].position, goalkeeper);
        EXPECT_EQ(st.userDefenders + st.userMidfielders + st.userAttackers, 10);
        // The goalkeeper's own value becomes the team rating, but no higher than 100.
        EXPECT_EQ(club.keepingRating, std::min<int>(st.Squad[1].keeping, 100));
        // This week's league opponent in the new division.
        EXPECT_GE(st.opponentSlot, 1);
        EXPECT_NE(st.opponentSlot, slot);
        EXPECT_EQ(st.groundCapacity, c.capacity);
        EXPECT_EQ(st.bankBalance, c.money);
        EXPECT_EQ(st.broughtForward, c.money);
        // Four in the top division down to one in the lowest, so supporters in division 3 range
        // from 2500 to 2749.
        const int n = 4 - c.division;
        EXPECT_GE(st.supporters, 2500 * n);
        EXPECT_LT(st.supporters, 2750 * n);
        for (int32_t v : {st.gateReceipts, st.wages, st.groundWorksCost, st.pendingLoan, st.feesPaidPending,
                          st.feesReceivedPending, st.sponsorship, st.attendance, st.interest})
            EXPECT_EQ(v, 0);
        EXPECT_EQ(st.youthInvestment, 0);
        EXPECT_EQ(st.repaymentsLeft, 0);
        EXPECT_EQ(st.bankRepayment, 0);
        EXPECT_EQ(st.pendingRepayment, 0);
        // The form is not cleared with the money fields; it keeps the value set above.
        EXPECT_EQ(st.form[4], 3);
        EXPECT_FALSE(st.chairmanLines[3].empty());
        // The terms its contract screen shows.
        EXPECT_EQ(terms.years, 2);
        EXPECT_EQ(terms.division, c.division);
        EXPECT_EQ(terms.slot, slot);
        EXPECT_EQ(terms.money, c.money);
        // The takeover itself asks for no key. It returns the terms, and showing them is a
        // separate step.
        EXPECT_EQ(t.keys.reads(), 0);
    }
}

TEST(ContractScreens, NewContractShowsYearsClubMoneySquadAndRatings) {
    test::TestGame t{3};
    Game g = t.game();
    test::setUpPlayableGame(g);
    GameState& s = *t.state;
    const Team& club = s.teams[3][s.userSlot];
    // The contract screen ends by waiting for a key; with none typed it throws, leaving the
    // finished picture to be read.
    EXPECT_THROW(showNewContract(g, currentContract(s)), test::KeysExhausted);
    const Screen& sc = t.screen;
    // \xDA and \xD9 are the top left and bottom right corners of a box in the PC character set, so
    // these two checks fix its position and size.
    EXPECT_EQ(sc.charAt(5, 3), '\xDA');
    EXPECT_EQ(sc.charAt(45, 9), '\xD9');
    EXPECT_EQ(sc.textAt(7, 4, 37), "You have been given a 2 year contract");
    EXPECT_EQ(sc.foregroundAt(7, 4), colour::black);
    EXPECT_EQ(sc.textAt(7, 5, 20), "as the manager of : ");
    EXPECT_EQ(sc.textAt(27, 5, club.name.length()), club.name.view());
    EXPECT_EQ(sc.foregroundAt(27, 5), club.colour);
    EXPECT_EQ(sc.textAt(7, 7, 29), "You have been given  \x9C 500000");
    // Column 29 is the blank after the currency sign and column 30 the first digit: the colour
    // changes exactly between them.
    EXPECT_EQ(sc.foregroundAt(29, 7), colour::black);
    EXPECT_EQ(sc.foregroundAt(30, 7), colour::red);
    EXPECT_EQ(sc.textAt(7, 8, 37), "to spend on the club.     Good Luck!!");
    // The squad list from column 51 and the rating panel at (8, 13).
    EXPECT_EQ(sc.charAt(51, 2), '\xDA');
    EXPECT_EQ(sc.textAt(57, 3, s.Squad[1].name.length()), s.Squad[1].name.view());
    EXPECT_EQ(sc.charAt(8, 13), '\xDA');
    EXPECT_EQ(sc.textAt(10, 14, club.name.length()), club.name.view());
    EXPECT_EQ(sc.textAt(10, 15, 10), "   Keeping");
    EXPECT_EQ(sc.textAt(33, 25, 13), "Press Any Key");
}

TEST(ContractScreens, SackedAndPleaseWait) {
    test::TestGame t;
    Game g = t.game();
    showPleaseWait(g);
    EXPECT_EQ(t.screen.charAt(32, 10), '\xDA');
    EXPECT_EQ(t.screen.charAt(48, 14), '\xD9');
    EXPECT_EQ(t.screen.textAt(33, 12, 14), " Please Wait..");
    EXPECT_EQ(t.screen.foregroundAt(34, 12), colour::black);
    // This box does not wait for a key, so the work it announces can start at once.
    EXPECT_EQ(t.keys.reads(), 0);

    // The sacked screen takes exactly one key: with none it would throw, and the last check shows
    // that this one was used.
    t.keys.type(" ");
    showSackedScreen(g);
    EXPECT_EQ(t.screen.charAt(22, 8), '\xDA');
    EXPECT_EQ(t.screen.textAt(28, 9, 26), "YOU HAVE BEEN SACKED!!!!!!");
    EXPECT_EQ(t.screen.foregroundAt(28, 9), colour::red);
    EXPECT_EQ(t.screen.textAt(24, 11, 34), "The board have not been happy with");
    EXPECT_EQ(t.screen.textAt(24, 12, 22), "the teams performance.");
    EXPECT_EQ(t.screen.textAt(24, 14, 29), "You have been given the boot.");
    EXPECT_EQ(t.screen.foregroundAt(24, 14), colour::yellow);
    EXPECT_EQ(t.keys.remaining(), 0u);
}

}  // namespace
}  // namespace pm
