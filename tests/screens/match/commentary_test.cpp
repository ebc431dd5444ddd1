/*
 * Checks the running commentary by fixing the random draws and reading the rows of the commentary
 * window. A test queues its draws with expect(range, value) in the order the code will ask for
 * them, sets up the match state, puts the cursor on the state's row, and then runs a single line
 * or a whole event. done() afterwards shows that the code used up the queued draws. The clock is
 * virtual and moves only with pauses, so its reading also tells how often the commentary waited.
 */
#include "screens/match/commentary.h"

#include <gtest/gtest.h>

#include "screens/match/match_screen.h"
#include "support/match_fixture.h"
#include "ui/toolkit.h"

namespace pm::test {
namespace {

// The commentary window is columns 20-60, rows 10-20: row r is screen row 9 + r.
std::string commentaryRow(const Screen& s, int r) {
    // Only trailing blanks are cut. Leading ones stay, because the indent marks a line that
    // continues the one above.
    std::string t = s.textAt(20, 9 + r, 41);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
}

// Members are initialised in the order of their declaration: tg has to exist before the lambda
// uses it, and g before view is built on it.
struct CommentaryTest : ::testing::Test {
    TestGame tg;
    Game g = [this] {
        // The script is switched on before game() is called, so that the game handed to the tests
        // draws from the queued values.
        tg.script();
        setUpMatch(*tg.state);
        return tg.game();
    }();
    MatchScreen view{g};
    MatchState m;
    ScriptedRandom& r() { return tg.scripted; }
    GameState& s() { return *tg.state; }
};

TEST_F(CommentaryTest, LongPassLineBreaksBeforeTheReceiver) {
    s().Squad[3].name = "Abcdefghijklmno";
    s().Squad[7].name = "Pqrstuvwxyzabcd";
    Commentary c(g, g.random);
    r().expect(2, 0).expect(4, 2);  // D to M: forward, "plays a through ball to"
    // The cursor is put on row 2 and startEvent moves on by one, so the first line appears in row
    // 3.
    c.placeCursor(2);
    c.startEvent(true);
    int16_t row = 3;
    // The first name and the phrase take 15 + 1 + 23 = 39 cells. A blank and another 15 letters
    // make 55, more than the 41 of the window, so the receiver goes to the next row and passLine
    // raises row to 4.
    c.passLine(row, true, 3, 7);
    EXPECT_EQ(commentaryRow(tg.screen, 3), "Abcdefghijklmno plays a through ball to");
    EXPECT_EQ(commentaryRow(tg.screen, 4), " Pqrstuvwxyzabcd");
    EXPECT_EQ(row, 4);

    r().expect(2, 0).expect(4, 2);
    // The cursor moves to row 5 while row still says 4: passLine adds to the caller's count only
    // when it breaks a line. This line takes 33 cells and fits.
    c.startEvent(true);
    c.passLine(row, true, 4, 8);
    EXPECT_EQ(commentaryRow(tg.screen, 5), "Us04 plays a through ball to Us08");
    EXPECT_EQ(row, 4) << "a short line stays on its row";
    EXPECT_TRUE(r().done());
}

TEST_F(CommentaryTest, PassPhraseFollowsTheLettersHalfTheTime) {
    struct Case {
        char from, to;
        // The first draw, out of 2, picks the kind of phrase: 0 goes by the letters of the two
        // players, 1 takes one of seven general phrases. Under 0, some pairs such as A to D have a
        // single phrase and need no second draw.
        std::vector<std::pair<int, int>> draws;
        std::string_view phrase;
    };
    const std::vector<Case> cases = {
        {'A', 'D', {{2, 0}}, "passes to"},
        {'M', 'G', {{2, 0}}, "passes to"},
        {'M', 'M', {{2, 0}, {3, 1}}, "plays to square to"},
        {'M', 'M', {{2, 1}, {7, 4}}, "passes to ball to"},
        {'G', 'A', {{2, 0}, {3, 1}}, "kicks up field, collect by"},
        {'G', 'D', {{2, 0}, {2, 0}}, "rolls the ball out to"},
        {'A', 'M', {{2, 0}, {3, 2}}, "lays the ball back to"},
        {'M', 'A', {{2, 0}, {4, 3}}, "pushes it on, collected by"},
        {'D', 'M', {{2, 1}, {7, 6}}, "lays the ball of to"},
    };
    for (const Case& c : cases) {
        // Queued just before the call, so a case that draws too often or too seldom upsets the
        // script.
        for (auto [n, v] : c.draws) r().expect(n, v);
        EXPECT_EQ(passPhrase(g.random, c.from, c.to), c.phrase) << c.from << c.to;
    }
    EXPECT_TRUE(r().done());
    EXPECT_EQ(badPassPhrase('G'), "bad clearance");
    EXPECT_EQ(badPassPhrase('D'), "plays a bad pass");
    EXPECT_EQ(badPassPhrase('A'), "plays a bad pass");
}

TEST_F(CommentaryTest, TopCornerGoalComesUpTwiceInNine) {
    int topCorner = 0;
    // Goes through each of the nine possible draws once, so the count is exact and not a matter of
    // chance. Draw 5 is one of the two hits, as the goal test below uses it.
    for (int k = 0; k < 9; ++k) {
        r().expect(9, k);
        if (goalPhrase(g.random) == " the ball screams into the top corner") ++topCorner;
    }
    EXPECT_EQ(topCorner, 2);
}

TEST_F(CommentaryTest, KeepersFailedPassReadsBadClearance) {
    // These two draws decide the pass. The wording costs none, since badPassPhrase depends only on
    // the passer's letter, here the keeper's G.
    r().expect(62, 61).expect(5, 1);  // fails
    m.userHasBall = true;
    m.carrier = 1;
    view.placeCursor(m);
    view.startEvent(true);
    attemptPass(g.state, g.random, 1, 4, m, &view);
    EXPECT_EQ(commentaryRow(tg.screen, 2), "Us01 bad clearance");
    EXPECT_FALSE(m.userHasBall);
    EXPECT_TRUE(r().done());
}

TEST_F(CommentaryTest, LostBallIsToldInTheColourOfTheClubThatLostIt) {
    // An event asks for its draws in a fixed order, so adding or moving a draw in the match code
    // means changing these scripts as well.
    r().expect(15, 1).expect(5, 0).expect(2, 0).expect(15, 1);
    r().expect(12, 0).expect(21, 1).expect(22, 1);
    r().expect(12, 0).expect(2, 0).expect(4, 1);  // challenged by their shirt 3
    r().expect(3, 2);                             // "is tackled by"
    r().expect(30, 0).expect(30, 0).expect(5, 0);
    r().expect(2, 1);  // " dispossessed"
    m.carrier = 7;
    m.userHasBall = true;
    m.matchSpeed = 2;
    m.commentaryRow = 1;
    view.placeCursor(m);
    playEvent(g.state, g.random, m, &view);
    EXPECT_TRUE(r().done());
    EXPECT_EQ(commentaryRow(tg.screen, 2), "Us07 is tackled by Them03");
    EXPECT_EQ(commentaryRow(tg.screen, 3), " dispossessed");
    // Row 3 of the window is screen row 12, and column 21 is the first letter after the indent.
    // The user's club lost the ball, so its colour is expected even though the other side now has
    // it.
    EXPECT_EQ(tg.screen.foregroundAt(21, 12), 4) << "United's colour";
    EXPECT_EQ(tg.screen.backgroundAt(21, 12), colour::lightGrey);
    EXPECT_EQ(m.commentaryRow, 3);
    // 1596 - 260 x 2 = 1076 ms.
    EXPECT_EQ(tg.clock.now(), 1076) << "one pause inside the event at speed 2";
}

TEST_F(CommentaryTest, NextEventAfterACornerStartsBelowTheHeaderLine) {
    r().expect(15, 1).expect(5, 1).expect(2, 0).expect(15, 1);
    r().expect(9, 0).expect(14, 0).expect(22, 1);
    r().expect(12, 4).expect(7, 1);
    r().expect(7, 1);                              // "shoots at goal"
    r().expect(80, 10).expect(30, 0).expect(28, 5);  // saved: 55 beats 50
    r().expect(5, 0);                              // a corner
    r().expect(4, 2).expect(3, 1);                 // tipped wide, swung in
    r().expect(2, 1).expect(6, 2);                 // kept by the attackers: shirt 8
    m.carrier = 10;
    m.userHasBall = true;
    m.commentaryRow = 3;
    view.placeCursor(m);
    playEvent(g.state, g.random, m, &view);
    EXPECT_TRUE(r().done());
    EXPECT_EQ(commentaryRow(tg.screen, 4), "Us10 shoots at goal");
    EXPECT_EQ(commentaryRow(tg.screen, 5), " tipped wide by the keeper");
    EXPECT_EQ(commentaryRow(tg.screen, 6), "Corner, taken by Us10");
    EXPECT_EQ(commentaryRow(tg.screen, 7), " swung into the box");
    EXPECT_EQ(commentaryRow(tg.screen, 8), "Us08 wins the ball in the air");
    // The row kept in the match state and the cursor in the window have to agree, as placeCursor
    // sets the next event's start from the state.
    EXPECT_EQ(m.commentaryRow, 8);
    EXPECT_EQ(tg.screen.whereY(), 8);
    // The state is left at its starting speed of 3, where a pause inside an event takes 1596 - 780
    // = 816 ms.
    EXPECT_EQ(tg.clock.now(), 4 * 816) << "the save and the three corner lines pause at speed 3";

    r().expect(15, 1).expect(5, 0).expect(2, 0).expect(15, 1);  // shirt 8 runs
    r().expect(12, 0).expect(21, 1).expect(22, 1);
    r().expect(12, 11).expect(9, 1);
    r().expect(3, 1);
    // The same state is used again: the corner has made shirt 8 the carrier, and the new event
    // must write to row 9 without touching row 8.
    view.placeCursor(m);
    playEvent(g.state, g.random, m, &view);
    EXPECT_EQ(commentaryRow(tg.screen, 8), "Us08 wins the ball in the air");
    EXPECT_EQ(commentaryRow(tg.screen, 9), "Us08 runs with the ball");
    EXPECT_TRUE(r().done());
}

TEST_F(CommentaryTest, GoalShowsTheBannerWithTheJingle) {
    r().expect(15, 1).expect(5, 1).expect(2, 0).expect(15, 1);
    r().expect(9, 0).expect(14, 0).expect(22, 1);
    r().expect(12, 4).expect(7, 1);
    r().expect(7, 4);                                             // "shoots"
    r().expect(80, 10).expect(30, 5).expect(28, 3).expect(3, 1);  // goal
    r().expect(9, 5);
    m.carrier = 10;
    m.userHasBall = true;
    m.matchSpeed = 0;  // goals only: the goal still pauses
    m.commentaryRow = 1;
    view.placeCursor(m);
    playEvent(g.state, g.random, m, &view);
    EXPECT_TRUE(r().done());
    EXPECT_TRUE(m.goalScored);
    EXPECT_EQ(commentaryRow(tg.screen, 2), "Us10 shoots");
    EXPECT_EQ(commentaryRow(tg.screen, 3), " the ball screams into the top corner");
    // The banner leaves a blank row below the goal line and fills rows 5 to 7.
    EXPECT_EQ(commentaryRow(tg.screen, 4), "");
    EXPECT_EQ(commentaryRow(tg.screen, 5), "           ****************");
    EXPECT_EQ(commentaryRow(tg.screen, 6), "           * !!! GOAL !!! *");
    EXPECT_EQ(commentaryRow(tg.screen, 7), "           ****************");
    // After the banner the next event starts from the top of the window again.
    EXPECT_EQ(m.commentaryRow, 1);
    EXPECT_EQ(tg.speaker.tones, (std::vector<int>{110, 110, 130, 120, 120, 140, 170, 180}));
    // 1300 ms before the jingle, eight notes of 210 ms and 1300 ms after it make 4280 ms. At speed
    // 0 nothing else waits.
    EXPECT_EQ(tg.clock.now(), 1300 + 8 * 210 + 1300);
}

TEST_F(CommentaryTest, KickOffAndPossessionLinesInTheClubsColour) {
    m.userHasBall = false;
    m.carrier = 9;
    view.kickOffLine(m);
    EXPECT_EQ(commentaryRow(tg.screen, 1), "Rovers have the kick off");
    EXPECT_EQ(tg.screen.foregroundAt(20, 10), 1);
    m.userHasBall = true;
    view.possessionLine(m);
    // Written over the kick-off line in row 1; the new line is the longer one, 30 letters against
    // 24, and covers it.
    EXPECT_EQ(commentaryRow(tg.screen, 1), "United have the ball with Us09");
    // Column 45 is the blank before the player's name, so the club's colour runs on beyond its own
    // name.
    EXPECT_EQ(tg.screen.foregroundAt(45, 10), 4);
}

TEST_F(CommentaryTest, LinesScrollOnTheLastRow) {
    Commentary c(g, g.random);
    // The first startEvent moves to row 11, the last one. The two after it have no row left and
    // push the text up by one each, so the first line ends in row 9.
    c.placeCursor(10);
    for (int k = 0; k < 3; ++k) {
        r().expect(3, k);
        c.startEvent(true);
        c.runLine(true, 4 + k);
    }
    EXPECT_EQ(commentaryRow(tg.screen, 9), "Us04 takes the ball forward");
    EXPECT_EQ(commentaryRow(tg.screen, 10), "Us05 runs with the ball");
    EXPECT_EQ(commentaryRow(tg.screen, 11), "Us06 holds the ball");
}

}  // namespace
}  // namespace pm::test
