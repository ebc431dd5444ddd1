/*
 * Checks the match rules at two scales. Single events and their helper decisions run on a scripted
 * generator, where each test lists range and value of the draws it expects, in order, then asks
 * whether the script was used up; a changed draw order therefore breaks a test even if the result
 * stays right. Whole matches run on seeded or stuck generators and are judged by totals, league
 * records and the clock. A null view plays for the result alone, while a counting view or the real
 * match screen follows the play. The last tests compare both ways of playing draw by draw.
 */
#include "rules/match/match_engine.h"

#include <gtest/gtest.h>

#include <vector>

#include "screens/match/match_screen.h"
#include "support/match_fixture.h"

namespace pm::test {
namespace {

// Switches to the scripted generator and prepares the state before the Game is built from it. It
// returns its argument so that both steps fit into the initializer of a fixture member.
TestGame& scriptedGame(TestGame& tg) {
    tg.script();
    setUpMatch(*tg.state);
    return tg;
}

// Rules on a scripted generator; every case appends the draws it expects.
struct EngineTest : ::testing::Test {
    // Must stay declared before g: members are initialized in declaration order, and the
    // initializer of g already works on tg.
    TestGame tg;
    Game g = scriptedGame(tg).game();
    MatchState m;
    ScriptedRandom& script() { return tg.scripted; }
    GameState& s() { return *tg.state; }
};

// Whole matches on the seeded generator.
struct MatchTest : ::testing::Test {
    TestGame tg;
    Game g = tg.game();
    void SetUp() override { setUpMatch(*tg.state); }
    GameState& s() { return *tg.state; }
};

// The ball stays with shirt 10, who goes for goal unchallenged.
void attackerShoots(ScriptedRandom& r) {
    // The next carrier is the present shirt plus the draw out of 5 minus the draw out of 2, here
    // 10 + 1 - 0 = 11. Neither of the two 1/15 draws hits, as a hit needs a 0.
    r.expect(15, 1).expect(5, 1).expect(2, 0).expect(15, 1);  // next carrier 11
    r.expect(9, 0).expect(14, 0).expect(22, 1);                 // wants to shoot
    r.expect(12, 4).expect(7, 1);                               // not challenged
}

// The same draws are scripted for all three scores, so the cap costs no draw of its own: with 0 or
// 9 goals the shot counts, with 10 it ends as a save. The ball changes sides either way, to shirt
// 11 for the restart or to the keeper, shirt 1.
TEST_F(EngineTest, UserGoalStandsBelowTheCapOfTen) {
    for (int before : {0, 9, 10}) {
        ScriptedRandom& r = script();
        attackerShoots(r);
        r.expect(80, 10);                                // on target: 50 > 10
        r.expect(30, 5).expect(28, 3).expect(3, 1);      // 55 against 53, not the 1/3 save
        s().userGoals = static_cast<int16_t>(before);
        m = MatchState{};
        m.carrier = 10;
        m.userHasBall = true;
        playEvent(g.state, g.random, m, nullptr);
        EXPECT_TRUE(r.done());
        EXPECT_FALSE(m.userHasBall) << before;
        if (before < 10) {
            EXPECT_TRUE(m.goalScored) << before;
            EXPECT_EQ(m.carrier, 11) << "the conceding side restarts with the next carrier drawn before the shot";
        } else {
            EXPECT_FALSE(m.goalScored);
            EXPECT_EQ(m.carrier, 1) << "a goal past the cap is a save";
        }
    }
}

// An opponent's shot takes one more draw than the user's, out of 25, which goes into its strength.
// From 8 goals the shot makes the ninth; from 9 the same draws end with the user's keeper.
TEST_F(EngineTest, OpponentGoalStandsBelowTheCapOfNine) {
    for (int before : {8, 9}) {
        ScriptedRandom& r = script();
        attackerShoots(r);
        r.expect(25, 20).expect(80, 10);              // 20 + 50 - 15 = 55 on target
        r.expect(40, 0).expect(28, 3).expect(3, 1);   // 55 against 53: goal with 2/3
        s().opponentGoals = static_cast<int16_t>(before);
        m = MatchState{};
        m.carrier = 10;
        m.userHasBall = false;
        playEvent(g.state, g.random, m, nullptr);
        EXPECT_TRUE(r.done());
        EXPECT_EQ(m.goalScored, before < 9) << before;
        EXPECT_TRUE(m.userHasBall);
        EXPECT_EQ(m.carrier, before < 9 ? 11 : 1);
    }
}

TEST_F(EngineTest, OpponentShotBeatenByTheKeeperScoresOnlyOneTimeInEighteen) {
    for (int luck : {0, 1}) {
        ScriptedRandom& r = script();
        attackerShoots(r);
        r.expect(25, 0).expect(80, 10);               // 0 + 50 - 15 = 35 > 10
        r.expect(40, 0).expect(28, 0);                // 35 against 50: the keeper is ahead
        r.expect(18, luck);
        // The corner draw belongs to the saved shot alone. When the 1/18 draw gives the goal,
        // nothing more may be drawn, and a leftover entry would fail the done check.
        if (luck != 0) r.expect(5, 1);                // saved, no corner
        m = MatchState{};
        m.carrier = 10;
        m.userHasBall = false;
        playEvent(g.state, g.random, m, nullptr);
        EXPECT_TRUE(r.done());
        EXPECT_EQ(m.goalScored, luck == 0);
        EXPECT_TRUE(m.userHasBall);
        EXPECT_EQ(m.carrier, luck == 0 ? 11 : 1);
    }
}

// The script has no shot and no challenge draws, so an event that starts with the keeper goes
// straight from choosing the receiver to the pass. The 3 drawn out of ten leads to shirt 5.
TEST_F(EngineTest, KeeperNeverKeepsTheBallAndAlwaysPasses) {
    ScriptedRandom& r = script();
    // Both 1/15 draws hit, but neither applies to the keeper.
    r.expect(15, 0).expect(10, 3).expect(15, 0);
    r.expect(62, 10);  // Us05's passing 50 > 25: the pass arrives
    m.carrier = 1;
    m.userHasBall = true;
    playEvent(g.state, g.random, m, nullptr);
    EXPECT_TRUE(r.done());
    EXPECT_EQ(m.carrier, 5);
    EXPECT_TRUE(m.userHasBall);
}

// The aim is 3 + 3 - 0 = shirt 6. The pass needs a rating above the draw plus 15: a draw of 40
// asks for more than 55, which 50 does not reach, and the 1/5 draw of 1 does not rescue it.
TEST_F(EngineTest, FailedPassGoesToTheOpponentWearingTheReceiversNumber) {
    ScriptedRandom& r = script();
    r.expect(15, 1).expect(5, 3).expect(2, 0).expect(15, 1);  // aimed at shirt 6
    r.expect(18, 0).expect(28, 1).expect(22, 1);               // a defender does not shoot
    r.expect(12, 5).expect(12, 1);                             // not challenged
    r.expect(62, 40).expect(5, 1);                             // 50 > 55 fails, no luck
    m.carrier = 3;
    m.userHasBall = true;
    playEvent(g.state, g.random, m, nullptr);
    EXPECT_TRUE(r.done());
    EXPECT_FALSE(m.userHasBall);
    EXPECT_EQ(m.carrier, 6);
}

// Calls the pass directly, from shirt 4 to shirt 8. The rating of 57 still beats a draw of 36 but
// not 37, where a 1/7 draw decides. The carrier is 8 in all three cases; only the side holding the
// ball differs.
TEST_F(EngineTest, OpponentPassUsesTheTeamsRatings) {
    Team& t = s().teams[3][2];
    t.defenseRating = 60;
    t.midfieldRating = 61;
    t.attackRating = 60;  // (181 - 10) / 3 = 57
    struct Case {
        // A luck of -1 means that the pass is settled by the first draw and no second one may
        // follow.
        int draw, luck;
        bool arrives;
    };
    for (Case c : {Case{36, -1, true}, Case{37, 0, true}, Case{37, 3, false}}) {
        ScriptedRandom& r = script();
        r.expect(75, c.draw);
        if (c.luck >= 0) r.expect(7, c.luck);
        m = MatchState{};
        m.userHasBall = false;
        attemptPass(g.state, g.random, 4, 8, m, nullptr);
        EXPECT_TRUE(r.done());
        EXPECT_EQ(m.userHasBall, !c.arrives) << c.draw;
        EXPECT_EQ(m.carrier, 8);
    }
}

// Shirt 7 would keep the ball, is challenged and meets shirt 3 of the other side. He holds with
// 160 against 50, so the challenger loses the comparison and wins only because the 1/5 draw is 0.
// The ball then goes to the challenger's number, not to the 7 chosen as next carrier.
TEST_F(EngineTest, ChallengedMidfielderLosesTheBallToTheMirroredPlayer) {
    ScriptedRandom& r = script();
    r.expect(15, 1).expect(5, 0).expect(2, 0).expect(15, 1);  // the ball would stay with 7
    r.expect(12, 0).expect(21, 1).expect(22, 1);               // no shot: no first challenge test
    r.expect(12, 0).expect(2, 0);                              // challenged (3 > 0), then 1/2
    r.expect(4, 1);                                            // challenger 9 - 7 + 1 = 3
    r.expect(30, 0).expect(30, 0).expect(5, 0);                // 160 against 50, lost on the 1/5
    m.carrier = 7;
    m.userHasBall = true;
    playEvent(g.state, g.random, m, nullptr);
    EXPECT_TRUE(r.done());
    EXPECT_FALSE(m.userHasBall);
    EXPECT_EQ(m.carrier, 3);
}

// Two events from one script, reaching the same end by different ways: first the sum itself gives
// shirt 4, then the sum gives 6 but the second 1/15 draw hits and overrules it. No draw out of 62
// is scripted, as running with the ball needs no pass.
TEST_F(EngineTest, HolderRunsWhenTheBallWouldStayWithHim) {
    ScriptedRandom& r = script();
    r.expect(15, 1).expect(5, 1).expect(2, 1).expect(15, 1);  // 4 + 1 - 1 = 4
    r.expect(18, 0).expect(28, 1).expect(22, 1);
    r.expect(12, 5).expect(12, 1);
    r.expect(15, 1).expect(5, 2).expect(2, 0).expect(15, 0);  // 6, but the second 1/15 keeps it with 4
    r.expect(18, 0).expect(28, 1).expect(22, 1);
    r.expect(12, 5).expect(12, 1);
    m.carrier = 4;
    m.userHasBall = true;
    playEvent(g.state, g.random, m, nullptr);
    EXPECT_EQ(m.carrier, 4);
    playEvent(g.state, g.random, m, nullptr);
    EXPECT_TRUE(r.done());
    EXPECT_EQ(m.carrier, 4);
    EXPECT_TRUE(m.userHasBall);
}

// The draw out of 3 is made only when the sum passes 11. Taken from 11 it gives 9, 10 or 11, so a
// forward's pass always has a shirt that exists.
TEST_F(EngineTest, NextCarrierPastElevenComesBackToNineToEleven) {
    ScriptedRandom& r = script();
    r.expect(15, 1).expect(5, 4).expect(2, 0).expect(3, 2).expect(15, 1);  // 10 + 4 > 11: 11 - 2
    r.expect(9, 0).expect(14, 1).expect(22, 1);
    r.expect(12, 4).expect(7, 1);
    r.expect(62, 0);
    m.carrier = 10;
    m.userHasBall = true;
    playEvent(g.state, g.random, m, nullptr);
    EXPECT_TRUE(r.done());
    EXPECT_EQ(m.carrier, 9);
}

// The challenger wins when the hold value less its draw is no more than his own value less his
// draw: 71 - 11 = 60 against 62 - 2 = 60 wins, 71 - 10 = 61 does not. The values are chosen to
// tell rounding from truncation: a hold of 70 would make the second case 60 and win it without
// luck, and 75 would do the same for the last case.
TEST_F(EngineTest, TackleWinsByTheRoundedHoldValue) {
    Player& p = s().Squad[4];
    p.tackling = 53;
    p.morale = p.strength = p.aggression = 20;  // hold 70.6 rounds to 71
    s().teams[3][2].defenseRating = 62;         // opponent's hold 75.5 rounds to 76
    s().teams[3][2].moraleRating = s().teams[3][2].strengthRating = s().teams[3][2].aggressionRating = 20;
    s().Squad[6].tackling = 70;
    struct Case {
        bool userHolds;
        int holdDraw, takeDraw, luck;
        bool wins;
    };
    const std::vector<Case> cases = {
        {true, 11, 2, -1, true},   // 60 <= 60
        {true, 10, 2, 1, false},   // 61 > 60, no luck
        {true, 10, 2, 0, true},    // 61 > 60, the 1/5
        {false, 6, 0, -1, true},   // 70 <= 70
        {false, 5, 0, 3, false},   // 71 > 70
    };
    for (const Case& c : cases) {
        ScriptedRandom& r = script();
        // Both draws share one range, which depends on who holds the ball: 30 when the user's
        // player does, 40 when the opponent does.
        const int range = c.userHolds ? 30 : 40;
        r.expect(range, c.holdDraw).expect(range, c.takeDraw);
        if (c.luck >= 0) r.expect(5, c.luck);
        const bool won = c.userHolds ? tackleWins(g.state, g.random, 4, 3, true) : tackleWins(g.state, g.random, 4, 6, false);
        EXPECT_TRUE(r.done());
        EXPECT_EQ(won, c.wins) << c.userHolds << " " << c.holdDraw;
    }
}

// A challenge comes when the number of players faced is above the draw out of 12; otherwise a
// second draw gives another chance, out of 7 for the forward and out of 12 for the defender. With
// no defenders even a draw of 0 fails the first test, since 0 > 0 is false.
TEST_F(EngineTest, ChallengeAndShotChances) {
    s().opponentDefenders = 0;
    ScriptedRandom& r = script();
    r.expect(12, 0).expect(7, 0);  // nobody to face: only the 1/7
    EXPECT_TRUE(isChallenged(g.state, g.random, 10, true));
    r.expect(12, 0).expect(7, 1);
    EXPECT_FALSE(isChallenged(g.state, g.random, 10, true));
    r.expect(12, 2);  // their defender faces our two attackers: 2 > 2 fails
    r.expect(12, 1);
    EXPECT_FALSE(isChallenged(g.state, g.random, 4, false));
    r.expect(12, 1);  // 2 > 1
    EXPECT_TRUE(isChallenged(g.state, g.random, 4, false));
    // The second range grows with the first draw: 28 + 17 = 45 for a defender and 21 + 11 = 32 for
    // a midfielder. A 0 in it means a shot, and a 0 in the draw out of 22 then turns the decision
    // round, so the 3 becomes a shot here and the 0 below becomes none.
    r.expect(18, 17).expect(45, 3).expect(22, 0);  // inverted: a defender shoots
    EXPECT_TRUE(wantsToShoot(g.random, defender));
    r.expect(12, 11).expect(32, 0).expect(22, 0);  // inverted: a midfielder holds back
    EXPECT_FALSE(wantsToShoot(g.random, midfielder));
    EXPECT_TRUE(r.done());
}

// A won header goes to 6 plus the draw, so 1 names the taker 7 and must be drawn again, and 3
// gives 9. A cleared one goes to 2 plus the draw, 2 + 4 = 6, and the ball changes sides. The
// second corner relies on the first having left the ball with the user.
TEST_F(EngineTest, CornerGoesToTheDefendersOrToAnotherAttacker) {
    ScriptedRandom& r = script();
    r.expect(2, 1).expect(6, 1).expect(6, 3);  // 7 is the taker: drawn again, 9
    m.userHasBall = true;
    takeCorner(g.random, 7, m, nullptr);
    EXPECT_TRUE(m.userHasBall);
    EXPECT_EQ(m.carrier, 9);
    r.expect(2, 0).expect(5, 4);  // the defenders head it away: shirt 6
    takeCorner(g.random, 7, m, nullptr);
    EXPECT_FALSE(m.userHasBall);
    EXPECT_EQ(m.carrier, 6);
    EXPECT_TRUE(r.done());
}

TEST(BrokenGenerator, CornerHeaderGoesToTheNextNumberWhenTheDrawKeepsNamingTheTaker) {
    // Every draw at its highest: the attackers win the header and 6 + 5 is
    // always the taker's own number.
    TestGame tg;
    setUpMatch(*tg.state);
    // Redrawing until another shirt comes up would never end with this generator, so the number of
    // tries has to be bounded. The number after 11 wraps round to 6, the lowest shirt a corner
    // header can go to.
    StuckRandom stuck(INT32_MAX);
    Game g{*tg.state, tg.screen, tg.keys, tg.clock, tg.speaker, stuck, tg.files};
    MatchState m;
    m.userHasBall = true;
    takeCorner(g.random, 11, m, nullptr);
    EXPECT_TRUE(m.userHasBall);
    EXPECT_EQ(m.carrier, 6);
}

// Any loop in the rules that waits for a different draw would hang here. Exactly one recorded
// league result shows that the match ran through to its end.
TEST(BrokenGenerator, WholeMatchEndsAtTheNinetiethMinute) {
    for (int32_t value : stuckValues) {
        SCOPED_TRACE(testing::Message() << "draws at " << value);
        TestGame tg;
        setUpMatch(*tg.state);
        StuckRandom stuck(value);
        Game g{*tg.state, tg.screen, tg.keys, tg.clock, tg.speaker, stuck, tg.files};
        playMatch(g.state, g.random, 2, nullptr);
        const Team& us = tg.state->teams[3][1];
        EXPECT_EQ(us.won + us.drawn + us.lost, 1);
    }
}

// Counts the events and the clock of a whole match.
struct CountingView final : MatchView {
    // Filled from placeCursor, which comes once for each event, whereas minutesShown grows only
    // when the engine announces a new minute.
    std::vector<int> eventMinutes;
    std::vector<int> minutesShown;
    int scoreRedraws = 0;
    std::vector<Scorer> userScorers, opponentScorers;
    void pause(int) override {}
    // Plays the part of a user who calls tails: an even number of flips wins the toss.
    bool kickOff(const MatchState&, int flips) override { return flips % 2 == 0; }
    void showMinute(const MatchState& m) override { minutesShown.push_back(m.minute); }
    void showScore() override { ++scoreRedraws; }
    void highlight(bool, int shirt, bool) override { EXPECT_TRUE(shirt >= 1 && shirt <= 11); }
    void readKeys(MatchState&) override {}
    void showAttendance() override {}
    // The match state belongs to playMatch, so the scorers are copied here to be still at hand
    // after it returns.
    void listScorers(const MatchState& m) override {
        for (const Scorer& s : m.userScorers) userScorers.push_back(s);
        for (const Scorer& s : m.opponentScorers) opponentScorers.push_back(s);
    }
    void waitForKey() override {}
    void kickOffLine(const MatchState&) override {}
    void possessionLine(const MatchState&) override {}
    void placeCursor(const MatchState& m) override { eventMinutes.push_back(m.minute); }
    void startEvent(bool) override {}
    void lineBreak() override {}
    void passLine(MatchState&, bool, int, int) override {}
    void badPassLine(bool, int) override {}
    void runLine(bool, int) override {}
    void challengeLine(bool, int, int) override {}
    void ballKept() override {}
    void ballLost() override {}
    void shotLine(bool, int) override {}
    void missLine() override {}
    void saveLine() override {}
    void cornerLeadIn() override {}
    void cornerTaker(bool, int) override {}
    void cornerDelivery() override {}
    void headerLine(bool, int) override {}
    void goalLines() override {}
};

// The indices checked fit six events in the first minute and seven in each of the next 88: 6 + 88
// * 7 = 622, which puts index 621 in minute 89 and leaves the last event alone in minute 90. The
// clock is announced 89 times because minute 1 is not.
TEST_F(MatchTest, MatchIsSixHundredTwentyThreeEventsOverNinetyMinutes) {
    for (uint64_t seed : {3u, 11u}) {
        tg.seeded.seed(seed);
        setUpMatch(s());
        CountingView view;
        playMatch(g.state, g.random, 2, &view);
        ASSERT_EQ(view.eventMinutes.size(), 623u);
        EXPECT_EQ(view.eventMinutes[0], 1);
        EXPECT_EQ(view.eventMinutes[5], 1);
        EXPECT_EQ(view.eventMinutes[6], 2);
        EXPECT_EQ(view.eventMinutes[622], 90);
        EXPECT_EQ(view.eventMinutes[621], 89);
        EXPECT_EQ(view.minutesShown.size(), 89u);
        EXPECT_EQ(view.scoreRedraws, s().userGoals + s().opponentGoals);
        for (int k = 0; k < s().userGoals; ++k) {
            const Scorer& goal = view.userScorers[static_cast<std::size_t>(k)];
            EXPECT_TRUE(goal.minute >= 1 && goal.minute <= 90);
            // The lower bound is 2 because the keeper does not score.
            EXPECT_TRUE(goal.shirt >= 2 && goal.shirt <= 11);
        }
    }
}

TEST_F(MatchTest, MatchCountsAppearancesAndGoalsAndGivesTheKeeperHisLetterBack) {
    s().Squad[1].position = defender;  // keeps goal for the match all the same
    // A count that is not zero shows that a substitute's record is left as it was, neither raised
    // nor reset.
    s().Squad[12].seasonGames = 4;
    tg.seeded.seed(5);
    playMatch(g.state, g.random, 2, nullptr);
    EXPECT_EQ(s().Squad[1].position, defender);
    int goals = 0;
    for (int i = 1; i <= 20; ++i) {
        goals += s().Squad[i].seasonGoals;
        EXPECT_EQ(s().Squad[i].totalGoals, s().Squad[i].seasonGoals);
        if (i > 11) {
            EXPECT_EQ(s().Squad[i].seasonGoals, 0) << "substitutes never score";
        }
    }
    EXPECT_EQ(goals, s().userGoals);
    for (int i = 1; i <= 11; ++i) {
        EXPECT_EQ(s().Squad[i].seasonGames, 1);
        EXPECT_EQ(s().Squad[i].totalGames, 1);
    }
    EXPECT_EQ(s().Squad[12].seasonGames, 4);
    EXPECT_EQ(s().Squad[13].totalGames, 0);
}

TEST_F(MatchTest, LeagueMatchIsRecordedForBothClubsAndCupTieForNeither) {
    for (bool cup : {false, true}) {
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            setUpMatch(s());
            s().cupWeek = cup;
            // Six matches are played on the same two clubs, so without clearing, the counters
            // would add up and the checks for 1 or 0 would fail from the second seed on.
            clearLeagueStats(s());
            tg.seeded.seed(seed);
            playMatch(g.state, g.random, 2, nullptr);
            const Team& us = s().teams[3][1];
            const Team& them = s().teams[3][2];
            const int uf = s().userGoals, ua = s().opponentGoals;
            if (cup) {
                EXPECT_EQ(us.won + us.drawn + us.lost + them.won + them.drawn + them.lost, 0);
                EXPECT_EQ(us.goalsFor + them.goalsFor, 0);
                continue;
            }
            EXPECT_EQ(us.won, uf > ua ? 1 : 0);
            EXPECT_EQ(us.drawn, uf == ua ? 1 : 0);
            EXPECT_EQ(us.lost, uf < ua ? 1 : 0);
            EXPECT_EQ(them.won, us.lost);
            EXPECT_EQ(them.drawn, us.drawn);
            EXPECT_EQ(them.lost, us.won);
            EXPECT_EQ(us.goalsFor, uf);
            EXPECT_EQ(us.goalsAgainst, ua);
            EXPECT_EQ(them.goalsFor, ua);
            EXPECT_EQ(them.goalsAgainst, uf);
        }
    }
}

// One call records one club only, with its own goals first, so a match takes two calls with the
// goals exchanged. Starting the home club at 5 and 6 goals proves that the score is added and not
// stored over the old totals, and the untouched slot 5 that no neighbour is hit.
TEST(LeagueRecord, WinDrawAndLossForTheHomeAndTheAwayClub) {
    struct Case {
        int home, away;
        int homeWon, homeDrawn, homeLost;
    };
    for (Case c : {Case{3, 1, 1, 0, 0}, Case{2, 2, 0, 1, 0}, Case{0, 2, 0, 0, 1}}) {
        auto s = std::make_unique<GameState>();
        Team& h = s->teams[1][4];
        Team& a = s->teams[1][9];
        h.goalsFor = 5;
        h.goalsAgainst = 6;
        recordLeagueResult(*s, 4, 1, c.home, c.away);
        recordLeagueResult(*s, 9, 1, c.away, c.home);
        EXPECT_EQ(h.won, c.homeWon);
        EXPECT_EQ(h.drawn, c.homeDrawn);
        EXPECT_EQ(h.lost, c.homeLost);
        EXPECT_EQ(a.won, c.homeLost);
        EXPECT_EQ(a.drawn, c.homeDrawn);
        EXPECT_EQ(a.lost, c.homeWon);
        EXPECT_EQ(h.goalsFor, 5 + c.home);
        EXPECT_EQ(h.goalsAgainst, 6 + c.away);
        EXPECT_EQ(a.goalsFor, c.away);
        EXPECT_EQ(a.goalsAgainst, c.home);
        EXPECT_EQ(s->teams[1][5], Team{});
    }
}

// A match watched on the screen and the same match as a result only make the
// same draws (phrases apart) and end in the same state.
struct Outcome {
    std::vector<std::pair<int32_t, int32_t>> draws;
    std::size_t phraseDraws = 0;
    std::unique_ptr<GameState> state;
    std::string clock;
};

// Rules and phrases draw from separate recorded generators; with a shared one, each phrase would
// shift the draws that follow and the two matches could not be compared. An escAt below zero
// leaves Esc out.
Outcome runMatch(uint64_t seed, bool watched, int64_t escAt = -1) {
    TestGame tg;
    setUpMatch(*tg.state);
    tg.state->homeMatch = false;
    GameRandom engine(seed);
    RecordingRandom rules(engine);
    GameRandom phraseSource(seed + 1000);
    RecordingRandom phrases(phraseSource);
    TimedKeyboard keys(tg.clock);
    // The h calls heads, which is also what a match without a view assumes. With the other call
    // the kick-off could go to the other side and the matches would part from the first event.
    keys.at(0, 'h').at(0, key::enter);
    if (escAt >= 0) keys.at(escAt, key::esc);
    Game g{*tg.state, tg.screen, keys, tg.clock, tg.speaker, rules, tg.files};
    if (watched) {
        MatchScreen screen(g, phrases);
        // The script has no key left for the wait after the final whistle, so the exception is the
        // normal way out. The state compared later must therefore be complete before that wait.
        EXPECT_THROW(playMatch(g.state, g.random, 2, &screen), KeysExhausted) << "waits for a key at the end";
    } else {
        playMatch(g.state, g.random, 2, nullptr);
    }
    Outcome o;
    o.draws = rules.draws;
    o.phraseDraws = phrases.draws.size();
    o.clock = tg.screen.textAt(74, 4, 2);
    // Moving the pointer out keeps the state alive once the local TestGame is gone. The clock has
    // to be read before that too, as the screen goes with it.
    o.state = std::move(tg.state);
    return o;
}

void expectSameState(const GameState& a, const GameState& b) {
    EXPECT_EQ(a.userGoals, b.userGoals);
    EXPECT_EQ(a.opponentGoals, b.opponentGoals);
    EXPECT_TRUE(a.Squad == b.Squad);
    EXPECT_TRUE(a.teams == b.teams);
}

TEST(ResultOnly, MakesTheSameDrawsAndResultAsTheWatchedMatch) {
    int goals = 0;
    for (uint64_t seed : {1u, 2u, 7u}) {
        Outcome watched = runMatch(seed, true);
        Outcome quiet = runMatch(seed, false);
        EXPECT_GT(watched.phraseDraws, 600u);
        EXPECT_EQ(quiet.phraseDraws, 0u);
        EXPECT_EQ(watched.draws, quiet.draws) << seed;
        expectSameState(*watched.state, *quiet.state);
        goals += quiet.state->userGoals + quiet.state->opponentGoals;
    }
    // Guards against an empty proof: if all three seeds ended without goals, the comparison would
    // say nothing about scoring.
    EXPECT_GT(goals, 0);
}

// A fully watched match draws more than 600 phrases, so fewer than 12 shows that the telling
// stopped near the start. The clock must still reach 90, because the minute goes on being shown
// after Esc.
TEST(ResultOnly, EscDuringTheMatchStopsThePhrasesButNotTheRules) {
    Outcome quiet = runMatch(4, false);
    Outcome escaped = runMatch(4, true, 1);  // seen after the first event
    EXPECT_LT(escaped.phraseDraws, 12u);
    EXPECT_EQ(escaped.draws, quiet.draws);
    expectSameState(*escaped.state, *quiet.state);
    EXPECT_EQ(escaped.clock, "90");
}

}  // namespace
}  // namespace pm::test
