/*
 * Pins the goal model of quickResult by feeding it an exact list of draws and comparing the score.
 * Each case sets the ratings of two clubs, scripts the eight fixed draws plus a late-goal draw
 * where the score calls for one, and then requires that no draw is left over. A second test checks
 * that league records change outside a cup week and stay untouched in one.
 */
#include "rules/match/quick_results.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/league_setup.h"

namespace pm {
namespace {

using test::TestGame;

// A "chance 1/k" step hits on a draw of 0.
constexpr int hit = 0, miss = 1;

using Draws = std::vector<std::pair<int, int>>;

// The eight draws every quick result makes: R(3) and R(2) of the bonus, the
// R(2) of each side's goals, then a+1, h+1, a-1, h-1.
Draws core(int r3, int r2, int homeR2, int awayR2, int aUp = miss, int hUp = miss, int aDown = miss,
           int hDown = miss) {
    // The order matters, since the script is matched draw by draw. The bonus is the first draw
    // less the second: 2 and 0 give 2, 0 and 1 give -1, and 1 and 1 cancel out.
    return {{3, r3}, {2, r2}, {2, homeR2}, {2, awayR2}, {5, aUp}, {5, hUp}, {3, aDown}, {3, hDown}};
}
Draws plus(Draws d, std::initializer_list<std::pair<int, int>> more) {
    d.insert(d.end(), more);
    return d;
}

// Everything defaults to 50, so a case only has to change what it is about. The braces in the
// table follow this field order.
struct Ratings {
    int keeping = 50, defense = 50, midfield = 50, attack = 50, msaEach = 50;
};

// msaEach goes into three ratings, so a gap of 9 in it counts as 27 in their sum.
void apply(Team& t, const Ratings& r) {
    t.keepingRating = static_cast<int16_t>(r.keeping);
    t.defenseRating = static_cast<int16_t>(r.defense);
    t.midfieldRating = static_cast<int16_t>(r.midfield);
    t.attackRating = static_cast<int16_t>(r.attack);
    t.moraleRating = t.strengthRating = t.aggressionRating = static_cast<int16_t>(r.msaEach);
}

// The late draw comes only when one side has none and the other at least two: range 4 when the
// home club leads, range 3 when it trails. Hence 1-0 scripts eight draws and 9-0 scripts nine.
TEST(QuickResult, GoalModelCases) {
    const Ratings equal{};
    struct Case {
        const char* what;
        Ratings home, away;
        Draws draws;
        int h, a;
    } cases[] = {
        {"equal ratings, no bonus", equal, equal, core(1, 1, 1, 1), 0, 0},
        {"home bonus of 2, then the late goal 2-0 to 2-1", equal, equal, plus(core(2, 0, 1, 1), {{4, hit}}), 2, 1},
        {"2-0 stays when the late chance misses", equal, equal, plus(core(2, 0, 1, 1), {{4, miss}}), 2, 0},
        {"bonus -1 is an away goal", equal, equal, core(0, 1, 1, 1), 0, 1},
        {"midfield 14 ahead rounds to a bonus of 1", {50, 50, 64, 50, 50}, equal, core(1, 1, 1, 1), 1, 0},
        {"MSA 27 behind rounds to a bonus of -1", {50, 50, 50, 50, 41}, equal, core(1, 1, 1, 1), 0, 1},
        {"a+1 is the first chance", equal, equal, core(1, 1, 1, 1, hit), 0, 1},
        {"h+1 is the second chance", equal, equal, core(1, 1, 1, 1, miss, hit), 1, 0},
        {"home goals capped at nine", {0, 0, 50, 100, 50}, {0, 0, 50, 0, 50}, plus(core(1, 1, 1, 1), {{4, miss}}), 9, 0},
        {"away goals capped at eight", {0, 0, 50, 0, 50}, {0, 0, 50, 100, 50}, plus(core(1, 1, 1, 1), {{3, miss}}), 0, 8},
        {"h = -3 gives the away club one", {0, 0, 50, 0, 50}, {20, 20, 50, 0, 50}, core(1, 1, 0, 1), 0, 1},
        {"h = -2 gives none", {0, 0, 50, 0, 50}, {10, 10, 50, 0, 50}, core(1, 1, 0, 1), 0, 0},
        {"h = -8 gives two", {0, 0, 50, 0, 50}, {70, 70, 50, 0, 50}, plus(core(1, 1, 0, 1), {{3, miss}}), 0, 2},
        {"0-2 gets the home club a goal with chance 1/3", {0, 0, 50, 0, 50}, {70, 70, 50, 0, 50},
         plus(core(1, 1, 0, 1), {{3, hit}}), 1, 2},
        {"a = -3 gives the home club one", {20, 20, 50, 0, 50}, {0, 0, 50, 0, 50}, core(1, 1, 1, 0), 1, 0},
    };
    for (const Case& c : cases) {
        TestGame tg;
        test::fillLeague(*tg.state);
        GameState& s = *tg.state;
        apply(s.teams[1][3], c.home);
        apply(s.teams[2][7], c.away);
        s.cupWeek = true;  // the recording is a separate case
        for (auto [range, value] : c.draws) tg.script().expect(range, value);
        // The arguments are slot before division, the reverse of the indexing in
        // teams[division][slot].
        const Score sc = quickResult(s, tg.scripted, 3, 1, 7, 2);
        EXPECT_EQ(sc, (Score{static_cast<int16_t>(c.h), static_cast<int16_t>(c.a)})) << c.what;
        EXPECT_TRUE(tg.scripted.done()) << c.what;
    }
}

TEST(QuickResult, RecordsBothClubsOnlyOutsideACupWeek) {
    TestGame tg;
    test::fillLeague(*tg.state);
    GameState& s = *tg.state;
    tg.script();
    for (auto [range, value] : plus(core(2, 0, 1, 1), {{4, hit}})) tg.scripted.expect(range, value);
    quickResult(s, tg.scripted, 5, 0, 6, 0);  // 2-1
    EXPECT_EQ(s.teams[0][5].won, 1);
    EXPECT_EQ(s.teams[0][5].goalsFor, 2);
    EXPECT_EQ(s.teams[0][5].goalsAgainst, 1);
    EXPECT_EQ(s.teams[0][6].lost, 1);
    EXPECT_EQ(s.teams[0][6].goalsFor, 1);

    // The same draws must give the same 2-1 again, so an unchanged division can only be due to the
    // cup week.
    const Division before = s.teams[0];
    s.cupWeek = true;
    for (auto [range, value] : plus(core(2, 0, 1, 1), {{4, hit}})) tg.scripted.expect(range, value);
    EXPECT_EQ(quickResult(s, tg.scripted, 5, 0, 6, 0), (Score{2, 1}));
    EXPECT_EQ(s.teams[0], before);
}

}  // namespace
}  // namespace pm
