/*
 * Checks a training session from one player's draws up to the report and the screens. trainPlayer
 * rolls a change of -1 to 2, may lift it at higher intensity, takes strength, keeps the skill
 * within its limits and deals with a player who is worn out. runTraining does this for the fit
 * players in slot order, spends a day and fills the report that the screen prints; restUnusedDays
 * handles days that were not used. Scripted draws have to match in range and order, so moving a
 * draw in the rules breaks these tests even if the results agree.
 */
#include "rules/club/training.h"

#include <gtest/gtest.h>

#include "support/squad_fixture.h"
#include "screens/club/training_screen.h"
#include "support/test_game.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

using test::TestGame;

// fillSquad's shape: slot 1 'G', slots 2-5 'D', 6-8 'M', 9-11 'A'; all values
// 50, ceilings 100, so the clamp draws nothing.
constexpr int keeperSlot = 1, defenderSlot = 2, attackerSlot = 9;

// A keeper trains keeping in kinds 1 and 2, and kind 2 makes no pick for him, so an extra draw
// would upset the script. Kind 7 does pick for a keeper, and the pick can even be shooting.
TEST(TrainPlayer, EachKindMovesItsAttributeForThePosition) {
    const struct {
        const char* what;
        int kind;
        int slot;
        int extraRange;  // the draw that picks the attribute, 0 for none
        int extraValue;
        // A pointer to member names the skill that should change, so one loop can check every
        // kind.
        int16_t Player::*attribute;
    } cases[] = {
        {"shooting practice, keeper", 1, keeperSlot, 0, 0, &Player::keeping},
        {"shooting practice, attacker", 1, attackerSlot, 0, 0, &Player::shooting},
        {"five-a-side, keeper: no pick", 2, keeperSlot, 0, 0, &Player::keeping},
        {"five-a-side, defender", 2, defenderSlot, 3, 1, &Player::tackling},
        {"five-a-side, attacker", 2, attackerSlot, 3, 2, &Player::passing},
        {"passing", 3, keeperSlot, 0, 0, &Player::passing},
        {"gym", 4, defenderSlot, 0, 0, &Player::aggression},
        {"defense", 5, attackerSlot, 0, 0, &Player::tackling},
        {"speed", 6, defenderSlot, 0, 0, &Player::speed},
        {"general work, outfield keeping", 7, attackerSlot, 6, 5, &Player::keeping},
        {"general work, keeper shooting", 7, keeperSlot, 6, 0, &Player::shooting},
        {"general work, speed", 7, defenderSlot, 6, 3, &Player::speed},
    };
    for (const auto& c : cases) {
        TestGame tg;
        test::fillSquad(*tg.state, 14);
        auto& r = tg.script().expect(9, 8);  // +2
        if (c.extraRange != 0) r.expect(c.extraRange, c.extraValue);
        r.expect(4, 0);  // Light: strength - 2
        Player before = tg.state->Squad[c.slot];
        EXPECT_EQ(trainPlayer(*tg.state, tg.scripted, c.slot, c.kind, 1), 2) << c.what;
        // The whole player is compared, so a change to a field other than the trained skill and
        // the strength also fails.
        Player expected = before;
        expected.*c.attribute = 52;
        expected.strength = 48;
        EXPECT_EQ(tg.state->Squad[c.slot], expected) << c.what;
        EXPECT_TRUE(tg.scripted.done()) << c.what;
    }
}

// Rolls of 0 and 1 give -1, 2 and 4 give 0, 5 and 7 give 1, and 8 gives 2. Medium has one try at a
// lift and Hard two; a draw of 1 adds one, and the tries stop once the result is 2. Strength falls
// by intensity + 1 + draw: Hard with a draw of 5 costs 9, from 50 to 41.
TEST(TrainPlayer, HigherIntensityLiftsLowResultsAndDrainsMore) {
    const struct {
        const char* what;
        int intensity;
        int roll;           // random(9)
        int lifts[2];       // random(4) draws, -1 when not drawn
        int drain;          // random(intensity + 3)
        int16_t result;
        int16_t strength;
    } cases[] = {
        {"light 0", 1, 0, {-1, -1}, 0, -1, 48},
        {"light 1", 1, 1, {-1, -1}, 3, -1, 45},
        {"light 2", 1, 2, {-1, -1}, 0, 0, 48},
        {"light 4", 1, 4, {-1, -1}, 0, 0, 48},
        {"light 5", 1, 5, {-1, -1}, 0, 1, 48},
        {"light 7", 1, 7, {-1, -1}, 0, 1, 48},
        {"medium lifted", 2, 0, {1, -1}, 4, 0, 43},
        {"medium not lifted", 2, 5, {3, -1}, 0, 1, 47},
        {"hard lifted twice", 3, 0, {1, 1}, 5, 1, 41},
        {"hard lifted once", 3, 4, {0, 1}, 0, 1, 46},
        {"hard stops lifting at 2", 3, 7, {1, -1}, 0, 2, 46},
        {"hard 2 draws no lift", 3, 8, {-1, -1}, 0, 2, 46},
    };
    for (const auto& c : cases) {
        TestGame tg;
        test::fillSquad(*tg.state, 14);
        auto& r = tg.script().expect(9, c.roll);
        for (int lift : c.lifts)
            if (lift >= 0) r.expect(4, lift);
        r.expect(c.intensity + 3, c.drain);
        EXPECT_EQ(trainPlayer(*tg.state, tg.scripted, attackerSlot, 3, c.intensity), c.result) << c.what;
        // The returned change is also the one applied, since 50 is far from both limits.
        EXPECT_EQ(tg.state->Squad[attackerSlot].passing, 50 + c.result) << c.what;
        EXPECT_EQ(tg.state->Squad[attackerSlot].strength, c.strength) << c.what;
        EXPECT_TRUE(tg.scripted.done()) << c.what;
    }
}

