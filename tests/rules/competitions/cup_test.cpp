/*
 * Follows the cup from the first draw to the final: first the rules alone, then whole weeks, then
 * the results screen. In a round of n ties the club in place p is at home to the one in place p +
 * n, and the winners are drawn into places 1 to n. drawCup fills places 1 to 32; the other 32 stay
 * empty until round 1 has been played and the remaining clubs join. After a match the replay rule
 * runs before the knock-out rule, the round and the calendar, because a drawn tie holds back both
 * the round and the calendar step.
 */
#include "rules/competitions/cup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/week.h"
#include "rules/competitions/calendar.h"
#include "support/league_setup.h"
#include "rules/competitions/fixtures.h"
#include "screens/competitions/cup_screen.h"

namespace pm {
namespace {

using test::RulesLeague;
using test::TestGame;

// A place without a club has -1 in both fields, which is also what placeClubs writes with a
// default ClubRef.
bool empty(const ClubRef& c) { return c.division == -1 && c.slot == -1; }

// The first round takes the 20 clubs of division 3 and 12 of division 2, which makes 32. With no
// match played yet the table order is the slot order, so slots 1 to 8 of division 2 are the seeds
// and slots 9 to 20 go into the draw. The cases sit on both sides of that border: slot 9 enters,
// slot 8 does not.
TEST(DrawCup, NewGameDrawsDivisionThreeAndTheLowerTwelveOfDivisionTwo) {
    struct Case {
        int division, slot;
        bool entersFirstRound;
    } cases[] = {{3, 1, true}, {3, 20, true}, {2, 9, true}, {2, 20, true}, {2, 8, false}, {1, 4, false}, {0, 20, false}};
    for (const Case& c : cases) {
        TestGame tg(c.slot * 10 + c.division);
        test::fillLeague(*tg.state);
        GameState& s = *tg.state;
        s.userDivision = static_cast<int16_t>(c.division);
        s.userSlot = static_cast<int16_t>(c.slot);
        drawCup(s, tg.seeded);
        EXPECT_EQ(s.userEntersFirstRound, c.entersFirstRound) << c.division << "/" << c.slot;
        // All counters zero: the alphabetically first eight are the seeds.
        for (int k = 1; k <= 8; ++k) EXPECT_EQ(s.cupSeeds[k], k);
        // The set drops duplicates, so a size of 32 proves that no club was drawn into two places.
        std::set<std::pair<int, int>> drawn;
        for (int p = 1; p <= 32; ++p) {
            const ClubRef& c2 = s.cupEntrants[p];
            EXPECT_TRUE((c2.division == 3) || (c2.division == 2 && c2.slot >= 9)) << p;
            drawn.insert({c2.division, c2.slot});
        }
        EXPECT_EQ(drawn.size(), 32u);
        for (int p = 33; p <= 64; ++p) EXPECT_TRUE(empty(s.cupEntrants[p])) << p;
    }
}

TEST(DrawCup, DrawsAgainUntilAPlaceIsEmpty) {
    TestGame tg;
    test::fillLeague(*tg.state);
    GameState& s = *tg.state;
    test::ScriptedRandom& r = tg.script();
    r.expect(32, 5).expect(32, 5).expect(32, 0);  // (3,1) to place 6; (3,2) misses it, then place 1
    // The other 30 clubs, (3,3) to (3,20) and then (2,9) to (2,20), take the values left over in
    // rising order. A value v means place v + 1, so (3,3) lands in place 2 and (2,20) in place 32.
    // Value 5 is left out because place 6 is taken; drawing it would cost another draw and put the
    // script out of step.
    for (int v = 1; v <= 31; ++v)
        if (v != 5) r.expect(32, v);
    drawCup(s, r);
    EXPECT_TRUE(r.done());
    EXPECT_EQ(s.cupEntrants[6], (ClubRef{3, 1}));
    EXPECT_EQ(s.cupEntrants[1], (ClubRef{3, 2}));
    EXPECT_EQ(s.cupEntrants[2], (ClubRef{3, 3}));
    EXPECT_EQ(s.cupEntrants[32], (ClubRef{2, 20}));
}

TEST(DrawCup, SeasonEndSeedsTheTopOfTheFinalTable) {
    TestGame tg;
    test::fillLeague(*tg.state);
    GameState& s = *tg.state;
    // Slot 20 gets the most wins and slot 13 the fewest of the eight, so seed k is slot 21 - k.
    // Slots 1 to 12 have no wins and make up division 2's share of the draw.
    for (int slot = 13; slot <= 20; ++slot) s.teams[2][slot].won = static_cast<int16_t>(slot);
    drawCup(s, tg.seeded);
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(s.cupSeeds[k], 21 - k);
    for (int p = 1; p <= 32; ++p)
        if (s.cupEntrants[p].division == 2) { EXPECT_LE(s.cupEntrants[p].slot, 12); }
}

// A cup week shares its number with the league week before it: after L3 the week stays at 3 for C1
// and moves to 4 only once the cup week is over. The walk is 38 league weeks and 7 cup weeks, 45
// steps.
TEST(CupCalendar, SevenCupWeeksNeverTwoInARow) {
    TestGame tg;
    GameState& s = *tg.state;
    s.week = 1;
    std::string walk;
    // The limit of 60 steps keeps the test from running for ever if a cup week were never to end.
    for (int steps = 0; steps < 60 && s.week <= 38; ++steps) {
        walk += s.cupWeek ? "C" + std::to_string(s.cupRound) : "L" + std::to_string(s.week);
        walk += ' ';
        // Called after league and cup weeks alike with the same week number, so it must also look
        // at the week just finished: week 3 turns the cup week on the first time and off the
        // second.
        setCupWeek(s, s.week);
        if (!s.cupWeek) ++s.week;
    }
    EXPECT_EQ(walk,
              "L1 L2 L3 C1 L4 L5 L6 L7 L8 C2 L9 L10 L11 L12 L13 L14 C3 L15 L16 L17 L18 L19 C4 "
              "L20 L21 L22 L23 L24 L25 C5 L26 L27 L28 L29 L30 C6 L31 L32 L33 L34 L35 L36 L37 C7 L38 ");
}

void placeClubs(GameState& s, int n) {
    // Places 1..2n hold clubs of divisions 0-3 in order; the rest are empty.
    s.cupEntrants.fill(ClubRef{});
    // Twenty places to a division: place 5 is (0,5), place 21 is (1,1) and place 33 is (1,13). The
    // cases below rely on these numbers.
    for (int p = 1; p <= 2 * n; ++p)
        s.cupEntrants[p] = ClubRef{static_cast<int16_t>((p - 1) / 20), static_cast<int16_t>((p - 1) % 20 + 1)};
}

// Round 3 has 16 ties, so place 5 is at home to place 5 + 16 = 21, and place 21 is away to place
// 5. A user beyond place 32, or already out of the cup, gets opponent slot -1, the mark of a rest
// week.
TEST(CupOpponent, HomeInTheFirstHalfAwayInTheSecondRestOtherwise) {
    struct Case {
        const char* what;
        int round, userDivision, userSlot;
        bool inCup;
        int opponentDivision, opponentSlot;
        bool home;
    } cases[] = {
        {"place 5 of 16 ties: at home to place 21", 3, 0, 5, true, 1, 1, true},
        {"place 21: away to place 5", 3, 1, 1, true, 0, 5, false},
        {"place 33 is outside round 3", 3, 1, 13, true, -1, -1, false},
        {"out of the cup", 3, 0, 5, false, -1, -1, false},
        {"final: place 2 away to place 1", 7, 0, 2, true, 0, 1, false},
    };
    for (const Case& c : cases) {
        TestGame tg;
        GameState& s = *tg.state;
        placeClubs(s, cupTies(c.round));
        s.cupRound = static_cast<int16_t>(c.round);
        s.userDivision = static_cast<int16_t>(c.userDivision);
        s.userSlot = static_cast<int16_t>(c.userSlot);
        s.userInCup = c.inCup;
        // The opponent's division and the ground start with values the playing cases do not
        // expect, so those cases pass only if the call sets both.
        s.opponentDivision = 3;
        s.homeMatch = !c.home;
        setCupOpponent(s);
        EXPECT_EQ(s.opponentSlot, c.opponentSlot) << c.what;
        // In a rest week only the slot of -1 is checked; the division and the ground are left
        // open.
        if (c.opponentSlot != -1) {
            EXPECT_EQ(s.opponentDivision, c.opponentDivision) << c.what;
            EXPECT_EQ(s.homeMatch, c.home) << c.what;
        }
    }
}

TEST(CupOpponent, AnEmptyPlaceOppositeTheUserIsARestWeekAndAWalkOver) {
    // Only a damaged saved game has a hole in a round: the user faces nobody,
    // keeps a real opponent division, and goes through whatever his last
    // league score was.
    TestGame tg(3);
    test::fillLeague(*tg.state);
    GameState& s = *tg.state;
    placeClubs(s, 8);
    s.cupRound = 4;
    s.cupWeek = true;
    s.userDivision = 0;
    s.userSlot = 3;                  // place 3, at home to place 11
    s.cupEntrants[11] = ClubRef{};
    s.opponentDivision = 0;
    s.userInCup = true;
    setCupOpponent(s);
    EXPECT_EQ(s.opponentSlot, -1);
    EXPECT_EQ(s.opponentDivision, 0);
    s.userGoals = 0;  // the league match before was lost
    s.opponentGoals = 2;
    CupScores scores{};
    Array1<ClubRef, cupPlaces> next{};
    decideCupTies(s, tg.seeded, scores, next);
    // The walk-over counts as 1-0 to the user at home, although the goals still in the state say
    // 0-2.
    EXPECT_EQ(scores[3], (Score{1, 0}));
    bool through = false;
    // The winners are drawn into places 1 to 8, so the user has to be looked for in each of them.
    for (int p = 1; p <= 8; ++p) through = through || next[p] == ClubRef{0, 3};
    EXPECT_TRUE(through);
}

// A replay needs a cup week, a real opponent and level goals; it swaps the ground and keeps the
// user in the cup. A knock-out needs the same with fewer goals for the user. An opponent slot of
// -1 turns both rules off, so the goals left from the last league match do no harm in a rest week.
TEST(CupRules, ReplayAndKnockOut) {
    struct Case {
        const char* what;
        bool cupWeek;
        int opponentSlot, userGoals, opponentGoals;
        bool replay, homeAfter, inCupAfter;
    } cases[] = {
        {"drawn tie at home: replay away", true, 4, 2, 2, true, false, true},
        {"won tie", true, 4, 3, 1, false, true, true},
        {"lost tie: out", true, 4, 0, 1, false, true, false},
        {"rest week after a lost league match", true, -1, 0, 3, false, true, true},
        {"league draw is no replay", false, 4, 1, 1, false, true, true},
        {"league defeat is no knock-out", false, 4, 0, 2, false, true, true},
    };
    for (const Case& c : cases) {
        TestGame tg;
        GameState& s = *tg.state;
        s.cupWeek = c.cupWeek;
        s.opponentSlot = static_cast<int16_t>(c.opponentSlot);
        s.userGoals = static_cast<int16_t>(c.userGoals);
        s.opponentGoals = static_cast<int16_t>(c.opponentGoals);
        s.homeMatch = true;
        s.cupReplay = true;  // left from an earlier replay
        s.userInCup = true;
        // Run in the order of the week processing. The replay rule also has to clear the flag left
        // set above, or the five cases without a replay would keep it.
        applyCupReplayRule(s);
        applyCupKnockOutRule(s);
        EXPECT_EQ(s.cupReplay, c.replay) << c.what;
        EXPECT_EQ(s.homeMatch, c.homeAfter) << c.what;
        EXPECT_EQ(s.userInCup, c.inCupAfter) << c.what;
    }
}

// What week processing does after the user's match, in its order: replay,
// knock-out, the cup round and its results, the calendar.
void afterUsersMatch(Game& g) {
    GameState& s = g.state;
    applyCupReplayRule(s);
    if (s.cupWeek) {
        applyCupKnockOutRule(s);
        // While a replay is due the round must wait, since the user's own tie has no winner yet.
        // Otherwise playCupRound runs first and hands its results to the screen, which needs a key
        // to close.
        if (!s.cupReplay) showCupResults(g, playCupRound(s, g.random));
    }
    // Skipping this during a replay keeps the week, the cup week and the opponent as they are for
    // the next match.
    if (!s.cupReplay) advanceCalendar(s);
}

// Places count from 1, so 0 can mean that the user's club is not in the draw: knocked out, or not
// due to enter until round 2.
int placeOfUser(const GameState& s) {
    for (int p = 1; p <= cupPlaces; ++p)
        if (s.cupEntrants[p] == ClubRef{s.userDivision, s.userSlot}) return p;
    return 0;
}

TEST(CupWeeks, DrawnTieIsReplayedAtTheOtherGroundWhileTheLeagueWaits) {
    TestGame tg(5);
    test::setUpLeague(tg);
    GameState& s = *tg.state;
    s.userDivision = 3;
    s.userSlot = 6;
    drawCup(s, tg.seeded);
    // The first cup week follows league week 3, so one more match leads straight into round 1.
    s.week = 3;
    s.userGoals = 1;
    s.opponentGoals = 0;
    Game g = tg.game();
    afterUsersMatch(g);  // league week 3 played
    ASSERT_TRUE(s.cupWeek);
    EXPECT_EQ(s.cupRound, 1);
    const int place = placeOfUser(s);
    ASSERT_GE(place, 1);
    ASSERT_LE(place, 32);
    // Round 1 has 16 ties, so the opposite place is 16 further on or 16 back: place 3 meets 19,
    // and place 20 meets 4.
    const ClubRef opponent = s.cupEntrants[place <= 16 ? place + 16 : place - 16];
    EXPECT_EQ((ClubRef{s.opponentDivision, s.opponentSlot}), opponent);
    const bool firstHome = s.homeMatch;
    EXPECT_EQ(firstHome, place <= 16);

    s.userGoals = 2;
    s.opponentGoals = 2;
    afterUsersMatch(g);  // drawn: no round, no calendar step
    EXPECT_TRUE(s.cupReplay);
    EXPECT_TRUE(s.cupWeek);
    EXPECT_EQ(s.week, 3);
    EXPECT_EQ(s.homeMatch, !firstHome);
    EXPECT_EQ((ClubRef{s.opponentDivision, s.opponentSlot}), opponent);
    EXPECT_EQ(placeOfUser(s), place);
    EXPECT_EQ(tg.keys.reads(), 0);  // no results screen

    s.userGoals = 0;
    s.opponentGoals = 0;
    afterUsersMatch(g);  // drawn again: another replay, back at the first ground
    EXPECT_TRUE(s.cupReplay);
    EXPECT_EQ(s.homeMatch, firstHome);

    s.userGoals = 3;
    s.opponentGoals = 1;
    // The results screen opens only after the decided match, so this is the first key the test has
    // to supply.
    tg.keys.esc();
    afterUsersMatch(g);  // decided: the round is played and the league resumes
    EXPECT_FALSE(s.cupReplay);
    EXPECT_FALSE(s.cupWeek);
    EXPECT_TRUE(s.userInCup);
    EXPECT_EQ(s.week, 4);
    EXPECT_EQ(s.opponentDivision, 3);
    // The winners of round 1 take places 1 to 16, while the clubs joining for round 2 stand behind
    // them.
    const int next = placeOfUser(s);
    EXPECT_GE(next, 1);
    EXPECT_LE(next, 16);
}

TEST(CupWeeks, LostTieMeansRestWeeksForTheRestOfTheSeason) {
    TestGame tg(9);
    test::setUpLeague(tg);
    GameState& s = *tg.state;
    s.userDivision = 3;
    s.userSlot = 11;
    drawCup(s, tg.seeded);
    s.week = 3;
    Game g = tg.game();
    afterUsersMatch(g);
    ASSERT_TRUE(s.cupWeek);
    ASSERT_NE(s.opponentSlot, -1);
    s.userGoals = 1;
    s.opponentGoals = 2;
    tg.keys.esc();
    afterUsersMatch(g);
    EXPECT_FALSE(s.userInCup);
    EXPECT_EQ(s.week, 4);
    // The header has no step: afterUsersMatch moves the week on, and a cup week uses up a pass
    // without changing it. The goals stay at the 1-2 of the lost tie throughout, which neither the
    // rest weeks nor the league weeks may take for a cup result.
    for (s.week = 4; s.week <= 38;) {
        // Read before the call, which moves the calendar on and ends the cup week.
        const bool wasCup = s.cupWeek;
        if (wasCup) {
            EXPECT_EQ(s.opponentSlot, -1) << "round " << s.cupRound;
            tg.keys.esc();
        }
        afterUsersMatch(g);
        if (wasCup) { EXPECT_FALSE(s.cupWeek); }
    }
    // The cup goes on without the user through to the final in round 7.
    EXPECT_EQ(s.cupRound, 7);
}

TEST(CupWeeks, PremierLeagueClubRestsInRoundOneAndPlaysRoundTwo) {
    TestGame tg(4);
    test::setUpLeague(tg);
    GameState& s = *tg.state;
    s.userDivision = 0;
    s.userSlot = 14;
    drawCup(s, tg.seeded);
    EXPECT_FALSE(s.userEntersFirstRound);
    s.week = 3;
    Game g = tg.game();
    afterUsersMatch(g);
    ASSERT_TRUE(s.cupWeek);
    EXPECT_EQ(s.opponentSlot, -1);
    s.userGoals = 0;  // the last league match was lost
    s.opponentGoals = 3;
    tg.keys.esc();
    afterUsersMatch(g);  // the rest week: round 1 is played without the user
    EXPECT_TRUE(s.userInCup);
    EXPECT_EQ(s.week, 4);
    // The club came in with those joining for round 2, behind the 16 winners of round 1.
    const int place = placeOfUser(s);
    EXPECT_GE(place, 17);
    // Plays league weeks 4 to 8, after which the second cup week comes up. No key is queued
    // because league weeks show no cup results, and the 0-3 repeated in each of them must not cost
    // the user his place.
    for (s.week = 4; !s.cupWeek;) afterUsersMatch(g);
    EXPECT_EQ(s.week, 8);
    EXPECT_EQ(s.cupRound, 2);
    EXPECT_NE(s.opponentSlot, -1);
    // Round 2 has 32 ties, so places 1 to 32 are at home.
    EXPECT_EQ(s.homeMatch, place <= 32);
}

// A whole round worked out by the rules alone: no screen, no keys.
TEST(CupRound, WinnersMoveOnAndRoundTwoClubsFillEveryPlace) {
    RulesLeague league(21);
    GameState& s = *league.state;
    s.userDivision = 3;
    s.userSlot = 2;
    drawCup(s, league.random);
    s.cupWeek = true;
    s.cupRound = 1;
    setCupOpponent(s);
    s.userGoals = 0;
    s.opponentGoals = 4;
    // A copy of the user's division, so that any change to its league record by the cup round
    // would show.
    const Division before = s.teams[3];

    CupScores scores{};
    Array1<ClubRef, cupPlaces> next{};
    const auto round1 = s.cupEntrants;
    decideCupTies(s, league.random, scores, next);
    EXPECT_EQ(s.teams[3], before);  // cup ties record no league result
    std::set<std::pair<int, int>> winners;
    for (int i = 1; i <= 16; ++i) {
        // Ties between other clubs need a winner too, so no level score may come out of the round.
        EXPECT_NE(scores[i].home, scores[i].away) << i;
        const ClubRef w = scores[i].home > scores[i].away ? round1[i] : round1[i + 16];
        winners.insert({w.division, w.slot});
        // The user's tie takes the goals from the state, turned to fit the ground: 0-4 when he is
        // at home, 4-0 when he is away.
        if (round1[i] == ClubRef{3, 2}) { EXPECT_EQ(scores[i], (Score{0, 4})); }
        if (round1[i + 16] == ClubRef{3, 2}) { EXPECT_EQ(scores[i], (Score{4, 0})); }
    }
    std::set<std::pair<int, int>> placed;
    for (int p = 1; p <= 16; ++p) placed.insert({next[p].division, next[p].slot});
    // Compared as sets because the winners are drawn into new places; only who goes through is
    // fixed.
    EXPECT_EQ(placed, winners);
    for (int p = 17; p <= 64; ++p) EXPECT_TRUE(empty(next[p]));

    // The whole round: the ties as they were drawn come back with their
    // scores, the winners stand in places 1-16 and the round-2 clubs fill
    // the rest.
    s.cupEntrants = round1;
    // The second run goes on with the same generator, so the other ties may end differently; its
    // winners are therefore worked out from its own scores and not from those above.
    const CupRoundResults played = playCupRound(s, league.random);
    EXPECT_EQ(played.round, 1);
    ASSERT_EQ(played.ties, 16);
    std::set<std::pair<int, int>> playedWinners;
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(played.home[i], round1[i]) << i;
        EXPECT_EQ(played.away[i], round1[i + 16]) << i;
        const Score sc = played.scores[i];
        ASSERT_NE(sc.home, sc.away) << i;
        const ClubRef w = sc.home > sc.away ? played.home[i] : played.away[i];
        playedWinners.insert({w.division, w.slot});
    }
    // The result arrays have room for the 32 ties of round 2, so in round 1 the upper half must
    // stay empty.
    for (int i = 17; i <= 32; ++i) EXPECT_TRUE(empty(played.home[i]) && empty(played.away[i])) << i;
    std::set<std::pair<int, int>> all, firstSixteen;
    for (int p = 1; p <= 64; ++p) {
        ASSERT_FALSE(empty(s.cupEntrants[p])) << p;
        all.insert({s.cupEntrants[p].division, s.cupEntrants[p].slot});
        if (p <= 16) firstSixteen.insert({s.cupEntrants[p].division, s.cupEntrants[p].slot});
    }
    EXPECT_EQ(firstSixteen, playedWinners);
    // 16 winners, 8 seeds and the 40 clubs of divisions 0 and 1 make exactly 64, so no club may
    // stand in two places.
    EXPECT_EQ(all.size(), 64u);
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(all.count({2, s.cupSeeds[k]}));
    for (int slot = 1; slot <= 20; ++slot) EXPECT_TRUE(all.count({0, slot}) && all.count({1, slot}));
    EXPECT_EQ(placeOfUser(s), 0);  // lost 0-4
}

// Eight ties leave eight winners in places 1 to 8. The other places must be empty, as clubs join
// only on the way into round 2.
TEST(CupRound, LaterRoundsBringInNobody) {
    RulesLeague league(8);
    GameState& s = *league.state;
    s.userDivision = 0;
    s.userSlot = 20;  // not in the round
    placeClubs(s, 8);
    s.cupWeek = true;
    s.cupRound = 4;
    const CupRoundResults played = playCupRound(s, league.random);
    EXPECT_EQ(played.round, 4);
    ASSERT_EQ(played.ties, 8);
    for (int p = 1; p <= 8; ++p) EXPECT_FALSE(empty(s.cupEntrants[p])) << p;
    for (int p = 9; p <= 64; ++p) EXPECT_TRUE(empty(s.cupEntrants[p])) << p;
}

// The tie lines stand in the results box from column 22, row 10.
std::string tieRow(const Screen& sc, int k) { return sc.textAt(22, 9 + k, 39); }

// The round as the rule hands it over, from the places of the draw.
CupRoundResults roundOf(const GameState& s, const CupScores& scores) {
    // Takes the ties from the places as they stand now, so it has to be called before the winners
    // are moved on, or after the old draw has been put back.
    CupRoundResults played = cupRoundTies(s);
    played.scores = scores;
    return played;
}

// Builds the line as the screen should show it: a space, the home name set right in 15 columns,
// the score, and the away name set left in 15. A score such as 2 - 1 makes 38 characters and one
// blank fills up to 39; 10 - 9 fills the line exactly. Names over 15 characters or a longer score
// would not fit, as the padding lengths are unsigned and cannot go below zero.
std::string expectedLine(const GameState& s, int tie, int n, Score sc) {
    const ClubRef h = s.cupEntrants[tie], a = s.cupEntrants[tie + n];
    const std::string hn(s.teams[h.division][h.slot].name.view()), an(s.teams[a.division][a.slot].name.view());
    std::string line = " " + std::string(15 - hn.size(), ' ') + hn + " " + std::to_string(sc.home) + " - " +
                       std::to_string(sc.away) + " " + an + std::string(15 - an.size(), ' ');
    return line + std::string(39 - line.size(), ' ');
}

TEST(CupResultsScreen, ThirtyTwoTiesPageByEightAndWrapRound) {
    TestGame tg;
    test::fillLeague(*tg.state);
    GameState& s = *tg.state;
    placeClubs(s, 32);
    s.cupRound = 2;
    CupScores scores{};
    // The scores repeat after five ties, 2-1 for tie 1, 1-0 for tie 5, so neighbouring lines
    // differ and a shifted page would show.
    for (int i = 1; i <= 32; ++i) scores[i] = Score{static_cast<int16_t>(i % 5 + 1), static_cast<int16_t>(i % 5)};
    scores[26] = Score{10, 9};  // a two-digit line on a later page
    tg.keys.up();
    Game g = tg.game();
    EXPECT_THROW(showCupResults(g, roundOf(s, scores)), test::KeysExhausted);
    const Screen& sc = tg.screen;
    EXPECT_EQ(sc.textAt(32, 5, 17), " FA Cup - Round 2");
    EXPECT_EQ(sc.textAt(1, 1, 20), "  Esc - Main Menu   ");
    EXPECT_NE(sc.rowText(1).find(" - To View Other Results"), std::string::npos);
    // One Up from the first page wraps to the last, which holds ties 25 to 32. The screen then ran
    // out of keys and still shows that page.
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(tieRow(sc, k), expectedLine(s, 24 + k, 32, scores[24 + k])) << k;
    // Tie 26 is the second line of this page, on row 11. Its text ends in column 60, right beside
    // the frame.
    EXPECT_EQ(static_cast<uint8_t>(sc.charAt(61, 11)), 0xB3);  // the wide line keeps inside the frame

    // A new call starts on the first page again: Up and Down go to the last page and back, x is
    // ignored, and the next Down leaves ties 9 to 16 showing when Esc comes.
    tg.keys.up().down();  // to the last page, and from there to the first
    tg.keys.press('x');
    tg.keys.down();
    tg.keys.esc();
    showCupResults(g, roundOf(s, scores));
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(tieRow(sc, k), expectedLine(s, 8 + k, 32, scores[8 + k])) << k;
    EXPECT_EQ(sc.textColorValue(), colour::lightGrey);
}

TEST(CupResultsScreen, SixteenTiesHaveTwoPages) {
    TestGame tg;
    test::fillLeague(*tg.state);
    GameState& s = *tg.state;
    placeClubs(s, 16);
    s.cupRound = 3;
    CupScores scores{};
    for (int i = 1; i <= 16; ++i) scores[i] = Score{2, 1};
    tg.keys.up().up().esc();
    Game g = tg.game();
    showCupResults(g, roundOf(s, scores));
    EXPECT_EQ(tieRow(tg.screen, 1), expectedLine(s, 1, 16, scores[1]));  // Up twice: 9, then 1
}

TEST(CupResultsScreen, FinalIsOneLineOnOnePage) {
    TestGame tg;
    test::fillLeague(*tg.state);
    GameState& s = *tg.state;
    placeClubs(s, 1);
    s.cupRound = 7;
    CupScores scores{};
    scores[1] = Score{1, 3};
    tg.keys.down().up().esc();  // arrows are read whole and ignored
    Game g = tg.game();
    showCupResults(g, roundOf(s, scores));
    EXPECT_EQ(tg.keys.remaining(), 0u);
    const Screen& sc = tg.screen;
    EXPECT_EQ(sc.textAt(32, 5, 17), " FA Cup - Round 7");
    // The Esc help is 20 columns wide with three blanks at its end, which the trimming removes.
    // Any help for paging would make the row longer.
    EXPECT_EQ(test::trimmedRow(sc, 1).size(), 20u - 3);  // only the Esc help
    EXPECT_EQ(tieRow(sc, 1), expectedLine(s, 1, 1, scores[1]));
    EXPECT_EQ(tieRow(sc, 2), std::string(39, ' '));
}

// The round's results are shown after the winners have been drawn into the
// next round: the lines are the ties as they were played.
TEST(CupResultsScreen, ShowsTheTiesAsPlayedAfterTheDrawMovedOn) {
    TestGame tg(6);
    test::setUpLeague(tg);
    GameState& s = *tg.state;
    s.userDivision = 3;
    s.userSlot = 20;
    placeClubs(s, 4);
    s.cupWeek = true;
    s.cupRound = 5;
    // Kept because playCupRound replaces the places with the next round's draw, while expectedLine
    // reads its clubs from the state.
    const auto drawn = s.cupEntrants;
    Game g = tg.game();
    const CupRoundResults played = playCupRound(s, g.random);
    // If the places had not changed, the lines below would match even on a screen that read them
    // from the state.
    ASSERT_NE(s.cupEntrants, drawn);
    tg.keys.esc();
    showCupResults(g, played);
    s.cupEntrants = drawn;  // what the lines must show
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(tieRow(tg.screen, k), expectedLine(s, k, 4, played.scores[k])) << k;
}

}  // namespace
}  // namespace pm
