/*
 * Checks the main loop, the quit question, the notices that refuse a command and the renewal after
 * a played week, on a test game with a readable screen and queued keys. Keys are queued before the
 * call that reads them. A read with none left throws KeysExhausted, which some tests use on
 * purpose to stop at a waiting screen and look at it; remaining() at 0 shows that no key was left
 * unread. LoopFixture sets a bare state by hand, while FreshGame goes through setUpNewGame.
 */
#include "app/main_loop.h"

#include <gtest/gtest.h>

#include "screens/main/quit_question.h"
#include "support/test_game.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

// The user has slot 1 of division 3 and meets slot 2. Only Squad slots 1 to 16 get names, so the
// squad is not full.
struct LoopFixture : ::testing::Test {
    LoopFixture() {
        GameState& st = *t.state;
        initMenuItems(st);
        for (int d = 0; d < divisionCount; ++d)
            for (int k = 1; k <= clubsPerDivision; ++k) st.teams[d][k].name = "Club";
        st.userDivision = 3;
        st.userSlot = 1;
        st.opponentSlot = 2;
        for (int i = 1; i <= 16; ++i) st.Squad[i].name = "Player";
    }
    Game game() { return t.game(); }
    test::TestGame t;
};

TEST_F(LoopFixture, QuitConfirmationEndsOnlyForYesAndReturnsForNoOrEsc) {
    struct Case {
        std::vector<int> keys;
        bool over;
    };
    const Case cases[] = {
        {{'Y'}, true},
        {{'y'}, true},
        {{'N'}, false},
        {{'n'}, false},
        {{key::esc}, false},
        {{'x', ' ', key::enter, '1', 'y'}, true},
        {{'q', 'n'}, false},
        // An extended key is one key, never the letter its scan code spells.
        {{key::extended, 'N', key::extended, 'Y', 'y'}, true},
        {{key::extended, 'y', 'n'}, false},
    };
    for (const Case& c : cases) {
        test::TestGame t2;
        for (int k : c.keys) t2.keys.press(k);
        // Starts as the opposite of what is expected, so the check passes only if confirmQuit
        // writes the answer, false as well as true.
        t2.state->gameOver = !c.over;
        Game g = t2.game();
        confirmQuit(g);
        EXPECT_EQ(t2.state->gameOver, c.over) << "first key " << c.keys[0];
        EXPECT_EQ(t2.keys.remaining(), 0u);
    }
}

TEST_F(LoopFixture, QuitQuestionIsInARedTextBox) {
    Game g = game();
    // With no key queued the question is drawn and then throws at its first read, leaving the box
    // on the screen.
    EXPECT_THROW(confirmQuit(g), test::KeysExhausted);
    EXPECT_EQ(t.screen.textAt(27, 10, 28), "Do You Really Want To Quit ?");
    EXPECT_EQ(t.screen.textAt(35, 12, 13), "(Y)es or (N)o");
    EXPECT_EQ(t.screen.foregroundAt(27, 10), colour::red);
    EXPECT_EQ(t.screen.backgroundAt(27, 10), colour::lightGrey);
    // The corners give a box from (25, 8) to (56, 14), 32 by 7, with its shadow ending at (57,
    // 15).
    EXPECT_EQ(t.screen.charAt(25, 8), '\xDA');
    EXPECT_EQ(t.screen.charAt(56, 14), '\xD9');
    EXPECT_EQ(t.screen.backgroundAt(57, 15), colour::black);
}

TEST_F(LoopFixture, QuitAnsweredNoReturnsToTheMenuStillOnQuit) {
    // Left from Squad reaches Quit; "n" goes back to the menu, which starts
    // on Quit again; Enter and "y" end the game.
    t.keys.left().enter().type("n").enter().type("y");
    Game g = game();
    mainLoop(g);
    EXPECT_TRUE(t.state->gameOver);
    EXPECT_EQ(t.state->menuChoice, command::quit);
    EXPECT_EQ(t.keys.remaining(), 0u);
}

TEST_F(LoopFixture, SackedManagerLeavesTheLoopAfterTheCommand) {
    // The sack is set by a season's end; here it is set beforehand, and the
    // loop ends after the next command even though Quit was answered "n".
    t.state->sacked = true;
    // One "n" only: if the loop went round again it would run out of keys and throw.
    t.keys.left().enter().type("n");
    Game g = game();
    mainLoop(g);
    EXPECT_TRUE(t.state->gameOver);
    EXPECT_EQ(t.keys.remaining(), 0u);
}