TEST(TrainPlayer, SkillsStayBetweenTheFloorAndTheCeiling) {
    TestGame tg;
    test::fillSquad(*tg.state, 14);
    Player& p = tg.state->Squad[attackerSlot];
    // Already at the ceiling, so the +2 is cut off again, without a further draw.
    p.shooting = p.shootingMax;
    tg.script().expect(9, 8).expect(4, 0);
    trainPlayer(*tg.state, tg.scripted, attackerSlot, 1, 1);
    EXPECT_EQ(p.shooting, p.shootingMax);

    // A session that costs a point can still end higher: 4 - 1 = 3 is under the floor, and the
    // skill is set to 5 + 2 = 7. That draw comes after the one for strength.
    p.passing = 4;
    tg.script().expect(9, 0).expect(4, 0).expect(5, 2);  // 3 is below the floor: 5 + random(5)
    trainPlayer(*tg.state, tg.scripted, attackerSlot, 3, 1);
    EXPECT_EQ(p.passing, 7);
}

TEST(TrainPlayer, WornOutPlayerIsInjuredOnlyWhenMoreThanElevenAreFit) {
    // Hard takes at least 4, so strength 7 always falls below 4.
    {
        TestGame tg;
        test::fillSquad(*tg.state, 12);
        tg.state->Squad[attackerSlot].strength = 7;
        // 7 - 4 = 3 counts as worn out. Twelve are fit, himself included, so he is out for 2 + 8 =
        // 10 weeks and his strength ends at 2.
        tg.script().expect(9, 8).expect(6, 0).expect(9, 8);
        trainPlayer(*tg.state, tg.scripted, attackerSlot, 3, 3);
        EXPECT_EQ(tg.state->Squad[attackerSlot].strength, 2);
        EXPECT_EQ(tg.state->Squad[attackerSlot].injuryWeeks, 10);
    }
    {
        TestGame tg;
        test::fillSquad(*tg.state, 12);
        tg.state->Squad[12].injuryWeeks = 1;  // eleven fit
        tg.state->Squad[attackerSlot].strength = 7;
        // With eleven fit, an injury would leave ten, so his strength is restored instead, to 8 +
        // 3 = 11. The last draw therefore has range 4, not 9.
        tg.script().expect(9, 8).expect(6, 0).expect(4, 3);
        trainPlayer(*tg.state, tg.scripted, attackerSlot, 3, 3);
        EXPECT_EQ(tg.state->Squad[attackerSlot].strength, 11);
        EXPECT_EQ(tg.state->Squad[attackerSlot].injuryWeeks, 0);
    }
}

