/*
 * Compares the surname groups, and the random choice made from them, with one table of expected
 * facts. The table is in group order, so group g is entry g - 1. Two tests hold sizes, end names
 * and draw values directly against it. The others run drawSurname, first with scripted draws that
 * fix which draw picks what, then a million times to compare the frequencies with the shares that
 * the same table implies.
 */
#include "rules/players/surnames.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "support/test_game.h"

namespace pm {
namespace {

struct GroupFacts {
    const char* initials;
    int size;
    std::vector<int> draws;  // the values of n that choose the group
    const char* first;
    const char* last;
};

const std::array<GroupFacts, 20> facts = {{
    {"A", 52, {1, 21, 27}, "A'Court", "Atkinson"},
    {"B", 115, {2, 22, 28}, "Babbage", "Butler"},
    {"C", 74, {3, 23, 29}, "Caddy", "Cutler"},
    {"D", 43, {4, 30}, "D'Cruz", "Dwyer"},
    {"E", 30, {5, 31}, "Eagle", "Eyre"},
    {"F", 36, {6, 32}, "Faldo", "Fulton"},
    {"G", 41, {7, 24, 33}, "Gale", "Guttrigde"},
    {"H", 54, {8, 25, 34}, "Hackett", "Hunter"},
    {"I", 4, {9, 35}, "Ingleton", "Irwin"},
    {"J", 9, {10}, "Jacklin", "Jordan"},
    {"K", 8, {11}, "Keates", "Knowles"},
    {"L", 20, {12, 36}, "Lake", "Lydon"},
    {"M", 25, {13, 37}, "MacDonald", "Murphy"},
    {"N", 7, {14}, "Napper", "Norton"},
    {"O", 6, {15}, "O'Brien", "Oliver"},
    {"PQ", 26, {16, 38}, "Packard", "Quinn"},
    {"R", 13, {17, 39}, "Rathbone", "Ryan"},
    {"S", 24, {18, 40}, "Sacks", "Swift"},
    {"T", 15, {19, 41}, "Talbot", "Tyler"},
    {"UVWY", 26, {20, 26}, "Underwood", "Young"},
}};

TEST(Surnames, TwentyGroupsOf628NamesInTheirOrder) {
    int total = 0;
    for (int g = 1; g <= surnameGroupCount; ++g) {
        const GroupFacts& f = facts[static_cast<std::size_t>(g - 1)];
        const auto names = surnameGroup(g);
        ASSERT_EQ(static_cast<int>(names.size()), f.size) << f.initials;
        EXPECT_EQ(names.front(), f.first) << f.initials;
        EXPECT_EQ(names.back(), f.last) << f.initials;
        total += f.size;
        for (std::string_view n : names) {
            EXPECT_FALSE(n.empty());
            EXPECT_LE(n.size(), 15u) << n;
            EXPECT_NE(std::string(f.initials).find(n[0]), std::string::npos) << n << " in " << f.initials;
            for (char c : n) EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(c)) || c == '\'') << n;
        }
    }
    EXPECT_EQ(total, 628);
    EXPECT_EQ(total, surnameTotal);

    // The names listed twice.
    const auto b = surnameGroup(2);
    EXPECT_EQ(b[47], "Bedford");
    EXPECT_EQ(b[48], "Bedford");
    EXPECT_EQ(b[98], "Brock");
    EXPECT_EQ(b[99], "Brock");
}

TEST(Surnames, EachDrawOfFortyOneChoosesItsGroup) {
    // Indexed by n itself, so entry 0 goes unused, and 0 marks a value that no group claims. The
    // table lists 41 values, so if each of 1 to 41 has an owner, none can be listed twice.
    std::array<int, 42> owner{};
    for (int g = 1; g <= 20; ++g)
        for (int n : facts[static_cast<std::size_t>(g - 1)].draws) owner[static_cast<std::size_t>(n)] = g;
    for (int n = 1; n <= 41; ++n) {
        ASSERT_NE(owner[static_cast<std::size_t>(n)], 0) << n;
        EXPECT_EQ(surnameGroupFor(n), owner[static_cast<std::size_t>(n)]) << "n = " << n;
    }
}

TEST(DrawSurname, OneDrawForTheGroupAndOneForTheName) {
    struct Case {
        int groupDraw, groupSize, nameDraw;
        const char* name;
    };
    // The scripted draws count from 0 while n counts from 1: a first draw of 25 means n = 26, the
    // UVWY group of 26 names, and a second draw of 25 takes its last entry.
    const Case cases[] = {
        {20, 52, 0, "A'Court"},    // n = 21
        {40, 15, 14, "Tyler"},     // n = 41
        {25, 26, 25, "Young"},     // n = 26
        {9, 9, 4, "Jarvis"},       // n = 10
        {37, 26, 23, "Quaid"},     // n = 38
    };
    for (const Case& c : cases) {
        test::ScriptedRandom r;
        r.expect(41, c.groupDraw).expect(c.groupSize, c.nameDraw);
        EXPECT_EQ(drawSurname(r).view(), c.name);
        EXPECT_TRUE(r.done());
    }
}

TEST(DrawSurname, GroupsComeUpByWeightAndNamesAlikeWithinAGroup) {
    constexpr int draws = 1'000'000;
    GameRandom random(2024);
    std::map<std::string, int> seen;
    for (int i = 0; i < draws; ++i) {
        const Name n = drawSurname(random);
        ASSERT_FALSE(n.empty());
        // A name of fifteen blanks is not empty() but is what a place without a player holds, so
        // it is ruled out separately.
        ASSERT_FALSE(n == Name::spaces(15));
        ++seen[std::string(n.view())];
    }

    for (int g = 1; g <= 20; ++g) {
        const GroupFacts& f = facts[static_cast<std::size_t>(g - 1)];
        const auto names = surnameGroup(g);
        // Counting by name is enough because the groups share no initials, so a name belongs to
        // one group; a name listed twice becomes one entry with times = 2.
        std::map<std::string, int> entries;  // name -> how often it is listed
        for (std::string_view n : names) ++entries[std::string(n)];
        long groupCount = 0;
        for (auto& [name, times] : entries) groupCount += seen[name];

        const double weight = static_cast<double>(f.draws.size()) / 41.0;
        EXPECT_NEAR(static_cast<double>(groupCount) / draws, weight, weight * 0.04) << f.initials;

        // Chi-square of the names within the group against their listed shares.
        const double perEntry = static_cast<double>(groupCount) / f.size;
        double chi = 0;
        for (auto& [name, times] : entries) {
            const double expected = perEntry * times;
            const double d = seen[name] - expected;
            chi += d * d / expected;
        }
        const double df = static_cast<double>(entries.size()) - 1;
        if (df > 0) {
            // A chi-square sum has mean df and variance 2 * df, so the limit is six standard
            // deviations above the mean, plus 10 for the small groups. With df = 3 it is about
            // 27.7.
            EXPECT_LT(chi, df + 6 * std::sqrt(2 * df) + 10) << f.initials;
        }
    }

    // Listed twice, drawn about twice as often as a name listed once.
    const double single = (seen["Bell"] + seen["Beeson"] + seen["Brook"] + seen["Broadhurst"]) / 4.0;
    EXPECT_NEAR(seen["Bedford"] / single, 2.0, 0.25);
    EXPECT_NEAR(seen["Brock"] / single, 2.0, 0.25);
}

}  // namespace
}  // namespace pm
