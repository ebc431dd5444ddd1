#include "rules/competitions/league_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "support/league_setup.h"

namespace pm {
namespace {

using test::setRecord;
using test::TestGame;

TEST(SortDivision, AllCountersZeroGivesAlphabeticalOrder) {
    TestGame tg;
    test::fillLeague(*tg.state);
    GameState& s = *tg.state;
    // Slots not in name order, one name a prefix of another, upper case before lower.
    s.teams[1][1].name = "Wolves";
    s.teams[1][2].name = "Arsenal";
    s.teams[1][3].name = "Ars";
    s.teams[1][4].name = "arsenal";
    const DivisionOrder order = sortDivision(s, 1);
    EXPECT_EQ(order[1], 3);   // "Ars"
    EXPECT_EQ(order[2], 2);   // "Arsenal"
    EXPECT_EQ(order[3], 5);   // "D1 Club 05" ...
    EXPECT_EQ(order[18], 20);
    EXPECT_EQ(order[19], 1);  // "Wolves"
    EXPECT_EQ(order[20], 4);  // "arsenal"
}

TEST(SortDivision, RanksByPointsThenGoalsScoredThenConcededThenName) {
    struct Case {
        const char* what;
        int a[5];  // won, drawn, lost, for, against of the club in slot 20 ("D0 Club 20")
        int b[5];  // the same for slot 1 ("D0 Club 01")
        bool slot20First;
    } cases[] = {
        {"nine points above eight", {3, 0, 0, 3, 0}, {2, 2, 0, 9, 0}, true},
        {"more scored beats a better goal difference", {1, 0, 2, 20, 25}, {1, 0, 2, 15, 5}, true},
        {"fewer conceded", {1, 1, 1, 5, 4}, {1, 1, 1, 5, 6}, true},
        {"all level: name", {1, 1, 1, 5, 5}, {1, 1, 1, 5, 5}, false},
    };
    for (const Case& c : cases) {
        TestGame tg;
        test::fillLeague(*tg.state);
        GameState& s = *tg.state;
        for (int slot = 2; slot <= 19; ++slot) setRecord(s.teams[0][slot], 0, 0, 3, 0, 9);
        setRecord(s.teams[0][20], c.a[0], c.a[1], c.a[2], c.a[3], c.a[4]);
        setRecord(s.teams[0][1], c.b[0], c.b[1], c.b[2], c.b[3], c.b[4]);
        const DivisionOrder order = sortDivision(s, 0);
        EXPECT_EQ(order[1], c.slot20First ? 20 : 1) << c.what;
        EXPECT_EQ(order[2], c.slot20First ? 1 : 20) << c.what;
        EXPECT_EQ(order[3], 2) << c.what;  // the rest, level, by name
        EXPECT_EQ(leaguePosition(s, 0, 20), c.slot20First ? 1 : 2) << c.what;
    }
}

// The table's order taken the long way: four selection passes, each reading
// the list the pass before left, by name (smallest, a later club winning a
// tie), goals conceded (largest, later wins), goals scored (largest, later
// wins) and points (highest, earlier wins).
std::vector<int> selectionPassOrder(const Division& d) {
    std::vector<int> list;
    for (int slot = 1; slot <= 20; ++slot) list.push_back(slot);
    auto pass = [&](auto better, bool laterWinsTie) {
        std::vector<int> out;
        std::vector<bool> taken(list.size(), false);
        for (std::size_t n = 0; n < list.size(); ++n) {
            int pick = -1;
            for (std::size_t k = 0; k < list.size(); ++k) {
                if (taken[k]) continue;
                if (pick < 0) {
                    pick = static_cast<int>(k);
                    continue;
                }
                const int c = better(d[list[k]], d[list[static_cast<std::size_t>(pick)]]);
                if (c > 0 || (c == 0 && laterWinsTie)) pick = static_cast<int>(k);
            }
            taken[static_cast<std::size_t>(pick)] = true;
            out.push_back(list[static_cast<std::size_t>(pick)]);
        }
        list = out;
    };
    auto cmp = [](auto a, auto b) { return a > b ? 1 : a < b ? -1 : 0; };
    pass([&](const Team& a, const Team& b) { return cmp(b.name.view(), a.name.view()); }, true);
    pass([&](const Team& a, const Team& b) { return cmp(a.goalsAgainst, b.goalsAgainst); }, true);
    pass([&](const Team& a, const Team& b) { return cmp(a.goalsFor, b.goalsFor); }, true);
    pass([&](const Team& a, const Team& b) { return cmp(leaguePoints(a), leaguePoints(b)); }, false);
    return list;
}

TEST(SortDivision, AgreesWithTheSelectionPassesEvenOnRepeatedNames) {
    std::mt19937 rng(2024);
    for (int round = 0; round < 300; ++round) {
        TestGame tg;
        test::fillLeague(*tg.state);
        Division& d = tg.state->teams[1];
        const char* names[] = {"Ayton", "Ayton", "Byton", "By", "D1 Club 07"};
        for (int slot = 1; slot <= 20; ++slot) {
            Team& t = d[slot];
            // Small ranges, so whole groups of clubs stand level.
            setRecord(t, static_cast<int>(rng() % 3), static_cast<int>(rng() % 4), 0, static_cast<int>(rng() % 3),
                      static_cast<int>(rng() % 3));
            if (rng() % 2 == 0) t.name = names[rng() % 5];
        }
        const DivisionOrder order = sortDivision(*tg.state, 1);
        const std::vector<int> expect = selectionPassOrder(d);
        for (int p = 1; p <= 20; ++p) ASSERT_EQ(order[p], expect[static_cast<std::size_t>(p - 1)]) << round << " " << p;
    }
}

TEST(SortDivision, FollowsTheCountersAndChangesNothing) {
    TestGame tg;
    test::fillLeague(*tg.state);
    GameState& s = *tg.state;
    const auto before = std::make_unique<GameState>(s);
    EXPECT_EQ(sortDivision(s, 2)[1], 1);
    EXPECT_EQ(s.teams, before->teams);
    s.teams[2][17].drawn = 1;  // one point: top of the table at the next call
    EXPECT_EQ(sortDivision(s, 2)[1], 17);
    EXPECT_EQ(leaguePosition(s, 2, 1), 2);
    s.teams[2][17].drawn = 0;
    EXPECT_EQ(sortDivision(s, 2)[1], 1);
}

}  // namespace
}  // namespace pm
