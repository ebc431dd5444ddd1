/*
 * Checks the match screen with scripted keys, a virtual clock and a screen that can be read back.
 * The first tests call single methods of the view, such as the coin toss, the key handling or the
 * scorers' list. The later ones play whole matches through playMatch, with keys that become due at
 * a given time on the virtual clock. Keys are queued before the call that reads them, and a call
 * that waits with no keys left throws KeysExhausted; tests use this to stop at a prompt and look
 * at the screen.
 */
#include "screens/match/match_screen.h"

#include <gtest/gtest.h>

#include <map>

#include "support/match_fixture.h"
#include "ui/toolkit.h"

namespace pm::test {
namespace {

struct MatchScreenTest : ::testing::Test {
    TestGame tg;
    // tg is declared first because the lambda already needs it, and the match is set up before the
    // game goes to the view.
    Game g = [this] {
        setUpMatch(*tg.state);
        return tg.game();
    }();
    MatchScreen view{g};
    MatchState m;
    GameState& s() { return *tg.state; }
    const Screen& sc() { return tg.screen; }
};

TEST_F(MatchScreenTest, ScreenBeforeKickOff) {
    // kickOff waits for the call and for Enter, so both keys must be there beforehand.
    tg.keys.type("t").enter();
    // The coin shows tails after an even number of flips and heads after an odd one. The user
    // called tails and wins the toss, hence true.
    EXPECT_TRUE(view.kickOff(m, 10)) << "ten flips end on tails";
    EXPECT_EQ(sc().textAt(3, 1, 50), "Esc - Result   \xB3   \x1B \x1A - Speed   \xB3   Enter - Goals");
    // Key names are red and their explanations black: Esc starts at column 3, the arrows at 22 and
    // Enter at 40.
    EXPECT_EQ(sc().foregroundAt(3, 1), colour::red);
    EXPECT_EQ(sc().foregroundAt(6, 1), colour::black);
    EXPECT_EQ(sc().foregroundAt(22, 1), colour::red);
    EXPECT_EQ(sc().foregroundAt(40, 1), colour::red);
    EXPECT_EQ(sc().foregroundAt(45, 1), colour::black);
    EXPECT_EQ(sc().textAt(21, 3, 14), "Division Three");
    EXPECT_EQ(sc().textAt(55, 3, 4), "Home");
    EXPECT_EQ(sc().foregroundAt(55, 3), colour::red);
    EXPECT_EQ(sc().charAt(20, 4), '\xC3');
    EXPECT_EQ(sc().charAt(60, 4), '\xB4');
    // The user's name ends right before the score: "United" has 6 letters in a field of 15 columns
    // and gets 9 blanks in front.
    EXPECT_EQ(sc().textAt(22, 5, 28), "         United 0 - 0 Rovers");
    EXPECT_EQ(sc().foregroundAt(31, 5), 4);
    EXPECT_EQ(sc().foregroundAt(38, 5), colour::black);
    EXPECT_EQ(sc().foregroundAt(44, 5), 1);
    // Both lists: names, letters in their colours, substitutes in dark grey.
    EXPECT_EQ(sc().textAt(3, 9, 4), "Us01");
    EXPECT_EQ(sc().foregroundAt(3, 9), colour::yellow);
    EXPECT_EQ(sc().charAt(18, 9), 'G');
    EXPECT_EQ(sc().foregroundAt(18, 9), colour::green);
    EXPECT_EQ(sc().foregroundAt(18, 19), colour::red);
    EXPECT_EQ(sc().textAt(3, 21, 4), "Us13");
    EXPECT_EQ(sc().foregroundAt(3, 21), colour::darkGrey);
    EXPECT_EQ(sc().textAt(62, 9, 6), "Them01");
    EXPECT_EQ(sc().textAt(62, 21, 6), "Them13");
    EXPECT_EQ(sc().charAt(77, 16), 'M');
    EXPECT_EQ(sc().foregroundAt(77, 16), colour::blue);
    // The commentary box between them, with its joints, and the clock.
    EXPECT_EQ(sc().charAt(19, 9), '\xC3');
    EXPECT_EQ(sc().charAt(19, 21), '\xC3');
    EXPECT_EQ(sc().charAt(61, 9), '\xB4');
    EXPECT_EQ(sc().charAt(61, 21), '\xB4');
    EXPECT_EQ(sc().charAt(78, 9), '\xB3');
    // The coin toss uses some of these rows, so they must be blank again when kickOff returns.
    for (int y = 10; y <= 20; ++y) EXPECT_EQ(sc().textAt(20, y, 41), std::string(41, ' ')) << y;
    EXPECT_EQ(sc().textAt(67, 4, 9), "Time : 01");
    EXPECT_EQ(sc().textAt(74, 4, 2), "01");
    EXPECT_EQ(sc().foregroundAt(74, 4), colour::darkGrey);
    EXPECT_EQ(sc().textAt(3, 25, 11), "Speed \xFE\xFE\xFE\xFE\xFE");
    // The five squares fill columns 9 to 13. At the starting speed of 3 the yellow ones end at
    // column 11.
    EXPECT_EQ(sc().foregroundAt(11, 25), colour::yellow);
    EXPECT_EQ(sc().foregroundAt(12, 25), colour::darkGrey);
}

TEST_F(MatchScreenTest, CupTieHeaderAndAwayVenue) {
    s().cupWeek = true;
    s().cupRound = 5;
    s().homeMatch = false;
    tg.keys.type("h").enter();
    view.kickOff(m, 11);
    // The match screen gives the round by its number, where the main screen writes "Qtr-Fnl" for
    // round 5.
    EXPECT_EQ(sc().textAt(21, 3, 16), "FA Cup - Round 5");
    EXPECT_EQ(sc().textAt(55, 3, 4), "Away");
}

TEST_F(MatchScreenTest, CoinTossSwallowsOtherKeysAndSpinsTheCoin) {
    // The x and the arrow come before the call, the a and the other arrow before Enter; neither
    // pair may have an effect. The capital T counts as tails.
    tg.keys.type("x").up().type("T").type("a").right().enter();
    EXPECT_FALSE(view.coinToss(11)) << "eleven flips end on heads";
    EXPECT_EQ(tg.keys.remaining(), 0u);
    EXPECT_EQ(sc().textAt(37, 12, 5), "Heads");
    // The question must be gone once the call is made.
    EXPECT_EQ(sc().textAt(31, 11, 17), std::string(17, ' '));
    EXPECT_EQ(sc().textAt(31, 13, 14), "Their kick off");
    EXPECT_EQ(sc().textAt(32, 14, 11), "Hit <Enter>");
    EXPECT_EQ(sc().foregroundAt(32, 14), colour::yellow);
    // 11 flips of 100 ms each.
    EXPECT_EQ(tg.clock.now(), 1100);

    tg.keys.type("h").enter();
    EXPECT_TRUE(view.coinToss(13));
    EXPECT_EQ(sc().textAt(31, 13, 13), "Your kick off");
}

TEST_F(MatchScreenTest, CoinTossQuestion) {
    // Without a key the toss stops at its question, which leaves the screen just as the user sees
    // it while choosing.
    EXPECT_THROW(view.coinToss(10), KeysExhausted);
    EXPECT_EQ(sc().textAt(32, 11, 16), "Heads or Tails ?");
    // The first letters of the two words are red because they are the keys to press.
    EXPECT_EQ(sc().foregroundAt(32, 11), colour::red);
    EXPECT_EQ(sc().foregroundAt(33, 11), colour::yellow);
    EXPECT_EQ(sc().foregroundAt(41, 11), colour::red);
    EXPECT_EQ(sc().foregroundAt(42, 11), colour::yellow);
}

TEST_F(MatchScreenTest, SpeedKeysEnterAndEsc) {
    struct Case {
        int speed;
        std::vector<int> keys;
        int after;
        bool resultOnly;
    };
    // An arrow key arrives as two codes, the extended mark and then the key itself.
    const int L[] = {key::extended, key::left}, R[] = {key::extended, key::right};
    auto keys = [&](std::initializer_list<const int*> ks) {
        std::vector<int> v;
        // Appends both codes of each arrow, so a list such as {R, R, L} becomes six key codes.
        for (const int* k : ks) v.insert(v.end(), {k[0], k[1]});
        return v;
    };
    // The speed stays within 1 to 5: from 2, two steps down stop at 1 and one step up gives 2.
    // Enter and Esc both set 0 and only Esc sets resultOnly. An arrow after Esc takes that back
    // and counts from the old speed, 3 + 1 = 4.
    std::vector<Case> cases = {
        {1, keys({L}), 1, false},
        {5, keys({R}), 5, false},
        {3, keys({R, R, L}), 4, false},
        {2, keys({L, L, R}), 2, false},
        {3, {key::enter}, 0, false},
        {0, keys({L, R}), 0, false},  // after Enter the arrows do nothing
        {3, {key::esc}, 0, true},
        {3, {key::esc, key::extended, key::right}, 4, false},  // the last key decides
        {3, {'x', 'q'}, 3, false},
    };
    for (const Case& c : cases) {
        for (int k : c.keys) tg.keys.press(k);
        // A fresh state, or resultOnly from an Esc case would carry over into the next one.
        m = MatchState{};
        m.matchSpeed = static_cast<int16_t>(c.speed);
        view.readKeys(m);
        EXPECT_EQ(tg.keys.remaining(), 0u);
        EXPECT_EQ(m.matchSpeed, c.after) << c.speed;
        EXPECT_EQ(m.resultOnly, c.resultOnly) << c.speed;
        // The speed display is looked at only where an arrow came first and the speed was not 0,
        // since those are the cases in which the arrows redraw it.
        if (c.speed > 0 && c.keys.size() > 1 && c.keys[0] == key::extended) {
            for (int i = 1; i <= 5; ++i)
                EXPECT_EQ(sc().foregroundAt(8 + i, 25), i <= c.after ? colour::yellow : colour::darkGrey);
        }
    }
}

TEST_F(MatchScreenTest, CarrierHighlightAndEscClearsIt) {
    view.highlight(false, 4, true);
    EXPECT_EQ(sc().textAt(62, 12, 15), "Them04         ");
    // The background takes the low three bits of a colour, so yellow is masked with 7. The mark
    // covers the 15 columns of the name, 62 to 76, and leaves out the letter in 77.
    EXPECT_EQ(sc().backgroundAt(62, 12), colour::yellow & 7);
    EXPECT_EQ(sc().backgroundAt(76, 12), colour::yellow & 7);
    EXPECT_EQ(sc().foregroundAt(62, 12), colour::lightGrey);
    Commentary c(g, g.random);
    // Puts some text into the window, so that there is something for Esc to clear.
    c.placeCursor(1);
    c.cornerTaker(false, 4);
    tg.keys.esc();
    view.readKeys(m);
    EXPECT_TRUE(m.resultOnly);
    // Esc has to undo the mark itself, because with the commentary off no later event would do it.
    EXPECT_EQ(sc().backgroundAt(62, 12), colour::lightGrey);
    EXPECT_EQ(sc().foregroundAt(62, 12), colour::yellow);
    EXPECT_EQ(sc().textAt(20, 10, 41), std::string(41, ' '));
}

TEST_F(MatchScreenTest, TenthGoalFillsTheColumnsBesideTheDash) {
    s().userGoals = 10;
    s().opponentGoals = 9;
    view.showScore();
    // The dash stays in column 40. The user's second digit fills the blank in column 39, and the
    // opponents' 9 keeps its place in 42, with 41 free for a tenth goal.
    EXPECT_EQ(sc().textAt(36, 5, 12), "d 10- 9 Rove");
}

TEST_F(MatchScreenTest, ScorersAreListedInTheirPositionColours) {
    s().userGoals = 2;
    s().opponentGoals = 1;
    // Scorers count from 1, and an entry holds the shirt and the minute. The number of entries set
    // here matches the goals in the state.
    m.userScorers[1] = Scorer{10, 23};
    m.userScorers[2] = Scorer{7, 88};
    m.opponentScorers[1] = Scorer{9, 5};
    view.listScorers(m);
    EXPECT_EQ(sc().textAt(24, 10, 8), "Us10, 23");
    EXPECT_EQ(sc().foregroundAt(24, 10), colour::red);
    EXPECT_EQ(sc().textAt(24, 11, 8), "Us07, 88");
    // The colour is that of the player's position: blue for midfielder 7, red for attackers 9 and
    // 10.
    EXPECT_EQ(sc().foregroundAt(24, 11), colour::blue);
    EXPECT_EQ(sc().textAt(44, 10, 9), "Them09, 5");
    EXPECT_EQ(sc().foregroundAt(44, 10), colour::red);
}

// From column 25 of the window an opponent's line has 17 cells: a long name is
// cut so that the minute never wraps to the start of the next row.
TEST_F(MatchScreenTest, LongOpponentScorerNameStaysOnItsRow) {
    s().OpponentSquad.name[9] = "Abcdefghijklmno";
    s().OpponentSquad.name[10] = "Pqrstuvwxyzab";
    s().userGoals = 0;
    s().opponentGoals = 3;
    m.opponentScorers[1] = Scorer{9, 45};
    m.opponentScorers[2] = Scorer{9, 7};
    m.opponentScorers[3] = Scorer{10, 90};
    view.listScorers(m);
    // The cut depends on the minute: ", 45" takes 4 cells and leaves 13 letters, ", 7" takes 3 and
    // leaves 14. The third name has just 13 letters and fits whole.
    EXPECT_EQ(sc().textAt(44, 10, 17), "Abcdefghijklm, 45");
    EXPECT_EQ(sc().textAt(44, 11, 17), "Abcdefghijklmn, 7");
    EXPECT_EQ(sc().textAt(44, 12, 17), "Pqrstuvwxyzab, 90");
    // A minute that wrapped would appear at the left edge of the following row.
    for (int row = 11; row <= 13; ++row) EXPECT_EQ(sc().textAt(20, row, 4), "    ") << row;
}

// A whole watched match with Esc early: the commentary stops, the clock and
// the score run on, and the final whistle shows the attendance at home.
TEST(WatchedMatch, EscJumpsToTheResultAndTheFinalWhistle) {
    for (bool home : {true, false}) {
        TestGame tg(21);
        setUpMatch(*tg.state);
        tg.state->homeMatch = home;
        TimedKeyboard keys(tg.clock);
        // Esc becomes due after 1 ms, so it cannot be taken during the call at time 0. The turning
        // coin moves the clock on, and the match then finds it.
        keys.at(0, 'h').at(0, key::enter).at(1, key::esc);
        // Built by hand because the timed keyboard has to take the place of the one in tg.
        Game g{*tg.state, tg.screen, keys, tg.clock, tg.speaker, tg.seeded, tg.files};
        MatchScreen view(g);
        // The match runs to its end and then asks for a key that never comes; the exception is the
        // expected way out and leaves the final screen standing.
        EXPECT_THROW(playMatch(g.state, g.random, 2, &view), KeysExhausted);
        const Screen& sc = tg.screen;
        EXPECT_EQ(sc.textAt(33, 25, 13), "Press any key");
        EXPECT_EQ(sc.foregroundAt(33, 25), colour::yellow);
        // At home the attendance takes the place of the clock; away the clock stays, at minute 90.
        if (home) {
            EXPECT_EQ(sc.textAt(66, 4, 10), "Attendance");
            EXPECT_EQ(sc.textAt(67, 5, 6), "  8421");
            EXPECT_EQ(sc.foregroundAt(69, 5), colour::red);
        } else {
            EXPECT_EQ(sc.textAt(67, 4, 9), "Time : 90");
            EXPECT_EQ(sc.textAt(74, 4, 2), "90");
        }
        char score[32];
        std::snprintf(score, sizeof score, "%d - %d", tg.state->userGoals, tg.state->opponentGoals);
        EXPECT_EQ(sc.textAt(38, 5, 5), score);
        // Only the scorers stand in the commentary window.
        int goals = tg.state->userGoals;
        // Without a goal the checks on the list and on the silent jingle would prove nothing.
        ASSERT_GT(goals, 0);
        for (int row = 1; row <= 11; ++row) {
            std::string left = sc.textAt(20, 9 + row, 4);
            EXPECT_EQ(left, "    ") << row;
            // A name begins in this column exactly in as many rows as the user has goals, so a
            // commentary line left behind or a missing scorer fails.
            EXPECT_EQ(sc.textAt(24, 9 + row, 2) == "Us", row <= goals) << row;
        }
        // No player may still be marked as the carrier.
        for (int shirt = 1; shirt <= 13; ++shirt) EXPECT_EQ(sc.backgroundAt(3, 8 + shirt), colour::lightGrey);
        EXPECT_TRUE(tg.speaker.tones.empty()) << "no jingle after Esc";
    }
}

// Every pause of a whole watched match, speed by speed: the first event still
// waits at speed 3 (the keys are read after it), then between events
// 1560 - 260 x speed, inside events 1596 - 260 x speed, and 1300 around each
// goal's banner; the coin turns every 100 ms and the goal jingle plays its notes.
TEST(WatchedMatch, PausesFollowTheSpeed) {
    // Counts the pauses by length and passes each one on to the virtual clock. Passing them on is
    // needed, since the timed keys become due by that clock.
    struct CountingClock final : Clock {
        explicit CountingClock(VirtualClock& c) : inner(c) {}
        void delay(int ms) override {
            ++count[ms];
            inner.delay(ms);
        }
        int64_t milliseconds() override { return inner.milliseconds(); }
        VirtualClock& inner;
        std::map<int, int> count;
    };
    for (int speed = 1; speed <= 5; ++speed) {
        TestGame tg(3);
        setUpMatch(*tg.state);
        TimedKeyboard keys(tg.clock);
        keys.at(0, 'h').at(0, key::enter);
        // One of these two loops is empty. Speed 5 needs two steps right from 3, speed 1 two steps
        // left, and at speed 3 no key is pressed.
        for (int k = 3; k < speed; ++k) keys.extendedAt(1, key::right);
        for (int k = speed; k < 3; ++k) keys.extendedAt(1, key::left);
        CountingClock clock(tg.clock);
        Game g{*tg.state, tg.screen, keys, clock, tg.speaker, tg.seeded, tg.files};
        MatchScreen view(g);
        EXPECT_THROW(playMatch(g.state, g.random, 2, &view), KeysExhausted);
        const int goals = tg.state->userGoals + tg.state->opponentGoals;
        ASSERT_GT(goals, 0);
        // A copy, because looking up a missing length in a map adds it with a count of 0. The
        // lengths looked up below are also among those allowed at the end, so such entries do no
        // harm there.
        std::map<int, int> seen = clock.count;
        const int between = 1560 - 260 * speed, inside = 1596 - 260 * speed;
        EXPECT_GE(seen[100], 10) << speed;
        EXPECT_EQ(seen[210], 8 * goals) << speed;
        EXPECT_GE(seen[between], 622) << speed;
        EXPECT_GT(seen[inside], 0) << speed;
        // At speed 1 the pause between events is as long as a goal's.
        if (speed != 1) {
            EXPECT_EQ(seen[1300], 2 * goals) << speed;
        }
        // At speed 3 the pause between events is itself 780 ms and occurs far more than once.
        if (speed != 3) {
            EXPECT_EQ(seen[780], 1) << "the first event, before the keys are read";
        }
        for (auto [ms, n] : seen)
            EXPECT_TRUE(ms == 100 || ms == 210 || ms == 780 || ms == 1300 || ms == between || ms == inside)
                << speed << ": " << n << " pauses of " << ms << " ms";
    }
}

TEST(WatchedMatch, SpeedFiveIsFasterThanSpeedThree) {
    int64_t took[2];
    for (int run = 0; run < 2; ++run) {
        // Both runs use the same seed, so the difference in time comes from the two arrow presses
        // of the second run.
        TestGame tg(8);
        setUpMatch(*tg.state);
        tg.state->homeMatch = false;
        TimedKeyboard keys(tg.clock);
        keys.at(0, 'h').at(0, key::enter);
        if (run == 1) keys.extendedAt(1, key::right).extendedAt(1, key::right);
        Game g{*tg.state, tg.screen, keys, tg.clock, tg.speaker, tg.seeded, tg.files};
        MatchScreen view(g);
        EXPECT_THROW(playMatch(g.state, g.random, 2, &view), KeysExhausted);
        took[run] = tg.clock.now();
        // Column 13 is the fifth square of the speed display, yellow only at full speed.
        EXPECT_EQ(tg.screen.foregroundAt(13, 25), run == 1 ? colour::yellow : colour::darkGrey);
    }
    EXPECT_LT(took[1], took[0]);
    // At speed 3 the 622 pauses between events alone take 622 x 780 = 485160 ms.
    EXPECT_GT(took[0], 622 * 780);
}

}  // namespace
}  // namespace pm::test
