// Whole careers played unattended through the real screens, the state's
// invariants checked after every week.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "support/soak_driver.h"

namespace pm {
namespace {

using test::SoakOptions;
using test::SoakReport;

// Seasons per difficulty; the sanitizer build plays fewer.
int seasonsPerDifficulty() {
    if (const char* env = std::getenv("PITCHMORE_SOAK_SEASONS")) return std::atoi(env);
#if defined(__SANITIZE_ADDRESS__)
    return 3;
#else
    return 8;
#endif
}

// Careers at one difficulty until the seasons are played; a sacked manager
// starts again with another seed.
void soak(int difficulty, uint64_t firstSeed, bool sponsor = false) {
    const int wanted = seasonsPerDifficulty();
    int seasons = 0, careers = 0;
    for (uint64_t seed = firstSeed; seasons < wanted && careers < 20; ++seed, ++careers) {
        SoakOptions o;
        o.seed = seed;
        o.difficulty = difficulty;
        o.seasons = wanted - seasons;
        o.sponsorCode = sponsor && careers == 0;
        SoakReport r = test::playCareer(o);
        std::printf("soak difficulty %d seed %llu: %s\n", difficulty, static_cast<unsigned long long>(seed),
                    r.summary().c_str());
        if (!r.stopped.empty()) {
            ADD_FAILURE() << "the player stopped: " << r.stopped;
            return;
        }
        ASSERT_TRUE(r.findings.ok()) << r.findings.text();
        if (!r.quit && !r.sacked) {
            ADD_FAILURE() << "the career ended neither by Quit nor by the sack:\n" << r.lastScreen;
            return;
        }
        EXPECT_GT(r.findings.checks, 0);
        seasons += r.seasons;
        if (r.quit) {
            EXPECT_GE(r.seasons, o.seasons);
        }
    }
    EXPECT_GE(seasons, wanted);
}

TEST(Soak, EasyCareersKeepEveryInvariant) { soak(1, 101); }
TEST(Soak, NormalCareersKeepEveryInvariant) { soak(2, 201, true); }
TEST(Soak, HardCareersKeepEveryInvariant) { soak(3, 301, true); }
TEST(Soak, ImpossibleCareersKeepEveryInvariant) { soak(4, 401, true); }

// Clubs at the edges of what the numbers hold: the balance next to either
// 32-bit limit, the ground full, the youth team at its most.
TEST(Soak, ClubsAtTheMoneyLimitsKeepEveryInvariant) {
    struct Case {
        const char* name;
        int32_t balance;
        bool sponsor;
    };
    const Case cases[] = {
        {"rich", INT32_MAX - 3'000'000, true},
        {"in deep debt", INT32_MIN + 3'000'000, false},
    };
    uint64_t seed = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoakOptions o;
        o.seed = ++seed;
        o.difficulty = 2;
        o.seasons = 1;
        o.sponsorCode = c.sponsor;
        o.atFirstMenu = [&](GameState& s) {
            s.bankBalance = c.balance;
            s.groundCapacity = 79900;
            s.youthInvestment = 5000;
        };
        SoakReport r = test::playCareer(o);
        std::printf("soak of a club %s: %s\n", c.name, r.summary().c_str());
        if (!r.stopped.empty()) ADD_FAILURE() << "the player stopped: " << r.stopped;
        EXPECT_TRUE(r.findings.ok()) << r.findings.text();
        EXPECT_TRUE(r.quit || r.sacked);
    }
}

}  // namespace
}  // namespace pm

namespace pm {
namespace {

// A game saved in the middle of a career, continued from the file and played
// on through the rest of its season and a whole one more, keeps every invariant.
TEST(Soak, ALoadedGamePlaysOnThroughASeasonKeepingEveryInvariant) {
    const std::string kept =
        (std::filesystem::temp_directory_path() / ("soak-kept-" + std::to_string(::getpid()) + ".dat")).string();
    SoakOptions first;
    first.seed = 601;
    first.seasons = 1;
    first.saveEveryWeeks = 30;  // week 30 of the first season
    first.keepSaveAs = kept;
    SoakReport before = test::playCareer(first);
    ASSERT_TRUE(before.stopped.empty()) << before.stopped;
    ASSERT_TRUE(before.findings.ok()) << before.findings.text();
    ASSERT_GE(before.saves, 1);

    SoakOptions again;
    again.seed = 602;
    again.seasons = 2;  // the rest of this season and a whole one more
    again.loadFrom = kept;
    SoakReport after = test::playCareer(again);
    std::remove(kept.c_str());
    std::printf("loaded game: %s\n", after.summary().c_str());
    ASSERT_TRUE(after.stopped.empty()) << after.stopped;
    EXPECT_TRUE(after.findings.ok()) << after.findings.text();
    EXPECT_GT(after.findings.checks, 0);
    EXPECT_TRUE(after.quit || after.sacked);
    EXPECT_GE(after.seasons, after.sacked ? 0 : 1);
    EXPECT_GT(after.weeks, 0);
}

}  // namespace
}  // namespace pm