TEST(RunTraining, ReportsEachPlayerAndLeavesTheInjuredAlone) {
    TestGame tg;
    test::fillSquad(*tg.state, 4);
    GameState& s = *tg.state;
    s.Squad[2].injuryWeeks = 3;
    s.Squad[4].strength = 5;  // breaks down: 4 players fit is not more than 11, so no injury
    // Player 02 has no entry because an injured man takes no draws. At Medium the draw of range 4
    // is the try at a lift and the one of range 5 the strength lost; for Player 04 the closing
    // range 4 is the restoration, after 5 - 3 = 2.
    tg.script()
        .expect(9, 8).expect(5, 0)                           // Player 01: very well, no lift tried
        .expect(9, 0).expect(4, 0).expect(5, 0)              // Player 03: poorly
        .expect(9, 3).expect(4, 0).expect(5, 0).expect(4, 0);  // Player 04: worn out, restored to 8
    const Player injured = s.Squad[2];
    const TrainingReport report = runTraining(*tg.state, tg.scripted, 3, 2);
    EXPECT_TRUE(tg.scripted.done());
    EXPECT_EQ(report.kind, 3);
    EXPECT_EQ(report.intensity, 2);
    ASSERT_EQ(report.players, 4);
    const struct {
        const char* name;
        TrainingResponse response;
    } lines[] = {
        {"Player 01", TrainingResponse::veryWell},
        {"Player 02", TrainingResponse::injured},
        {"Player 03", TrainingResponse::poorly},
        {"Player 04", TrainingResponse::noImprovement},
    };
    for (int i = 1; i <= 4; ++i) {
        // The report's lines are filled from index 1, like the squad slots, hence i - 1 for the
        // local table.
        EXPECT_EQ(report.lines[i].name.view(), lines[i - 1].name) << i;
        EXPECT_EQ(report.lines[i].response, lines[i - 1].response) << i;
    }
    EXPECT_EQ(s.Squad[2], injured);
    EXPECT_EQ(s.Squad[4].strength, 8);
    // The session costs one day in all, not one per player.
    EXPECT_EQ(s.trainingDays, 2);
    EXPECT_EQ(s.teams[s.userDivision][s.userSlot].keepingRating, 50);  // ratings recomputed
}

TEST(RunTraining, AManWhoBreaksDownWithMoreThanElevenFitIsInjuredDuringTraining) {
    TestGame tg;
    test::fillSquad(*tg.state, 12);
    GameState& s = *tg.state;
    // Light takes 2 here, which leaves 3, under the limit of 4. The other eleven start at 50 and
    // stay well above it.
    s.Squad[12].strength = 5;
    auto& r = tg.script();
    for (int i = 1; i <= 12; ++i) r.expect(9, 4).expect(4, 0);  // no improvement, Light: strength - 2
    r.expect(9, 2);                                              // slot 12 at 3: out for 2 + 2 weeks
    const TrainingReport report = runTraining(*tg.state, tg.scripted, 3, 1);
    EXPECT_TRUE(tg.scripted.done());
    ASSERT_EQ(report.players, 12);
    EXPECT_EQ(report.lines[11].response, TrainingResponse::noImprovement);
    // The injury replaces the answer his roll had earned: a 4 gave the eleven before him no
    // improvement.
    EXPECT_EQ(report.lines[12].response, TrainingResponse::injuredInTraining);
    EXPECT_EQ(s.Squad[12].injuryWeeks, 4);
    EXPECT_EQ(s.Squad[12].strength, 2);
}

// The box holds 40 columns of text before its frame. The injured message takes 27 of them, leaving
// 13 for the name, so a name of fifteen letters loses two. The longest of the other messages takes
// 22, and the same length of name fits whole.
TEST(TrainingReportScreen, OneLineAPlayerWithItsResponseCutInsideTheFrame) {
    TestGame tg;
    Game g = tg.game();
    TrainingReport report;
    report.kind = 3;
    report.intensity = 2;
    const struct {
        const char* name;
        TrainingResponse response;
        const char* line;  // 41 columns: the last is the box's right frame
    } lines[] = {
        {"Fifteen Letters", TrainingResponse::injured, "Fifteen Lette is injured and can't train\xB3"},
        {"Fifteen Letterz", TrainingResponse::veryWell, "Fifteen Letterz - responded very well   \xB3"},
        {"Player 03", TrainingResponse::poorly, "Player 03 - responded poorly            \xB3"},
        {"Player 04", TrainingResponse::noImprovement, "Player 04 - no improvement              \xB3"},
        {"Player 05", TrainingResponse::well, "Player 05 - responded well              \xB3"},
        {"Player 06", TrainingResponse::injuredInTraining, "Player 06 - injured during training     \xB3"},
    };
    for (const auto& line : lines) {
        // Raised before use, so the first line goes to index 1 and the count always equals the
        // last index filled.
        ++report.players;
        report.lines[report.players] = {line.name, line.response};
    }
    // No keys are queued: the report has to print its lines and return without waiting for one.
    showTrainingReport(g, report);
    const Screen& sc = tg.screen;
    EXPECT_EQ(sc.textAt(7, 6, 20), "  Passing Practice  ");
    EXPECT_EQ(sc.textAt(7, 8, 19), "  Medium   Work Out");
    EXPECT_EQ(sc.foregroundAt(9, 8), colour::yellow);
    EXPECT_EQ(sc.textAt(6, 7, 2), "\xC4\xC4");
    for (int i = 1; i <= report.players; ++i) EXPECT_EQ(sc.textAt(36, 2 + i, 41), lines[i - 1].line) << i;
    EXPECT_EQ(tg.clock.now(), 6 * 450);  // the lines come one by one
}