TEST_F(LoopFixture, MainLoopDrawsTheBackdropTheScreenAndTheChosenItem) {
    // Item 6 is League, at column 59 of the top bar; cyan is the highlight's background.
    t.state->menuChoice = 6;
    Game g = game();
    EXPECT_THROW(mainLoop(g), test::KeysExhausted);
    EXPECT_EQ(t.screen.textAt(59, 1, 6), "League");
    EXPECT_EQ(t.screen.backgroundAt(59, 1), colour::cyan);
    EXPECT_EQ(t.screen.textAt(6, 5, 13), "   Next Match");
    EXPECT_EQ(static_cast<uint8_t>(t.screen.charAt(1, 2)), 0xB2);
}

TEST_F(LoopFixture, PlayWithAnInjuredPlayerInTheTeamShowsTheNoticeAndPlaysNothing) {
    GameState& st = *t.state;
    st.Squad[11].injuryWeeks = 1;
    st.trainingDays = 1;
    st.dealsThisWeek = 2;
    st.marketOpen = false;
    st.week = 7;
    const GameState before = st;
    Game g = game();
    // The notice waits for a key: look at it there.
    EXPECT_THROW(runCommand(g, command::play), test::KeysExhausted);
    EXPECT_EQ(t.screen.textAt(30, 11, 21), "A Member Of Your Team");
    EXPECT_EQ(t.screen.textAt(30, 12, 16), "     Is Injured!");
    EXPECT_EQ(t.screen.foregroundAt(35, 12), colour::red);
    EXPECT_EQ(t.screen.textAt(33, 25, 13), "Press Any Key");
    EXPECT_EQ(t.screen.charAt(26, 9), '\xDA');
    EXPECT_EQ(t.screen.charAt(54, 14), '\xD9');
    // None of these may change, as the week was not played.
    EXPECT_EQ(st.week, 7);
    EXPECT_EQ(st.trainingDays, 1);
    EXPECT_EQ(st.dealsThisWeek, 2);
    EXPECT_FALSE(st.marketOpen);
    EXPECT_EQ(st.Squad, before.Squad);
}

TEST_F(LoopFixture, TrainingWithNoDaysLeftShowsItsNotice) {
    t.state->trainingDays = 0;
    // Enter answers the notice's prompt, so runCommand returns and row 25 is clear again.
    t.keys.enter();
    Game g = game();
    runCommand(g, command::training);
    EXPECT_EQ(t.screen.textAt(26, 11, 27), " There Are No Training Days");
    EXPECT_EQ(t.screen.textAt(26, 12, 27), " Left Until Your Next Match");
    EXPECT_EQ(t.screen.charAt(24, 9), '\xDA');
    EXPECT_EQ(t.screen.charAt(56, 14), '\xD9');
    EXPECT_EQ(t.screen.backgroundAt(57, 15), colour::black);
    EXPECT_EQ(t.keys.remaining(), 0u);
    EXPECT_EQ(test::trimmedRow(t.screen, 25), "");
}

TEST_F(LoopFixture, TransfersWithAFullSquadShowsItsNoticeAndLeavesTheMarketAlone) {
    GameState& st = *t.state;
    for (int i = 1; i <= 20; ++i) st.Squad[i].name = "Player";
    st.marketOpen = true;
    // Five deals would close the market on leaving it, so a market still open shows that the
    // command stopped at the notice.
    st.dealsThisWeek = 5;
    t.keys.enter();
    Game g = game();
    runCommand(g, command::transfers);
    EXPECT_EQ(t.screen.textAt(30, 11, 21), "You Have A Full Squad");
    EXPECT_EQ(t.screen.textAt(30, 12, 19), "  Of Twenty Players");
    EXPECT_TRUE(st.marketOpen);
}

TEST_F(LoopFixture, ProgramEndLeavesAClearLightGreyOnBlackScreen) {
    Game g = game();
    drawBackdrop(t.screen);
    // A small window is left on purpose: endGame has to go back to the full one to clear all 25
    // rows.
    t.screen.window(3, 3, 9, 9);
    endGame(g);
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(test::trimmedRow(t.screen, y), "");
    EXPECT_EQ(t.screen.backgroundAt(1, 1), colour::black);
    EXPECT_EQ(t.screen.backgroundAt(80, 25), colour::black);
    EXPECT_EQ(t.screen.textColorValue(), colour::lightGrey);
    EXPECT_EQ(t.screen.windowRight(), 80);
    EXPECT_EQ(t.screen.windowTop(), 1);
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

TEST(AfterPlay, TrainingDaysAndTheMarketAreRenewed) {
    test::TestGame t;
    GameState& st = *t.state;
    st.week = 12;
    // These three start away from their expected results, so the renewal is what sets them.
    st.trainingDays = 0;
    st.dealsThisWeek = 4;
    st.marketOpen = false;
    st.youthInvestment = 0;
    Game g = t.game();
    afterPlayedWeek(g);
    EXPECT_EQ(st.trainingDays, 3);
    EXPECT_EQ(st.dealsThisWeek, 0);
    EXPECT_TRUE(st.marketOpen);
    // The week number stays at 12: afterPlayedWeek does not move it on.
    EXPECT_EQ(st.week, 12);
}

}  // namespace
}  // namespace pm

