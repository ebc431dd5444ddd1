// Squads that the rules of the squad screen and of Play could trap: a second
// goalkeeper with no outfield reserve to take his place, injured men with no
// fit team to be made.
#include <gtest/gtest.h>

#include "app/main_loop.h"
#include "rules/players/team_selection.h"
#include "screens/players/squad_screen.h"
#include "ui/squad_widgets.h"
#include "support/squad_fixture.h"
#include "rules/players/team_ratings.h"
#include "support/test_game.h"

namespace pm {
namespace {

struct SmallSquad : ::testing::Test {
    // count players in a 1-4-3-3 order; the listed slots made goalkeepers.
    void make(int count, std::initializer_list<int> keepers) {
        GameState& s = *t.state;
        s.userDivision = 3;
        s.userSlot = 6;
        s.teams[3][6].name = "Pitchmore";
        test::fillSquad(s, count);
        for (int k : keepers) s.Squad[k].position = goalkeeper;
        computeTeamRatings(s, 6);
    }
    bool leaves() {
        Game g = t.game();
        try {
            squadScreen(g);
            return true;
        } catch (const test::KeysExhausted&) {
            return false;
        }
    }
    test::TestGame t;
};

TEST_F(SmallSquad, TwoGoalkeepersAmongElevenMenMayLeave) {
    // Both keepers must play: there is nobody else.
    make(11, {7});
    t.keys.esc();
    EXPECT_TRUE(leaves());
    EXPECT_EQ(t.state->Squad[2].position, goalkeeper);
}

TEST_F(SmallSquad, TwoGoalkeepersWithOnlyGoalkeepersInReserveMayLeave) {
    make(13, {7, 12, 13});
    t.keys.esc();
    EXPECT_TRUE(leaves());
}

TEST_F(SmallSquad, TwoGoalkeepersWithAnOutfieldReserveMustChange) {
    make(12, {7});
    t.keys.esc();
    EXPECT_FALSE(leaves());
    EXPECT_NE(test::trimmedRow(t.screen, 25).find("Only one Goalkeeper allowed"), std::string::npos);
}

TEST(FitEleven, CountsOutfieldMenAndOneGoalkeeper) {
    struct Case {
        const char* squad;  // positions, a lower-case letter for an injured man
        bool possible;
    };
    const Case cases[] = {
        {"GDDDDMMMAAA", true},
        {"GDDDDMMMAAa", false},
        {"GDDDDMMMAAaD", true},
        {"GDDDDMMMAAaG", false},  // the fit reserve is a second goalkeeper
        {"gDDDDMMMAAAD", true},   // no goalkeeper at all is a team
        {"GDDDDMMMAA", false},    // ten men
        {"GGDDDDMMMAAa", false},
    };
    for (const Case& c : cases) {
        auto s = std::make_unique<GameState>();
        const std::string_view squad = c.squad;
        for (std::size_t i = 0; i < squad.size(); ++i) {
            Player& p = s->Squad[static_cast<int>(i) + 1];
            p = test::makePlayer("Man", static_cast<char>(std::toupper(squad[i])));
            p.injuryWeeks = std::islower(static_cast<unsigned char>(squad[i])) ? 2 : 0;
        }
        EXPECT_EQ(fitElevenPossible(*s), c.possible) << c.squad;
    }
}

}  // namespace
}  // namespace pm