TEST(TrainingScreen, KindAndIntensityChosenWithArrowsSpendOneDay) {
    TestGame tg;
    test::fillSquad(*tg.state, 14);
    Game g = tg.game();
    // Two steps down from kind 1 reach kind 3, and one step down from Light reaches Medium.
    // Neither 'x' nor 'q' ends the screen, as the Esc behind them is used up too.
    tg.keys.down(2).enter().down().type("x").enter().type("q").esc();
    showTrainingScreen(g);
    EXPECT_EQ(tg.keys.remaining(), 0u);
    EXPECT_EQ(tg.state->trainingDays, 2);
    const Screen& sc = tg.screen;
    EXPECT_EQ(sc.textAt(7, 6, 20), "  Passing Practice  ");
    EXPECT_EQ(sc.textAt(7, 8, 19), "  Medium   Work Out");
    EXPECT_EQ(test::trimmedRow(sc, 1), "  Esc - Main Menu");
    EXPECT_EQ(sc.foregroundAt(3, 1), colour::red);
    // Leaving puts back the light grey text and the full 25 rows.
    EXPECT_EQ(sc.textColorValue(), colour::lightGrey);
    EXPECT_EQ(sc.windowBottom(), 25);
}

TEST(TrainingScreen, ListsWrapAndEscLeavesWithoutUsingADay) {
    TestGame tg;
    test::fillSquad(*tg.state, 14);
    Game g = tg.game();
    const auto squadBefore = tg.state->Squad;
    // Up from the first kind wraps round to kind 7, the last in the list.
    tg.keys.up().esc();
    showTrainingScreen(g);
    const Screen& sc = tg.screen;
    // Kind k is on screen row 8 + k.
    EXPECT_EQ(sc.textAt(9, 15, 20), "  General Work      ");
    EXPECT_EQ(sc.backgroundAt(9, 15), colour::cyan);
    EXPECT_EQ(sc.backgroundAt(9, 9), colour::lightGrey);
    EXPECT_EQ(sc.textAt(9, 7, 20), "Choose Your Training");
    EXPECT_EQ(sc.textAt(51, 7, 10), " Days Left");
    EXPECT_EQ(sc.charAt(56, 8), '3');
    EXPECT_EQ(sc.textAt(3, 1, 19), "Esc - Main Menu   \xB3");
    EXPECT_TRUE(tg.state->Squad == squadBefore);
    EXPECT_EQ(tg.state->trainingDays, 3);

    // Intensity: Up from Light goes to Hard; Esc there also keeps the day.
    tg.keys.enter().up().esc();
    // A single Esc in the intensity list ends the whole screen. If it only stepped back to the
    // kinds, the call would ask for another key and find none.
    showTrainingScreen(g);
    EXPECT_EQ(sc.textAt(47, 15, 8), "Work Out");
    // Intensity k is on row 16 + k, so Light is on row 17 and Hard on row 19. sc refers to the
    // live screen, so these reads see the second visit.
    EXPECT_EQ(sc.textAt(46, 19, 10), "  Hard    ");
    EXPECT_EQ(sc.backgroundAt(46, 19), colour::cyan);
    EXPECT_EQ(sc.backgroundAt(46, 17), colour::lightGrey);
    EXPECT_TRUE(tg.state->Squad == squadBefore);
    EXPECT_EQ(tg.state->trainingDays, 3);
}

TEST(RestUnusedDays, EachDayLeftGivesEveryPlayerZeroOrOneStrength) {
    TestGame tg;
    test::fillSquad(*tg.state, 2);
    GameState& s = *tg.state;
    s.Squad[2].strength = 99;
    // Three days for two players make six draws. Player 1 gains 2 in all, from 50 to 52, and
    // player 2 gains a point each day, which is what takes him past the top value.
    tg.script().expect(2, 1).expect(2, 1).expect(2, 0).expect(2, 1).expect(2, 1).expect(2, 1);
    restUnusedDays(s, tg.scripted);
    EXPECT_TRUE(tg.scripted.done());
    EXPECT_EQ(s.Squad[1].strength, 52);
    EXPECT_EQ(s.Squad[2].strength, 100);  // 100, then 101 cut to 99, then 100
    // Resting reads the number of days left but does not use them up.
    EXPECT_EQ(s.trainingDays, 3);

    s.trainingDays = 0;
    restUnusedDays(s, tg.scripted);  // no draws
}

}  // namespace
}  // namespace pm
