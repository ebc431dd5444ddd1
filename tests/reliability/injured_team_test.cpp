// A Play with an injured man in the eleven and no fit team to be made.
#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "support/playable_game.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

// A squad of twelve: slot 11 injured, and the one reserve fit or injured.
struct TwelvePlayers : ::testing::Test {
    void SetUp() override {
        Game g = t.game();
        initMenuItems(*t.state);
        test::setUpPlayableGame(g);
        GameState& s = *t.state;
        for (int i = 13; i <= squadSize; ++i) s.Squad[i].name = Name::spaces(15);
        for (int i = 1; i <= 12; ++i) s.Squad[i].injuryWeeks = 0;
        s.Squad[11].injuryWeeks = 3;
    }
    test::TestGame t;
};

TEST_F(TwelvePlayers, AFitReserveMustTakeTheInjuredMansPlace) {
    Game g = t.game();
    EXPECT_THROW(runCommand(g, command::play), test::KeysExhausted);
    EXPECT_EQ(t.screen.textAt(30, 11, 21), "A Member Of Your Team");
    EXPECT_EQ(t.state->week, 1);
}

TEST_F(TwelvePlayers, WithNoFitReserveTheWeekIsPlayedAllTheSame) {
    // A sale of a fit man left ten fit players: refusing the week would stop
    // the game for good, since only a played week heals the reserves.
    t.state->Squad[12].injuryWeeks = 5;
    Game g = t.game();
    EXPECT_THROW(runCommand(g, command::play), test::KeysExhausted);
    EXPECT_NE(t.screen.textAt(30, 11, 21), "A Member Of Your Team");
    // The match screen's coin toss waits for its call.
    EXPECT_EQ(t.screen.textAt(33, 11, 8), "eads or ");
}

}  // namespace
}  // namespace pm