#include "app/new_game.h"
#include "rules/transfers/transfer_list.h"

namespace pm {
namespace {

// Passes every draw on to a seeded generator and keeps the ranges asked for.
class RecordingRandom final : public Random {
public:
    explicit RecordingRandom(uint64_t seed) : inner_(seed) {}
    int32_t random(int32_t n) override {
        // The range goes in before the draw and the value after it, so the two lists match by
        // index.
        ranges.push_back(n);
        int32_t v = inner_.random(n);
        values.push_back(v);
        return v;
    }
    void seed(uint64_t s) override { inner_.seed(s); }
    std::vector<int32_t> ranges, values;

private:
    GameRandom inner_;
};

// A game just set up: Normal, the first club of the list, the contract read.
struct FreshGame : ::testing::Test {
    FreshGame() {
        std::array<int16_t, fixtureValueCount> grid{};
        t.files.fixtureValues(grid);
        // The flat list holds rows of 20 and the grid counts from 1: [1][1] is entry 0, [2][1]
        // entry 20 and [20][20] entry 399.
        for (int i = 1; i <= 20; ++i)
            for (int j = 1; j <= 20; ++j) t.state->FixtureGrid[i][j] = grid[static_cast<std::size_t>(20 * (i - 1) + j - 1)];
        initMenuItems(*t.state);
        t.keys.enter().enter().enter();
        Game g = t.game();
        setUpNewGame(g);
    }
    // Recounts the list by position and compares with the stored counts. The last check, that the
    // four add up to transferListSize, shows that no player has another position.
    void expectListCountsMatchTheList() {
        const GameState& st = *t.state;
        int a = 0, m = 0, d = 0, k = 0;
        for (int i = 1; i <= transferListSize; ++i) {
            const Player& p = st.TransferList[i];
            EXPECT_FALSE(isEmptySlot(p)) << "list slot " << i;
            a += p.position == attacker;
            m += p.position == midfielder;
            d += p.position == defender;
            k += p.position == goalkeeper;
        }
        EXPECT_EQ(st.listAttackers, a);
        EXPECT_EQ(st.listMidfielders, m);
        EXPECT_EQ(st.listDefenders, d);
        EXPECT_EQ(st.listGoalkeepers, k);
        EXPECT_EQ(a + m + d + k, transferListSize);
    }
    test::TestGame t{11};
};

TEST_F(FreshGame, SetUpTakesThreeKeysAndLeavesTheMarketClosed) {
    EXPECT_EQ(t.keys.remaining(), 0u);
    EXPECT_FALSE(t.state->marketOpen);
    expectListCountsMatchTheList();
}

TEST_F(FreshGame, AfterAPlayOneListPlaceDrawnFromThirtyTwoGetsANewPlayer) {
    // Six weeks run on the same state with seeds 100 to 105, so later weeks start from an already
    // changed list.
    for (int week = 0; week < 6; ++week) {
        RecordingRandom r(100 + static_cast<uint64_t>(week));
        // Built by hand to put the recorder in place of the game's own generator; the rest is
        // shared.
        Game g{*t.state, t.screen, t.keys, t.clock, t.speaker, r, t.files};
        const auto before = t.state->TransferList;
        t.state->youthInvestment = 0;
        afterPlayedWeek(g);
        ASSERT_FALSE(r.ranges.empty());
        EXPECT_EQ(r.ranges[0], transferListSize);
        // The first draw counts from 0 and list slots from 1, so a draw of 0 means slot 1.
        const int slot = r.values[0] + 1;
        EXPECT_EQ(t.state->replacedListSlot, slot);
        for (int i = 1; i <= transferListSize; ++i)
            if (i != slot) {
                EXPECT_EQ(t.state->TransferList[i], before[i]) << "list slot " << i;
            }
        // The new player takes the old one's position, so the stored counts still hold.
        EXPECT_EQ(t.state->TransferList[slot].position, before[slot].position);
        expectListCountsMatchTheList();
    }
}

TEST_F(FreshGame, MoreThanThreeRejectedBidsCloseTheMarketWhenTheUserLeavesIt) {
    for (int deals : {3, 4}) {
        // Opened again on each pass, so a market closed by one case cannot decide the next.
        t.state->marketOpen = true;
        t.state->dealsThisWeek = static_cast<int16_t>(deals);
        t.keys.esc();
        Game g = t.game();
        runCommand(g, command::transfers);
        EXPECT_EQ(t.state->marketOpen, deals <= 3) << deals;
        EXPECT_EQ(t.keys.remaining(), 0u);
    }
}

}  // namespace
}  // namespace pm
