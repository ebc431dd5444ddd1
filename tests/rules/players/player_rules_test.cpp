/*
 * Checks how players are priced, generated, clamped and developed after a match. Most tests script
 * the random draws, so range, order and number of draws are part of what is checked; others run
 * real seeds or a stuck generator to show that bounds hold and retry loops end. The rules build on
 * each other: buildInitialSquad fills slots with generated attributes, positions and prices, and
 * developAfterMatch changes a player, clamps him and undoes the change if his position would
 * differ. Squad slots count from 1, with the goalkeeper in slot 1.
 */
#include "rules/players/player_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "support/squad_fixture.h"
#include "support/test_game.h"

namespace pm {
namespace {

using test::fillSquad;
using test::makePlayer;
using test::ScriptedRandom;
using test::TestGame;

// The remaining fields keep their defaults, so the position scores depend on these six values
// alone.
Player withSkills(int16_t shooting, int16_t passing, int16_t tackling, int16_t keeping, int16_t speed,
                  int16_t aggression) {
    Player p;
    p.name = "Test";
    p.shooting = shooting;
    p.passing = passing;
    p.tackling = tackling;
    p.keeping = keeping;
    p.speed = speed;
    p.aggression = aggression;
    return p;
}

// With equal skills the total is 59 times the value (1933253 for 32767 in the test further down),
// so 50 gives 2950. The price then fits 32 x 11 x 6, where 32 and 11 are 2950 / 90 and 2950 / 260
// with the remainders dropped.
TEST(AssignPositionAndPrice, AllFiftiesMakeAMidfielderWorth2112) {
    Player p = makePlayer("Fifty", ' ', 50);
    assignPositionAndPrice(p);
    EXPECT_EQ(p.position, 'M');
    EXPECT_EQ(p.price, 2112);
}

// The order of preference on equal scores is M, D, G, with A last: an attacker needs a score
// strictly above the others.
TEST(AssignPositionAndPrice, TiesGoToMidfieldThenDefenceThenGoalkeeping) {
    struct Case {
        const char* what;
        Player p;
        char expected;
    };
    // shooting, passing, tackling, keeping, speed, aggression
    const Case cases[] = {
        {"A = M", withSkills(10, 10, 0, 0, 0, 10), 'M'},  // A 70, M 70, D 20, G 10
        {"A = D", withSkills(10, 0, 10, 0, 0, 20), 'D'},  // A 70, D 70, M 30, G 0
        {"A = G", withSkills(12, 0, 0, 10, 0, 0), 'G'},   // A 60, G 60, M 24, D 0
        {"D = G", withSkills(0, 0, 12, 10, 0, 0), 'D'},   // D 60, G 60, M 12, A 0
        {"all equal", withSkills(0, 0, 0, 0, 0, 0), 'M'},
        {"A alone", withSkills(20, 0, 0, 0, 0, 0), 'A'},  // A 100, M 40
    };
    for (const Case& c : cases) {
        Player p = c.p;
        assignPositionAndPrice(p);
        EXPECT_EQ(p.position, c.expected) << c.what;
    }
    // The fixtures really are the ties they claim to be.
    PositionScores am = positionScores(cases[0].p), ad = positionScores(cases[1].p);
    // These indexes rely on the order of the table: a case inserted among the first four would
    // make the checks compare the wrong scores.
    PositionScores ag = positionScores(cases[2].p), dg = positionScores(cases[3].p);
    EXPECT_EQ(am.attack, am.midfield);
    EXPECT_EQ(ad.attack, ad.defence);
    EXPECT_EQ(ag.attack, ag.goalkeeping);
    EXPECT_EQ(dg.defence, dg.goalkeeping);
}

TEST(AssignPositionAndPrice, PriceFollowsTheThreeDivisions) {
    // Aggression alone gives A = D = a (a defender) and total = 4a.
    struct Case {
        int16_t aggression;
        int32_t price;
    };
    // The divisions drop their remainders, and one factor of zero makes the whole price zero. A
    // total of 256 passes 90 but not 260, so it is still worth nothing, while 260 is the first
    // total here with a price.
    const Case cases[] = {{22, 0} /* total 88, below 90 */, {64, 0} /* 256 */, {65, 2} /* 260: 2 x 1 x 1 */,
                          {100, 4} /* 400: 4 x 1 x 1 */, {1000, 4620} /* 4000: 44 x 15 x 7 */};
    for (const Case& c : cases) {
        Player p = withSkills(0, 0, 0, 0, 0, c.aggression);
        assignPositionAndPrice(p);
        EXPECT_EQ(p.position, 'D');
        EXPECT_EQ(p.price, c.price) << "aggression " << c.aggression;
    }
}

TEST(AssignPositionAndPrice, OutlandishSkillsStopAtTheLargestPrice) {
    // Total 1933253 with every value at 32767: 21480 x 7435 x 3277 is far
    // beyond 32 bits.
    Player p = withSkills(32767, 32767, 32767, 32767, 32767, 32767);
    // The true product is over 200 times INT32_MAX. It has to be formed in a wider type and then
    // cut, since a 32-bit product would overflow before any limit could be applied.
    assignPositionAndPrice(p);
    EXPECT_EQ(p.position, 'M');
    EXPECT_EQ(p.price, INT32_MAX);
}

// The draws of generateListedPlayer for division b, every draw at `at`
// (0 = lowest, -1 = highest of its range).
void scriptListed(ScriptedRandom& r, int b, int at) {
    // Both ranges shrink as the division number grows: division 0 draws skills from 50 values and
    // speed from 55, division 3 from 14 and 16. That is why division 3 skills run from 8 to 8 + 13
    // = 21.
    auto v = [&](int range) { return at == 0 ? 0 : range - 1; };
    const int skill = (5 - b) * (10 - b), speed = (5 - b) * (11 - b);
    r.expect(12, v(12));
    for (int i = 0; i < 4; ++i) r.expect(skill, v(skill));
    r.expect(speed, v(speed));
    for (int i = 0; i < 3; ++i) r.expect(55, v(55));
}

// Each division runs twice, once with all draws at their lowest and once at their highest, so both
// ends of each range are hit exactly.
TEST(GenerateListedPlayer, RangesByDivision) {
    struct Range {
        int lo, hi;
    };
    struct Case {
        int b;
        Range skill, keeping, speed, strength;
    };
    const Case cases[] = {
        {0, {20, 69}, {8, 57}, {25, 79}, {20, 74}},
        {1, {18, 53}, {9, 44}, {24, 63}, {22, 76}},
        {2, {14, 37}, {8, 31}, {21, 47}, {24, 78}},
        {3, {8, 21}, {5, 18}, {16, 31}, {26, 80}},
    };
    for (const Case& c : cases) {
        for (int end = 0; end < 2; ++end) {
            TestGame t;
            scriptListed(t.script(), c.b, end == 0 ? 0 : -1);
            Game g = t.game();
            // The slot is filled with leftovers first, so that the checks at the end can tell
            // fields that are reset from fields that are kept.
            Player& p = t.state->TransferList[7];
            p.name = "Kept";
            p.position = 'G';
            p.price = 77;
            p.seasonGames = p.totalGoals = p.injuryWeeks = 3;
            p.transferListed = true;
            generateListedPlayer(g.state, g.random, 7, c.b);
            EXPECT_TRUE(t.scripted.done());
            auto pick = [&](Range r) { return end == 0 ? r.lo : r.hi; };
            SCOPED_TRACE(testing::Message() << "division " << c.b << (end == 0 ? " lowest" : " highest"));
            EXPECT_EQ(p.age, end == 0 ? 17 : 28);
            EXPECT_EQ(p.shooting, pick(c.skill));
            EXPECT_EQ(p.passing, pick(c.skill));
            EXPECT_EQ(p.tackling, pick(c.skill));
            EXPECT_EQ(p.keeping, pick(c.keeping));
            EXPECT_EQ(p.speed, pick(c.speed));
            EXPECT_EQ(p.strength, pick(c.strength));
            EXPECT_EQ(p.morale, end == 0 ? 10 : 64);
            EXPECT_EQ(p.aggression, end == 0 ? 10 : 64);
            // A listed player's ceilings are exactly twice his skills, without the tenth that is
            // taken off for squad players.
            EXPECT_EQ(p.shootingMax, 2 * p.shooting);
            EXPECT_EQ(p.keepingMax, 2 * p.keeping);
            EXPECT_EQ(p.speedMax, 2 * p.speed);
            // Name, position and price are left to the caller; the rest starts afresh.
            EXPECT_EQ(p.name.view(), "Kept");
            EXPECT_EQ(p.position, 'G');
            EXPECT_EQ(p.price, 77);
            EXPECT_EQ(p.seasonGames, 0);
            EXPECT_EQ(p.totalGoals, 0);
            EXPECT_EQ(p.injuryWeeks, 0);
            EXPECT_FALSE(p.transferListed);
        }
    }
}

// Draws start at 0 while groups and entries count from 1, so each draw is one less than the number
// it picks.
TEST(NameListedPlayer, DrawsAGroupThenAName) {
    TestGame t;
    t.script().expect(41, 1).expect(115, 47);  // n = 2: the B group, entry 48
    Game g = t.game();
    nameListedPlayer(g.state, g.random, 32);
    EXPECT_EQ(t.state->TransferList[32].name.view(), "Bedford");
    EXPECT_TRUE(t.scripted.done());
}

// The second draw of each skill is added to a base: 10 + 13 = 23 for shooting, 12 + 0 for speed. A
// ceiling is twice the skill less a rounded tenth of that, so keeping 15 gives 30 - 3 = 27.
TEST(GenerateSquadAttributes, GoalkeeperSlotDrawsInOrderWithRoundedCeilings) {
    TestGame t;
    t.state->userDivision = 3;  // n = 1: every strength draw is random(1)
    t.script()
        .expect(10, 9)                   // age 26
        .expect(1, 0).expect(14, 13)     // shooting 23
        .expect(1, 0).expect(14, 2)      // passing 12
        .expect(1, 0).expect(14, 3)      // tackling 13
        .expect(1, 0).expect(14, 5)      // keeping 15
        .expect(1, 0).expect(14, 0)      // speed 12
        .expect(40, 39)                  // morale 62
        .expect(45, 0)                   // aggression 25
        .expect(20, 19).expect(20, 19).expect(20, 0);  // strength 45 + 19 + 19 - 0
    Game g = t.game();
    generateSquadAttributes(g.state, g.random, 1);
    EXPECT_TRUE(t.scripted.done());
    const Player& p = t.state->Squad[1];
    EXPECT_EQ(p.age, 26);
    EXPECT_EQ(p.shooting, 23);
    EXPECT_EQ(p.shootingMax, 41);  // 46 - Round(4.6)
    EXPECT_EQ(p.passing, 12);
    EXPECT_EQ(p.passingMax, 22);  // 24 - Round(2.4)
    EXPECT_EQ(p.tackling, 13);
    EXPECT_EQ(p.tacklingMax, 23);  // 26 - Round(2.6)
    EXPECT_EQ(p.keeping, 15);
    EXPECT_EQ(p.keepingMax, 27);
    EXPECT_EQ(p.speed, 12);
    EXPECT_EQ(p.speedMax, 22);
    EXPECT_EQ(p.morale, 62);
    EXPECT_EQ(p.aggression, 25);
    EXPECT_EQ(p.strength, 83);
}

// The limit is the goalkeeper's keeping less 5, and a value must lie strictly below it. Slot 1
// therefore has to hold its final keeping before an outfield slot is generated.
TEST(GenerateSquadAttributes, OutfieldKeepingIsDrawnAgainUntilWellBelowTheGoalkeeper) {
    TestGame t;
    t.state->userDivision = 0;  // n = 4
    t.state->Squad[1].keeping = 15;  // outfield keeping must be below 10
    // In the better divisions the first draw of a pair weighs 6 a step for shooting and tackling
    // and 5 for speed, but only 1 for keeping, which starts from 3: 3 + 2 + 4 = 9. A rejected
    // keeping repeats both draws of its pair.
    t.script()
        .expect(10, 0)
        .expect(4, 3).expect(14, 13)  // shooting 18 + 13 + 10 = 41
        .expect(4, 0).expect(14, 0)   // passing 10
        .expect(4, 1).expect(14, 0)   // tackling 16
        .expect(4, 3).expect(12, 11)  // keeping 17: too good, again
        .expect(4, 0).expect(12, 7)   // keeping 10: still not below 10, again
        .expect(4, 2).expect(12, 4)   // keeping 9
        .expect(4, 3).expect(14, 1)   // speed 15 + 1 + 12 = 28
        .expect(40, 0).expect(45, 0)
        .expect(20, 0).expect(20, 0).expect(20, 19);  // strength 26
    Game g = t.game();
    generateSquadAttributes(g.state, g.random, 4);
    EXPECT_TRUE(t.scripted.done());
    const Player& p = t.state->Squad[4];
    EXPECT_EQ(p.shooting, 41);
    EXPECT_EQ(p.passing, 10);
    EXPECT_EQ(p.tackling, 16);
    EXPECT_EQ(p.keeping, 9);
    EXPECT_EQ(p.keepingMax, 16);
    EXPECT_EQ(p.speed, 28);
    EXPECT_EQ(p.strength, 26);
}

// Outfield keeping is at least 3, so with a limit of -1 no draw can succeed. The retry loop has to
// give up by itself, or this test would hang.
TEST(GenerateSquadAttributes, OutfieldKeepingEndsEvenBehindAHopelessGoalkeeper) {
    TestGame t(5);
    t.state->Squad[1].keeping = 4;  // no value could be below -1
    Game g = t.game();
    generateSquadAttributes(g.state, g.random, 2);
    EXPECT_GE(t.state->Squad[2].keeping, 3);
}

TEST(GenerateSquadAttributes, OutfieldKeepingBehindAGoodGoalkeeperEndsWithABrokenGenerator) {
    // Every draw at its highest gives keeping 17, never below the limit 5.
    TestGame t;
    // Here 3 and 4 would be acceptable, but the generator never offers them. When the tries run
    // out, keeping becomes its lowest value, 3.
    t.state->Squad[1].keeping = 10;
    test::StuckRandom stuck(INT32_MAX);
    generateSquadAttributes(*t.state, stuck, 2);
    EXPECT_EQ(t.state->Squad[2].keeping, 3);
}

TEST(BuildInitialSquad, EndsWithEveryPlaceFilledWhenTheGeneratorIsBroken) {
    // Either stuck value makes every candidate a defender or an attacker: the
    // goalkeeper and the midfielders come from the last candidate, put there.
    for (int32_t value : test::stuckValues) {
        for (int16_t division = 0; division < divisionCount; ++division) {
            SCOPED_TRACE(testing::Message() << "draws at " << value << ", division " << division);
            TestGame t;
            t.state->userDivision = division;
            test::StuckRandom stuck(value);
            buildInitialSquad(*t.state, stuck, t.files, 75);
            // Slot i must have the letter at i - 1: the goalkeeper in 1, defenders in 2 to 5,
            // midfielders in 6 to 9, attackers in 10 and 11.
            const std::string shape = "GDDDDMMMMAA";
            for (int i = 1; i <= 11; ++i) {
                const Player& p = t.state->Squad[i];
                EXPECT_EQ(p.position, shape[i - 1]) << "slot " << i;
                EXPECT_GT(p.price, 0) << "slot " << i;
            }
            // Slot 6 is the first midfield place. Working out his price again with the position
            // forced must change nothing, which shows that the price belongs to the position he
            // was given and not to the one his skills would have earned.
            Player whole = t.state->Squad[6];
            assignPositionAndPrice(whole, midfielder);
            EXPECT_EQ(whole, t.state->Squad[6]) << "priced as the midfielder he is made";
        }
    }
}

// The skill value whose generated ceiling is `max` (the ceiling rule rises strictly).
int skillForCeiling(int max) {
    // Adding 5 before dividing by 10 rounds to the nearest; 2v is even, so an exact half cannot
    // occur. One step of v adds 2 and takes off at most 1, so at most one v matches: 41 leads back
    // to 23, since 46 - 5 = 41. A ceiling that no skill produces, such as 1, gives -1.
    for (int v = 0; v < 400; ++v)
        if (2 * v - (2 * v + 5) / 10 == max) return v;
    return -1;
}

// Runs 25 seeds, because which candidates are accepted and which substitutes become goalkeepers
// depends on the draws. The bounds below are those of division 3, where the first draw of each
// pair adds nothing.
TEST(BuildInitialSquad, NamesPositionsAndStrengthOfADivisionThreeSquad) {
    for (uint64_t seed = 1; seed <= 25; ++seed) {
        TestGame t(seed);
        t.state->userDivision = 3;
        Game g = t.game();
        buildInitialSquad(g.state, g.random, g.files, 75);
        const GameState& s = *t.state;
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const std::string shape = "GDDDDMMMMAA";
        for (int i = 1; i <= 14; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "P75-%02d", i);
            EXPECT_EQ(s.Squad[i].name.view(), std::string_view(name)) << "slot " << i;
        }
        for (int i = 15; i <= 20; ++i) EXPECT_TRUE(isEmptySlot(s.Squad[i])) << "slot " << i;
        for (int i = 1; i <= 11; ++i) EXPECT_EQ(s.Squad[i].position, shape[i - 1]) << "slot " << i;
        // Slot 15 was generated although it stays empty.
        EXPECT_GE(s.Squad[15].speed, 12);

        // Slot 1 is left out because his outfield skills no longer match his price; he is checked
        // separately below.
        for (int i = 2; i <= 15; ++i) {
            const Player& p = s.Squad[i];
            // A substitute who came out a goalkeeper has halved skills; the
            // ceilings still tell the values he was generated with.
            for (int16_t max : {p.shootingMax, p.passingMax, p.tacklingMax}) {
                EXPECT_GE(skillForCeiling(max), 10);
                EXPECT_LE(skillForCeiling(max), 23);
            }
            EXPECT_GE(p.keeping, 3);
            EXPECT_LE(p.keeping, 14);
            EXPECT_LT(p.keeping, s.Squad[1].keeping - 5);
            EXPECT_GE(p.speed, 12);
            EXPECT_LE(p.speed, 25);
            // Position and price are those of the values the player has now.
            Player again = p;
            // This holds for a halved substitute goalkeeper as well, so his position and price
            // must be settled after the halving, the opposite order to slot 1.
            assignPositionAndPrice(again);
            EXPECT_EQ(again, p) << "slot " << i;
        }

        // The goalkeeper: outfield skills halved after his position and price
        // were settled; the ceilings are those of the whole values.
        const Player& k = s.Squad[1];
        Player whole = k;
        // The pointers lead into the copy, so the loop rebuilds the goalkeeper as he was before
        // the halving. A shooting ceiling of 41 means 23, and the stored half must be 11, the
        // remainder dropped. Keeping and speed were not halved and are used as they are.
        for (auto [half, max, out] : {std::tuple{k.shooting, k.shootingMax, &whole.shooting},
                                      std::tuple{k.passing, k.passingMax, &whole.passing},
                                      std::tuple{k.tackling, k.tacklingMax, &whole.tackling}}) {
            const int v = skillForCeiling(max);
            // Stops before the -1 of a ceiling without a matching skill could be written into the
            // copy.
            ASSERT_GE(v, 10);
            EXPECT_EQ(half, v / 2);
            *out = static_cast<int16_t>(v);
        }
        assignPositionAndPrice(whole);
        EXPECT_EQ(whole.position, 'G');
        EXPECT_EQ(whole.price, k.price);
        for (int i = 1; i <= 15; ++i) {
            EXPECT_EQ(s.Squad[i].injuryWeeks, 0);
            EXPECT_FALSE(s.Squad[i].transferListed);
        }
    }
}

TEST(BuildInitialSquad, FifteenSpacesAsFourteenthNameLeavesThatSlotEmpty) {
    TestGame t(3);
    std::vector<TeamRecord> records(3);
    for (int r = 0; r < 3; ++r) {
        records[static_cast<std::size_t>(r)].clubName = "Club";
        for (int k = 1; k <= 14; ++k) records[static_cast<std::size_t>(r)].playerName[k] = "Name";
    }
    // Records count from 1, so index 2 is the record 3 requested below.
    records[2].playerName[14] = Name::spaces(15);
    t.files.setTeams(encodeTeamsFile(records));
    Game g = t.game();
    buildInitialSquad(g.state, g.random, g.files, 3);
    EXPECT_FALSE(isEmptySlot(t.state->Squad[13]));
    EXPECT_TRUE(isEmptySlot(t.state->Squad[14]));
    // Slot 13 is the last one filled, so thirteen players are fit; the blank name costs exactly
    // one place.
    EXPECT_EQ(fitPlayerCount(*t.state), 13);
}

TEST(BuildInitialSquad, AMissingRecordStopsWithTheFileError) {
    TestGame t;
    t.files.setTeams(test::sampleTeamsFile(40));
    Game g = t.game();
    try {
        buildInitialSquad(g.state, g.random, g.files, 41);
        // Without this line a call that throws nothing would let the test pass.
        FAIL() << "no error";
    } catch (const DataFileError& e) {
        EXPECT_EQ(e.code, 100);
    }
}

// The three scripted draws also fix the order of the floors: keeping, tackling, speed. A skill
// below 4 becomes 5 plus a draw of random(5), so tackling 2 is cut to 1 and then becomes 5 + 2 =
// 7.
TEST(ClampPlayer, CeilingsComeBeforeFloors) {
    TestGame t;
    fillSquad(*t.state, 14);
    Player& p = t.state->Squad[5];
    p.keeping = 3;
    p.keepingMax = 5;   // floored to 5..9 even above its ceiling
    p.speed = 0;        // floored
    p.shooting = 30;
    p.shootingMax = 25;  // cut to 25
    p.passing = 4;       // 4 is no longer below the floor
    p.tackling = 2;
    p.tacklingMax = 1;  // cut to 1 first, then floored
    p.morale = 101;
    p.aggression = 100;
    p.strength = 150;
    t.script().expect(5, 4).expect(5, 2).expect(5, 0);  // keeping, tackling, speed
    Game g = t.game();
    clampPlayer(g.state, g.random, 5);
    EXPECT_TRUE(t.scripted.done());
    EXPECT_EQ(p.keeping, 9);
    EXPECT_EQ(p.tackling, 7);
    EXPECT_EQ(p.speed, 5);
    EXPECT_EQ(p.shooting, 25);
    EXPECT_EQ(p.passing, 4);
    // Only values above 100 are cut, and they are cut to 99. Exactly 100 stays, so 100 can end up
    // higher than 101 does.
    EXPECT_EQ(p.morale, 99);
    EXPECT_EQ(p.aggression, 100);
    EXPECT_EQ(p.strength, 99);
}

// Unlike the skills, these two are floored to a fixed 5 without a draw. The thresholds differ by
// one: morale 4 stays, aggression 4 is raised.
TEST(ClampPlayer, MoraleAndAggressionFloors) {
    struct Case {
        int16_t morale, aggression, moraleAfter, aggressionAfter;
    };
    const Case cases[] = {{3, 4, 5, 5}, {4, 5, 4, 5}, {-20, -3, 5, 5}, {100, 101, 100, 99}};
    for (const Case& c : cases) {
        TestGame t;
        fillSquad(*t.state, 14);
        t.state->Squad[2].morale = c.morale;
        t.state->Squad[2].aggression = c.aggression;
        t.script();
        Game g = t.game();
        clampPlayer(g.state, g.random, 2);
        EXPECT_EQ(t.state->Squad[2].morale, c.moraleAfter) << c.morale;
        EXPECT_EQ(t.state->Squad[2].aggression, c.aggressionAfter) << c.aggression;
    }
}

// The count includes the exhausted player, so at twelve he can drop out and still leave eleven.
// With eleven or fewer he recovers to 8 plus random(4); above that his strength becomes 2 and he
// is out for 2 plus random(9) weeks.
TEST(ClampPlayer, ExhaustedPlayerBreaksDownOnlyWhenMoreThanElevenAreFit) {
    struct Case {
        const char* what;
        int players;
        int injuredElsewhere;  // a player of the squad already injured
        int draw;              // random(4) or random(9)
        int16_t strength, injuryWeeks;
    };
    const Case cases[] = {
        {"eleven fit, himself included", 11, 0, 3, 11, 0},
        {"twelve named, one injured", 12, 7, 0, 8, 0},
        {"twelve fit", 12, 0, 8, 2, 10},
        {"twenty fit", 20, 0, 0, 2, 2},
    };
    for (const Case& c : cases) {
        TestGame t;
        fillSquad(*t.state, c.players);
        if (c.injuredElsewhere) t.state->Squad[c.injuredElsewhere].injuryWeeks = 3;
        t.state->Squad[3].strength = 3;
        // The expected range tells the branches apart: a draw of random(9) where random(4) is
        // scripted, or the reverse, does not match the script.
        t.script().expect(c.injuryWeeks ? 9 : 4, c.draw);
        Game g = t.game();
        clampPlayer(g.state, g.random, 3);
        EXPECT_TRUE(t.scripted.done()) << c.what;
        EXPECT_EQ(t.state->Squad[3].strength, c.strength) << c.what;
        EXPECT_EQ(t.state->Squad[3].injuryWeeks, c.injuryWeeks) << c.what;
    }
}

TEST(FitPlayerCount, CountsNamedPlayersWithoutInjury) {
    GameState s;
    EXPECT_EQ(fitPlayerCount(s), 0);
    fillSquad(s, 15);
    s.Squad[4].injuryWeeks = 1;
    s.Squad[18] = makePlayer("Apart", 'D');  // behind a gap: still counted
    s.Squad[16].injuryWeeks = 0;             // empty: never counted
    // Fifteen filled slots, less the injured one in slot 4, plus the one in slot 18.
    EXPECT_EQ(fitPlayerCount(s), 15);
}

// The draws of one development attempt; every chance misses unless set.
struct Attempt {
    // Index 1 is shooting and 2 is passing. The value -1 stands for no skill at all, since 0 is
    // already keeping.
    int riseAt = -1;  // skill (0 keeping .. 4 speed) that rises by riseBy
    int riseBy = 1;
    int dropAt = -1;
    int dropBy = 1;
    int moraleDraw = 0;
    bool form = false;  // the 1/5 chance on the own skill and speed
    int ownBy = 0, speedBy = 0;
    int aggressionDown = 0, aggressionUp = 0;
    bool keeper = false;
    int strengthDraw = 0;
    // Here and for knock, -1 means that the chance misses. A size of 0 is a valid draw and still
    // counts as a hit.
    int bigLoss = -1;  // the 1/30 chance and its size draw
    int knock = -1;    // the 1/8 chance and its size draw
    bool collapse = false;
};

// Must follow the draw order of developAfterMatch exactly. Drops are drawn for all five skills
// before any rise, and a size is drawn only after a hit. A chance hits on a draw of 1 here, not on
// 0.
void scriptAttempt(ScriptedRandom& r, const Attempt& a) {
    for (int i = 0; i < 5; ++i) {
        r.expect(10, i == a.dropAt ? 1 : 0);
        if (i == a.dropAt) r.expect(2, a.dropBy);
    }
    for (int i = 0; i < 5; ++i) {
        r.expect(10, i == a.riseAt ? 1 : 0);
        if (i == a.riseAt) r.expect(2, a.riseBy);
    }
    r.expect(4, a.moraleDraw);
    r.expect(5, a.form ? 1 : 0);
    if (a.form) r.expect(2, a.ownBy).expect(2, a.speedBy);
    r.expect(2, a.aggressionDown).expect(2, a.aggressionUp);
    // A goalkeeper tires from a smaller range and never draws the 1/8 knock or the 1/95 collapse;
    // his big loss, however, has a range of 30 against 20.
    if (a.keeper) {
        r.expect(3, a.strengthDraw);
        r.expect(30, a.bigLoss >= 0 ? 1 : 0);
        if (a.bigLoss >= 0) r.expect(30, a.bigLoss);
    } else {
        r.expect(5, a.strengthDraw);
        r.expect(30, a.bigLoss >= 0 ? 1 : 0);
        if (a.bigLoss >= 0) r.expect(20, a.bigLoss);
        r.expect(8, a.knock >= 0 ? 1 : 0);
        if (a.knock >= 0) r.expect(6, a.knock);
        r.expect(95, a.collapse ? 1 : 0);
    }
}

// A midfielder whose attack score equals his midfield score: one more point
// of shooting makes him an attacker.
Player tiedMidfielder() {
    Player p = makePlayer("Balance", 'M', 30);
    // The value 4 is the lowest the clamp leaves alone, so these skills cause no extra draws. The
    // ceilings of 100 keep a scripted rise from being cut off.
    p.tackling = p.keeping = p.speed = 4;
    p.shootingMax = p.passingMax = p.tacklingMax = p.keepingMax = p.speedMax = 100;
    p.morale = p.strength = 50;
    assignPositionAndPrice(p);
    return p;
}

TEST(DevelopAfterMatch, ChangeOfPositionIsUndoneAndAfterFiveTriesNothingChanges) {
    TestGame t;
    fillSquad(*t.state, 14);
    const Player before = tiedMidfielder();
    ASSERT_EQ(positionScores(before).attack, positionScores(before).midfield);
    ASSERT_EQ(before.position, 'M');
    t.state->Squad[7] = before;
    ScriptedRandom& r = t.script();
    // A point of shooting adds 5 to the attack score and only 2 to midfield, which breaks the tie,
    // so each try is rejected. Morale and strength are moved as well, so equality with the copy
    // shows that the whole player is put back.
    for (int i = 0; i < 5; ++i) scriptAttempt(r, {.riseAt = 1, .moraleDraw = 3, .strengthDraw = 4});
    Game g = t.game();
    developAfterMatch(g.state, g.random, 7, true);
    EXPECT_TRUE(r.done());
    EXPECT_EQ(t.state->Squad[7], before);
}

TEST(DevelopAfterMatch, SecondTryStandsWhenItKeepsThePosition) {
    TestGame t;
    fillSquad(*t.state, 14);
    const Player before = tiedMidfielder();
    t.state->Squad[7] = before;
    ScriptedRandom& r = t.script();
    scriptAttempt(r, {.riseAt = 1});
    scriptAttempt(r, {.moraleDraw = 2, .aggressionDown = 1, .strengthDraw = 4});
    Game g = t.game();
    developAfterMatch(g.state, g.random, 7, true);
    EXPECT_TRUE(r.done());
    // Only the second try may show. Had the first one lingered, shooting would be 31 and morale 50
    // + 3 + 5 = 58.
    Player expected = before;
    expected.morale = 55;      // + 3 + 2
    expected.aggression = 29;  // - 1 + 0
    expected.strength = 43;    // - 3 - 4
    // The price has to be worked out again because the lost point of aggression lowers the total.
    assignPositionAndPrice(expected);
    EXPECT_EQ(expected.position, 'M');
    EXPECT_EQ(t.state->Squad[7], expected);
}

TEST(DevelopAfterMatch, GoalkeeperAfterADefeat) {
    TestGame t;
    fillSquad(*t.state, 11);
    Player k = makePlayer("Keeper", 'G', 20);
    k.keeping = 60;
    k.keepingMax = 100;
    k.morale = k.strength = 50;
    t.state->Squad[1] = k;
    ScriptedRandom& r = t.script();
    // After a defeat the form chance works against the player: keeping, his own skill, and speed
    // each lose the drawn point. The next test shows the gain after a match that was not lost.
    scriptAttempt(r, {.dropAt = 2, .dropBy = 1, .moraleDraw = 3, .form = true, .ownBy = 1, .speedBy = 1,
                      .aggressionUp = 1, .keeper = true, .strengthDraw = 2, .bigLoss = 29});
    Game g = t.game();
    developAfterMatch(g.state, g.random, 1, false);
    EXPECT_TRUE(r.done());
    const Player& p = t.state->Squad[1];
    EXPECT_EQ(p.passing, 19);
    EXPECT_EQ(p.morale, 45);      // - 2 - 3
    EXPECT_EQ(p.keeping, 59);     // the goalkeeper's own skill
    EXPECT_EQ(p.speed, 19);
    EXPECT_EQ(p.aggression, 21);
    EXPECT_EQ(p.strength, 8);     // 50 - 1 - 2 - 10 - 29
    EXPECT_EQ(p.position, 'G');
}

TEST(DevelopAfterMatch, OutfieldStrengthLossesAndCollapseEndInTheClamp) {
    TestGame t;
    fillSquad(*t.state, 12);
    Player d = makePlayer("Rock", 'D', 30);
    d.tackling = 70;
    d.tacklingMax = 100;
    d.strength = 50;
    t.state->Squad[3] = d;
    ScriptedRandom& r = t.script();
    // Morale goes from 30 to 34: 3 for not losing plus the draw of 1. As a defender his own skill
    // is tackling, which rises by ownBy.
    scriptAttempt(r, {.moraleDraw = 1, .form = true, .ownBy = 1, .speedBy = 0, .strengthDraw = 0, .bigLoss = 5,
                      .knock = 2, .collapse = true});
    r.expect(9, 4);  // twelve fit: the clamp finds strength 1 and he breaks down
    Game g = t.game();
    developAfterMatch(g.state, g.random, 3, true);
    EXPECT_TRUE(r.done());
    const Player& p = t.state->Squad[3];
    EXPECT_EQ(p.tackling, 71);
    EXPECT_EQ(p.morale, 34);
    // A breakdown sets strength to 2, and the draw of 4 gives 2 + 4 = 6 weeks.
    EXPECT_EQ(p.strength, 2);
    EXPECT_EQ(p.injuryWeeks, 6);
    EXPECT_EQ(p.position, 'D');
}

// Long runs on real draws, 9900 calls in all, where the scripted tests cover only single matches.
// The position is compared after each call, so a change that later reverts is caught too.
TEST(DevelopAfterMatch, NeverChangesAPosition) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        TestGame t(seed * 977);
        Game g = t.game();
        buildInitialSquad(g.state, g.random, g.files, 80);
        for (int week = 0; week < 150; ++week) {
            const bool notLost = t.seeded.random(3) != 0;
            for (int i = 1; i <= 11; ++i) {
                const char before = t.state->Squad[i].position;
                developAfterMatch(g.state, g.random, i, notLost);
                ASSERT_EQ(t.state->Squad[i].position, before) << "seed " << seed << " week " << week;
                // Clearing injuries each time and restoring strength every tenth week keeps
                // exhaustion from dominating the run.
                t.state->Squad[i].injuryWeeks = 0;
                if (week % 10 == 0) t.state->Squad[i].strength = 90;
            }
        }
    }
}

}  // namespace
}  // namespace pm
