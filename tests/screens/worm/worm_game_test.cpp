/*
 * Drives the worm game one step at a time and then as a whole, on a test game whose keys and
 * random numbers are scripted. The fixture hands the single-step tests a WormState in a known
 * position; they call steerWorm, moveWorm, tickTimer or tickBomb directly and check the board,
 * score and timers that the call leaves in that state. The setup and Esc tests start with
 * setUpWormGame, which draws the screen before runWormGame plays. The last tests feed the
 * five-letter code to its key ring and follow it from the league tables into the game.
 */
#include "screens/worm/worm_game.h"

#include <gtest/gtest.h>

#include "screens/competitions/league_table_screen.h"
#include "support/test_game.h"

namespace pm {
namespace {

// Arrays here count from 1: worm[1] is the head at (9, 9) and worm[6] the tail at (4, 9). All six
// segments head right, so the next cell the head enters is (10, 9), which is where the eating
// tests put the food.
struct WormFixture : ::testing::Test {
    test::TestGame tg;
    Game g = tg.game();
    WormState w;

    void SetUp() override {
        // The single-step tests do not call setUpWormGame, so the blank board has to be made here.
        for (auto& column : w.board) column.fill(' ');
        for (int i = 1; i <= 6; ++i) w.worm[i] = WormSegment{static_cast<int16_t>(10 - i), 9, WormDirection::right};
        w.time[1] = w.time[2] = w.time[3] = 8;
    }
};

TEST_F(WormFixture, LeavesTheBoardOnOneSideAndComesBackOnTheOther) {
    // The board runs from 1 to 60 across and from 1 to 19 down, so a step right from x = 60 lands
    // on 1, and a step up from y = 1 lands on 19.
    for (auto& s : w.worm) s = WormSegment{60, 5, WormDirection::right};
    moveWorm(g, w);
    EXPECT_EQ(w.worm[1].x, 1);
    EXPECT_EQ(w.worm[1].y, 5);
    for (auto& s : w.worm) s = WormSegment{7, 1, WormDirection::up};
    moveWorm(g, w);
    EXPECT_EQ(w.worm[1].y, 19);
}

TEST_F(WormFixture, ASlashTurnsTheHeadLikeAMirrorAndFlips) {
    WormSegment& head = w.worm[1];
    // Steering does not move the worm, so the deflector lands on the head's own cell (9, 9) and
    // acts at once: right becomes up, and the cell is left holding the opposite slash. The second
    // call therefore meets that flipped slash on the same cell.
    steerWorm(w, WormKey::slash);
    EXPECT_EQ(head.direction, WormDirection::up);
    EXPECT_EQ(w.board[head.x][head.y], '\\');
    // The next pass over the flipped deflector: a head moving up goes left.
    steerWorm(w, WormKey::none);
    EXPECT_EQ(head.direction, WormDirection::left);
    EXPECT_EQ(w.board[head.x][head.y], '/');
}

TEST_F(WormFixture, EachDeflectorTurnsEveryDirectionItsOwnWay) {
    using D = WormDirection;
    struct Case {
        char deflector;
        D from, to;
    };
    const Case cases[] = {
        {'/', D::right, D::up},    {'/', D::left, D::down},  {'/', D::up, D::right},    {'/', D::down, D::left},
        {'\\', D::right, D::down}, {'\\', D::left, D::up}, {'\\', D::up, D::left}, {'\\', D::down, D::right},
    };
    for (const Case& c : cases) {
        WormSegment& head = w.worm[1];
        // Each call changes both the direction and the cell, so both are set afresh for every
        // case.
        head.direction = c.from;
        w.board[head.x][head.y] = c.deflector;
        steerWorm(w, WormKey::none);
        EXPECT_EQ(head.direction, c.to) << c.deflector << " from " << static_cast<int>(c.from);
        EXPECT_EQ(w.board[head.x][head.y], c.deflector == '/' ? '\\' : '/');
    }
}

TEST_F(WormFixture, DirectionsFollowTheHead) {
    steerWorm(w, WormKey::backslash);
    EXPECT_EQ(w.worm[1].direction, WormDirection::down);
    moveWorm(g, w);
    EXPECT_EQ(w.worm[1].y, 10);
    // A turn travels down the worm one segment per move: after one step segment 2 has taken over
    // the head's direction while segment 3 still goes right.
    EXPECT_EQ(w.worm[2].direction, WormDirection::down);
    EXPECT_EQ(w.worm[3].direction, WormDirection::right);
}

TEST_F(WormFixture, EatingScoresByTheTimeLeftAndCarries) {
    auto& rnd = tg.script();
    w.score[1] = 10;
    w.board[10][9] = '*';
    // Each expected pair is a range and the number returned, counted from 0, so 29 of 60 and 4 of
    // 19 put the new food at (30, 5).
    rnd.expect(60, 29).expect(19, 4);  // the new food
    // The 3 left here does not enter the sum below, which uses the two bars still at 8. Eating
    // fills this bar up to 8 again.
    w.time[1] = 3;
    moveWorm(g, w);
    // 10 + 8 div 2 + 8 = 22, one subtraction of 10 leaves 12 and carries 1.
    EXPECT_EQ(w.score[1], 12);
    EXPECT_EQ(w.score[2], 1);
    EXPECT_EQ(w.board[30][5], '*');
    EXPECT_EQ(w.time[1], 8);
    EXPECT_TRUE(rnd.done());
}

TEST_F(WormFixture, ScoreOverflowClearsEveryDigit) {
    tg.script().expect(60, 0).expect(19, 0);
    // Every digit starts above 9, so the carry from the first runs on through the others. When it
    // leaves the sixth digit the whole score goes to zero instead of keeping the remainders.
    w.score = {{10, 10, 10, 10, 10, 10}};
    w.board[10][9] = '*';
    moveWorm(g, w);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(w.score[i], 0) << i;
}

TEST_F(WormFixture, AGameWithoutFoodIsLostAtTick386) {
    int ticks = 0;
    // The third bar decides when the game is lost. The limit of 1000 only keeps the loop finite if
    // that bar never empties.
    while (w.time[3] >= 1 && ticks < 1000) {
        ++ticks;
        tickTimer(g, w);
    }
    EXPECT_EQ(ticks, 386);
}

TEST_F(WormFixture, SpeedKeysStopAtTheirLimits) {
    struct Case {
        int speed, scan, expected;
    };
    // A lower number is reached with the right key and a higher one with the left, within 1 to 10:
    // from 3, right gives 2 and left gives 4, while 1 and 10 stay put. The speed changes inside
    // readWormKey, so the caller gets none and has nothing to steer.
    for (Case c : {Case{1, key::right, 1}, Case{10, key::left, 10}, Case{3, key::right, 2}, Case{3, key::left, 4}}) {
        w.speed = static_cast<int16_t>(c.speed);
        tg.keys.extended(c.scan);
        EXPECT_EQ(readWormKey(g, w), WormKey::none);
        EXPECT_EQ(w.speed, c.expected);
    }
    EXPECT_EQ(readWormKey(g, w), WormKey::none);  // no key waiting
    tg.keys.type("x/");
    // One call takes one key: the unknown x is used up and gives none, and the slash waits for the
    // next call.
    EXPECT_EQ(readWormKey(g, w), WormKey::none);
    EXPECT_EQ(readWormKey(g, w), WormKey::slash);
}

TEST_F(WormFixture, ASegmentOnTheBombEndsTheGame) {
    w.bombActive = true;
    // Segment 5 starts at (10 - 5, 9), which is exactly this cell. Contact ends the game long
    // before the bomb is due, and the timer still counts that tick.
    w.bomb = {5, 9};
    w.board[5][9] = 'B';
    w.bombTimer = 3;
    tickBomb(g, w);
    EXPECT_TRUE(w.gameOver);
    EXPECT_EQ(w.bombTimer, 4);
}

TEST_F(WormFixture, TheBlastCatchesASegmentAndSparesTheFood) {
    w.bomb = {20, 10};
    w.board[20][10] = 'B';
    w.board[21][9] = '*';
    w.board[19][11] = '/';
    // The blast covers two columns to each side of the bomb and one row above and below, here 18
    // to 22 by 9 to 11. This segment sits on its far corner; the other five are at x = 5 to 9, out
    // of reach.
    w.worm[6] = WormSegment{22, 11, WormDirection::right};
    w.bombActive = true;
    w.bombTimer = 74;
    tickBomb(g, w);  // the 75th tick explodes it
    EXPECT_TRUE(w.gameOver);
    EXPECT_FALSE(w.bombActive);
    EXPECT_EQ(w.bombTimer, 0);
    EXPECT_EQ(w.board[20][10], ' ');
    EXPECT_EQ(w.board[19][11], ' ');
    EXPECT_EQ(w.board[21][9], '*');
}

// A generator that keeps naming the same cell must not hold the blast for
// ever: every one of its 15 cells is still blasted and then put back.
TEST_F(WormFixture, TheBlastEndsAndClearsEveryCellWithABrokenGenerator) {
    for (int32_t value : test::stuckValues) {
        test::StuckRandom stuck(value);
        // Shares everything with the normal game except the random numbers, so only the choice of
        // blast cells is affected.
        Game broken{g.state, g.screen, g.keys, g.clock, g.speaker, stuck, g.files};
        // Filled again for each value, because blanks left by the previous round would hide a
        // blast that cleared nothing.
        for (auto& column : w.board) column.fill('#');
        w.bomb = {20, 10};
        w.bombActive = true;
        explodeBomb(broken, w);
        EXPECT_FALSE(w.bombActive);
        for (int x = 18; x <= 22; ++x)
            for (int y = 9; y <= 11; ++y) EXPECT_EQ(w.board[x][y], ' ') << x << "," << y << " with " << value;
    }
}

TEST_F(WormFixture, SetUpDrawsTheKeyLineTheBoxesTheFoodAndTheWormInTheirColours) {
    tg.script().expect(60, 29).expect(19, 4);  // the food at (30, 5)
    // A leftover score, to show that setup wipes it.
    w.score[1] = 7;
    setUpWormGame(g, w);
    const Screen& sc = tg.screen;
    EXPECT_EQ(test::trimmedRow(sc, 1),
              "  Esc - Back To Game   \xB3   \\ or / - add deflector   \xB3   \x1B\x1A - alter speed");
    // Pairs of screen column and colour: the key names are red (4), and the text and dividers
    // around them black (0).
    for (auto [x, colour] : {std::pair{3, 4}, {6, 0}, {24, 0}, {28, 4}, {29, 0}, {33, 4}, {34, 0}, {57, 4}, {58, 4},
                             {59, 0}})
        EXPECT_EQ(sc.foregroundAt(x, 1), colour) << x;
    // Yellow double frames on black, without shadows.
    for (auto [x, y] : {std::pair{65, 3}, {65, 18}, {2, 3}}) {
        EXPECT_EQ(sc.charAt(x, y), '\xC9') << x << "," << y;
        EXPECT_EQ(sc.foregroundAt(x, y), 14);
        EXPECT_EQ(sc.backgroundAt(x + 1, y + 1), 0);
    }
    EXPECT_EQ(sc.charAt(64, 24), '\xB2');  // the backdrop, not a shadow
    EXPECT_EQ(sc.textAt(67, 4, 5), "Score");
    EXPECT_EQ(sc.textAt(67, 19, 4), "Time");
    EXPECT_EQ(sc.foregroundAt(67, 19), 14);
    // A new game starts with a clear score and a full timer.
    EXPECT_EQ(w.score[1], 0);
    EXPECT_EQ(sc.textAt(67, 5, 10), std::string(10, ' '));
    // Each of the three time bars starts at 8, drawn as eight blocks and two blanks, and has its
    // own colour.
    for (auto [y, colour] : {std::pair{20, 10}, {21, 9}, {22, 12}}) {
        EXPECT_EQ(sc.textAt(68, y, 10), std::string(8, '\xB1') + "  ") << y;
        EXPECT_EQ(sc.foregroundAt(68, y), colour) << y;
    }
    // Board cell (x, y) is at screen (x + 2, y + 3).
    EXPECT_EQ(w.board[30][5], '*');
    EXPECT_EQ(sc.charAt(32, 8), '*');
    EXPECT_EQ(sc.foregroundAt(32, 8), 14);
    const int colours[] = {4, 12, 1, 9, 2, 10};  // head to tail
    // Segment i starts at board cell (10 - i, 9), so it shows at screen column 12 - i in row 12:
    // the head at 11, the tail at 6.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(sc.charAt(12 - i, 12), '\xB1') << i;
        EXPECT_EQ(sc.foregroundAt(12 - i, 12), colours[i - 1]) << i;
    }
}

TEST_F(WormFixture, EscEndsTheGameAfterTheWormBursts) {
    setUpWormGame(g, w);
    tg.keys.esc();
    EXPECT_TRUE(runWormGame(g, w));
    EXPECT_EQ(tg.keys.remaining(), 0u);
    // The key line is still on screen when runWormGame returns; clearing it is left to whoever
    // draws next.
    EXPECT_NE(test::trimmedRow(tg.screen, 1).find("Back To Game"), std::string::npos);
}

TEST(PlonkCode, MatchesOnlyTheWholeRingInEitherCase) {
    PlonkRing ring;
    bool hit = false;
    // Each key overwrites the answer, so what is tested is the result after the fifth one.
    for (char c : std::string("plonk")) hit = feedPlonk(ring, c);
    EXPECT_TRUE(hit);
    PlonkRing upper;
    for (char c : std::string("PLONK")) hit = feedPlonk(upper, c);
    EXPECT_TRUE(hit);
    PlonkRing mixed;
    for (char c : std::string("PlOnK")) hit = feedPlonk(mixed, c);
    // The ring must be all small or all capital letters; comparing letter by letter without regard
    // to case would wrongly accept this.
    EXPECT_FALSE(hit);
    // Five more keys after the code bring it round again.
    for (char c : std::string("plonk")) hit = feedPlonk(ring, c);
    EXPECT_TRUE(hit);
}

TEST(PlonkCode, WormGameReturnsToTheHostAfterEsc) {
    test::TestGame tg;
    Game g = tg.game();
    tg.keys.type("x").esc();  // a key for the prompt, then Esc in the first tick
    enterWormGame(g);
    EXPECT_EQ(tg.speaker.tones.size(), 9u);  // eight notes and the beep
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

TEST(PlonkCode, TypedOnTheLeagueTablesStartsTheWormGameAndClosesTheTables) {
    test::TestGame tg;
    Game g = tg.game();
    for (int d = 0; d < divisionCount; ++d)
        for (int t = 1; t <= clubsPerDivision; ++t) tg.state->teams[d][t].name = "Club";
    // The code, the prompt's key, Esc in the worm game; nothing more.
    tg.keys.type("PLONK").moment().type(" ").esc();
    showLeagueTable(g, true);
    // No key is left over and none was lacking, so the tables closed by themselves once the worm
    // game ended.
    EXPECT_EQ(tg.keys.remaining(), 0u);
    EXPECT_NE(test::trimmedRow(tg.screen, 1).find("Back To Game"), std::string::npos);
}

TEST(PlonkCode, TheSeasonEndsFinalTablesDoNotTakeIt) {
    test::TestGame tg;
    Game g = tg.game();
    for (int d = 0; d < divisionCount; ++d)
        for (int t = 1; t <= clubsPerDivision; ++t) tg.state->teams[d][t].name = "Club";
    tg.keys.type("plonk").esc();
    // Without the second argument the letters are read and ignored, and Esc closes the tables.
    // Silence proves the worm game never started, since entering it plays notes.
    showLeagueTable(g);
    EXPECT_EQ(tg.keys.remaining(), 0u);
    EXPECT_TRUE(tg.speaker.tones.empty());
}

}  // namespace
}  // namespace pm
