/*
 * Checks what a week changes: league records, strength and morale, the cup tie, the calendar and
 * the finance screen. Most tests set up a playable game, queue the keys for the prompts, call
 * playWeek and then read the shared game state and screen. Others call restAndRecover or
 * applyCupReplayRule directly, where the outcome of a full week would depend on luck.
 */
#include "app/week.h"

#include <gtest/gtest.h>

#include <memory>

#include "rules/competitions/calendar.h"
#include "rules/competitions/cup.h"
#include "rules/players/player_rules.h"
#include "support/playable_game.h"

namespace pm {
namespace {

// Member order matters: g is made from tg and s refers to tg's state, so tg has to be constructed
// first and destroyed last.
struct WeekFixture : ::testing::Test {
    test::TestGame tg{11};
    Game g = tg.game();
    GameState& s = *tg.state;
    void SetUp() override { test::setUpPlayableGame(g); }

    // Keys for a watched match played as a result only, then its last prompt.
    void matchKeys() { tg.keys.type("h").enter().esc().moment().type(" ").moment(); }
    void finishWeek() {
        for (int i = 0; i < 12; ++i) tg.keys.esc().moment();
    }
};

TEST_F(WeekFixture, ALeagueWeekPlaysEveryMatchAndMovesToTheNextWeek) {
    matchKeys();
    finishWeek();
    playWeek(g);
    EXPECT_EQ(s.week, 2);
    for (int d = 0; d < divisionCount; ++d) {
        int goalsFor = 0, goalsAgainst = 0;
        for (int t = 1; t <= clubsPerDivision; ++t) {
            const Team& team = s.teams[d][t];
            EXPECT_EQ(team.won + team.lost + team.drawn, 1) << d << "/" << t;
            goalsFor += team.goalsFor;
            goalsAgainst += team.goalsAgainst;
        }
        // A goal for one club is a goal against another of the same division, so the two totals
        // agree only if both sides of each match were recorded.
        EXPECT_EQ(goalsFor, goalsAgainst);
    }
    EXPECT_NE(test::trimmedRow(tg.screen, 1).size(), 0u);
}

TEST_F(WeekFixture, ACupRestWeekRestsTheTeamAndStillPlaysTheRound) {
    s.week = 3;
    s.cupWeek = true;
    s.cupRound = 1;
    // Slot -1 means the user has no opponent this week, so his team rests while the other ties are
    // played.
    s.opponentSlot = -1;
    s.userGoals = 2;
    s.opponentGoals = 1;
    for (int i = 1; i <= 11; ++i) s.Squad[i].strength = 50;
    finishWeek();
    playWeek(g);
    EXPECT_EQ(s.attendance, 0);
    for (int i = 1; i <= 11; ++i) {
        // A resting first-team player gains 6 plus a draw from 0 to 10: from 50 that gives 56 at
        // least and 66 at most.
        EXPECT_GE(s.Squad[i].strength, 56) << i;
        EXPECT_LE(s.Squad[i].strength, 66) << i;
    }
    EXPECT_EQ(s.form[4], 3);  // the previous score repeats
    EXPECT_EQ(s.week, 4);
    EXPECT_FALSE(s.cupWeek);
    EXPECT_TRUE(s.userInCup);
}

TEST_F(WeekFixture, ReservesHealFreshenAndLoseMorale) {
    s.opponentSlot = -1;
    Player& reserve = s.Squad[12];
    ASSERT_FALSE(isEmptySlot(reserve));
    reserve.injuryWeeks = 1;
    reserve.strength = 99;
    reserve.morale = 40;
    restAndRecover(g.state, g.random, true);
    EXPECT_EQ(reserve.injuryWeeks, 0);
    // Starting one short of the top, recovery must leave him at 99 and not carry him to 100 or
    // beyond.
    EXPECT_EQ(reserve.strength, 99);
    EXPECT_EQ(reserve.morale, 39);
}

TEST_F(WeekFixture, StrengthReaches100OnlyByLandingOnIt) {
    s.opponentSlot = -1;
    s.Squad[1].strength = 94;
    // The script fixes the order of the draws: one of 11 for each of slots 1 to 11, then one of 20
    // for each reserve up to the first empty slot. A change of that order in restAndRecover breaks
    // this test.
    tg.script().expect(11, 0);  // 94 + 6 + 0 = 100 stays
    for (int i = 2; i <= 11; ++i) tg.scripted.expect(11, 10);
    for (int i = 12; i <= squadSize && !isEmptySlot(s.Squad[i]); ++i) tg.scripted.expect(20, 0);
    restAndRecover(g.state, g.random, true);
    EXPECT_EQ(s.Squad[1].strength, 100);
    EXPECT_TRUE(tg.scripted.done());
}

TEST_F(WeekFixture, ADrawnCupTieIsReplayedAtTheOtherGroundWhileTheWeekWaits) {
    // Find the user's round-1 tie, or put him in one.
    s.week = 3;
    setCupWeek(s, 3);
    ASSERT_TRUE(s.cupWeek);
    setCupOpponent(s);
    ASSERT_NE(s.opponentSlot, -1);
    // Ground and opponent are saved before the rule runs, because it changes homeMatch in place.
    bool home = s.homeMatch;
    int opponent = s.opponentSlot;
    // Play until a tie is drawn: fix the score through result-only matches
    // would need luck, so check the rule directly after a drawn score.
    s.userGoals = 1;
    s.opponentGoals = 1;
    applyCupReplayRule(s);
    EXPECT_TRUE(s.cupReplay);
    EXPECT_NE(s.homeMatch, home);
    if (!s.cupReplay) advanceCalendar(s);
    EXPECT_EQ(s.week, 3);
    EXPECT_EQ(s.opponentSlot, opponent);
}

// The round-1 cup week of a Division Three club, played through playWeek
// itself with different seeds until a win, a defeat and a draw have all been
// seen; a draw is replayed until the tie is decided.
TEST(CupWeek, DrawReplaysWinGoesThroughDefeatKnocksOut) {
    // Each seed starts a fresh game; the search ends once all three results have been seen, or
    // after 80 seeds.
    bool seenWin = false, seenLoss = false, seenDraw = false;
    for (unsigned seed = 1; seed <= 80 && !(seenWin && seenLoss && seenDraw); ++seed) {
        test::TestGame tg{seed};
        Game g = tg.game();
        GameState& s = *tg.state;
        test::setUpPlayableGame(g);
        s.week = 3;
        setCupWeek(s, 3);
        setCupOpponent(s);
        ASSERT_NE(s.opponentSlot, -1);
        // A full copy from before the round, so that a drawn tie can be shown to leave the
        // entrants untouched.
        const auto before = std::make_unique<GameState>(s);
        const ClubRef opponent{s.opponentDivision, s.opponentSlot};
        bool home = s.homeMatch;
        // Only a decided score leaves this loop; the limit of 20 stops a tie that never ends. The
        // keys are queued again for each replay.
        for (int replay = 0;; ++replay) {
            ASSERT_LT(replay, 20);
            tg.keys.type("h").enter().esc().moment().type(" ").moment();
            for (int i = 0; i < 12; ++i) tg.keys.esc().moment();
            playWeek(g);
            for (int d = 0; d < divisionCount; ++d)
                for (int t = 1; t <= clubsPerDivision; ++t) {
                    const Team& now = s.teams[d][t];
                    EXPECT_EQ(now.won + now.drawn + now.lost, 0) << "a cup week records no league result";
                }
            if (s.userGoals != s.opponentGoals) break;
            seenDraw = true;
            EXPECT_TRUE(s.cupReplay);
            EXPECT_TRUE(s.cupWeek);
            EXPECT_TRUE(s.userInCup);
            EXPECT_EQ(s.week, 3);
            EXPECT_EQ((ClubRef{s.opponentDivision, s.opponentSlot}), opponent);
            EXPECT_EQ(s.homeMatch, !home);
            EXPECT_EQ(s.cupEntrants, before->cupEntrants) << "no round is played while the tie stands";
            // The ground swaps at every replay, so the next draw is compared with this one and not
            // with the first match.
            home = s.homeMatch;
        }
        EXPECT_FALSE(s.cupReplay);
        EXPECT_FALSE(s.cupWeek);
        EXPECT_EQ(s.week, 4);
        EXPECT_EQ(s.opponentDivision, s.userDivision);
        bool inNextRound = false;
        for (int p = 1; p <= cupPlaces; ++p) {
            // A default ClubRef marks an unfilled place; after the round every place must hold a
            // club, whether or not the user is among them.
            EXPECT_FALSE(s.cupEntrants[p] == ClubRef{}) << "place " << p << " after round 1";
            inNextRound = inNextRound || s.cupEntrants[p] == ClubRef{s.userDivision, s.userSlot};
        }
        const bool won = s.userGoals > s.opponentGoals;
        (won ? seenWin : seenLoss) = true;
        EXPECT_EQ(s.userInCup, won);
        EXPECT_EQ(inNextRound, won);
    }
    // Without these, a run of seeds that missed one result would pass with that branch unchecked.
    EXPECT_TRUE(seenWin);
    EXPECT_TRUE(seenLoss);
    EXPECT_TRUE(seenDraw);
}

TEST_F(WeekFixture, TheFinanceScreenFollowsEveryWeek) {
    matchKeys();
    finishWeek();
    playWeek(g);
    bool shown = false;
    for (int y = 1; y <= 25; ++y) shown = shown || test::trimmedRow(tg.screen, y).find("Weekly Balance") != std::string::npos;
    EXPECT_TRUE(shown);
    // The opening balance is kept as the amount brought forward, while the bank balance itself has
    // moved during the week.
    EXPECT_EQ(s.broughtForward, 500000);
    EXPECT_NE(s.bankBalance, 500000);
}

}  // namespace
}  // namespace pm
