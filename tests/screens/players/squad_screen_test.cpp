#include "screens/players/squad_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/keys.h"
#include "ui/squad_widgets.h"
#include "support/squad_fixture.h"
#include "rules/players/team_ratings.h"
#include "support/test_game.h"

namespace pm {
namespace {

using test::fillSquad;
using test::makePlayer;
using test::TestGame;

constexpr char square = static_cast<char>(0xFE);

// Yellow squares of the 20-square bar that starts at (x, y).
int filledSquares(const Screen& s, int x, int y) {
    int n = 0;
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(s.charAt(x + i, y), square);
        if (s.foregroundAt(x + i, y) == 14) ++n;
        else EXPECT_EQ(s.foregroundAt(x + i, y), 8);
    }
    return n;
}

// The squad screen from its opening, on a club in division 3 with fifteen
// players. Each run starts a fresh game, so a test that looks at the screen
// at several points runs it again with the longer key script.
struct SquadScreen : testing::Test {
    std::unique_ptr<TestGame> game;
    std::function<void(GameState&)> squadChanges;  // applied after the standard squad

    TestGame& t() { return *game; }
    GameState& s() { return *game->state; }
    const Screen& screen() { return game->screen; }

    // Runs the screen on the keys: true when it returned, false when it
    // wanted a key after the script had ended.
    bool run(const std::function<void(test::ScriptedKeyboard&)>& keys = {}) {
        game = std::make_unique<TestGame>();
        s().userDivision = 3;
        s().userSlot = 6;
        Team& club = s().teams[3][6];
        club.name = "Pitchmore";
        club.colour = 4;
        fillSquad(s(), 15);
        if (squadChanges) squadChanges(s());
        computeTeamRatings(s(), 6);
        if (keys) keys(game->keys);
        Game g = game->game();
        try {
            squadScreen(g);
            return true;
        } catch (const test::KeysExhausted&) {
            return false;
        }
    }

    std::string name(int slot) { return std::string(s().Squad[slot].name.view()); }
    // The cursor shows as light grey on the slot's colour (the console keeps
    // the low three bits of a background colour).
    bool highlighted(int slot) {
        const int bg = slot <= 11 ? (14 & 7) : slot <= 13 ? (9 & 7) : (8 & 7);
        for (int x = 60; x < 75; ++x)
            if (screen().backgroundAt(x, slot + 2) != bg || screen().foregroundAt(x, slot + 2) != 7) return false;
        return true;
    }
    std::string cardName() { return screen().textAt(13, 3, 15); }
};

using Keys = test::ScriptedKeyboard;

TEST_F(SquadScreen, OpensWithKeyHelpListCardRatingsAndNotesOfSlotOne) {
    EXPECT_FALSE(run());
    const Screen& sc = screen();
    EXPECT_EQ(sc.textAt(3, 1, 73),
              "Esc - Main Menu   \xB3   \x18\x19 - choose   \xB3   Enter - select   \xB3   T - Transfer");
    EXPECT_EQ(sc.foregroundAt(3, 1), 4);
    EXPECT_EQ(sc.foregroundAt(6, 1), 0);
    EXPECT_EQ(sc.foregroundAt(25, 1), 4);  // the arrows
    EXPECT_EQ(sc.foregroundAt(64, 1), 4);  // T

    // The list: shirt numbers 1-12, then 14 for slot 13, then none.
    EXPECT_EQ(sc.textAt(56, 3, 21), " 1  Player 01       G");
    EXPECT_EQ(sc.textAt(56, 14, 2), "12");
    EXPECT_EQ(sc.textAt(56, 15, 2), "14");
    EXPECT_EQ(sc.textAt(56, 16, 2), "  ");
    EXPECT_EQ(sc.textAt(60, 17, 9), "Player 15");
    EXPECT_EQ(sc.textAt(60, 18, 15), std::string(15, ' '));
    EXPECT_EQ(sc.foregroundAt(76, 3), 2);   // G green
    EXPECT_EQ(sc.foregroundAt(76, 4), 14);  // D yellow
    EXPECT_EQ(sc.foregroundAt(76, 8), 1);   // M blue
    EXPECT_EQ(sc.foregroundAt(76, 11), 4);  // A red
    EXPECT_EQ(sc.foregroundAt(60, 13), 14);  // slot 11
    EXPECT_EQ(sc.foregroundAt(60, 14), 9);   // slot 12
    EXPECT_EQ(sc.foregroundAt(57, 15), 9);   // slot 13's "14"
    EXPECT_EQ(sc.foregroundAt(60, 16), 8);   // slot 14
    EXPECT_TRUE(highlighted(1));
    EXPECT_FALSE(highlighted(2));
    EXPECT_EQ(sc.backgroundAt(75, 3), 7);

    // Card, ratings and notes of slot 1 and the user's club.
    EXPECT_EQ(cardName(), "Player 01      ");
    EXPECT_EQ(sc.foregroundAt(13, 3), 4);
    EXPECT_EQ(sc.textAt(6, 3, 7), "Name : ");
    EXPECT_EQ(sc.textAt(6, 15, 9), "Pitchmore");
    EXPECT_EQ(sc.foregroundAt(6, 15), 4);
    EXPECT_EQ(sc.textAt(6, 22, 10), "Aggression");
    EXPECT_EQ(filledSquares(sc, 17, 17), 11);  // defense 54
    EXPECT_EQ(sc.charAt(4, 14), static_cast<char>(0xDA));  // the card's shadow stays under the panel
    EXPECT_EQ(sc.charAt(20, 14), static_cast<char>(0xC4));
    EXPECT_EQ(sc.textAt(44, 17, 5), "Notes");
    EXPECT_EQ(sc.textAt(41, 18, 10), "   Okay   ");
}

TEST_F(SquadScreen, CursorWrapsAtBothEndsPastTheEmptySlots) {
    EXPECT_FALSE(run([](Keys& k) { k.up(); }));  // from slot 1 to the last occupied slot
    EXPECT_TRUE(highlighted(15));
    EXPECT_FALSE(highlighted(1));
    EXPECT_EQ(screen().foregroundAt(60, 3), 14);  // slot 1 drawn plain again
    EXPECT_EQ(cardName(), "Player 15      ");
    EXPECT_EQ(screen().charAt(20, 14), static_cast<char>(0xC4));  // moving redraws no box

    EXPECT_FALSE(run([](Keys& k) { k.up().down(); }));  // onto an empty slot: back to slot 1
    EXPECT_TRUE(highlighted(1));
    EXPECT_EQ(cardName(), "Player 01      ");
}

TEST_F(SquadScreen, FullSquadWrapsFromTwentyToOne) {
    squadChanges = [](GameState& st) { fillSquad(st, 20); };
    EXPECT_FALSE(run([](Keys& k) { k.down(19); }));
    EXPECT_TRUE(highlighted(20));
    EXPECT_FALSE(run([](Keys& k) { k.down(20); }));
    EXPECT_TRUE(highlighted(1));
    EXPECT_FALSE(run([](Keys& k) { k.up(); }));
    EXPECT_TRUE(highlighted(20));
}

TEST_F(SquadScreen, SwapBringsAReserveIntoTheTeamAndEscSortsByPosition) {
    squadChanges = [](GameState& st) { st.Squad[15] = makePlayer("Striker", 'A', 70); };
    auto mark = [](Keys& k) { k.down(2).enter(); };  // slot 3, a defender
    auto swap = [&](Keys& k) { mark(k); k.down(12).enter(); };  // with slot 15

    EXPECT_FALSE(run(mark));
    EXPECT_EQ(screen().charAt(59, 5), static_cast<char>(0x10));
    EXPECT_EQ(screen().foregroundAt(59, 5), 14);
    const Team before = s().teams[3][6];

    EXPECT_FALSE(run(swap));
    EXPECT_EQ(name(3), "Striker");
    EXPECT_EQ(name(15), "Player 03");
    EXPECT_EQ(screen().charAt(59, 5), ' ');
    EXPECT_EQ(screen().textAt(60, 5, 7), "Striker");
    EXPECT_TRUE(highlighted(15));
    EXPECT_EQ(cardName(), "Player 03      ");
    // The ratings follow the new eleven, on screen too.
    GameState copy = s();
    computeTeamRatings(copy, 6);
    EXPECT_EQ(s().teams[3][6], copy.teams[3][6]);
    EXPECT_NE(s().teams[3][6].attackRating, before.attackRating);
    EXPECT_EQ(filledSquares(screen(), 17, 19), (s().teams[3][6].attackRating * 2 + 5) / 10);

    EXPECT_TRUE(run([&](Keys& k) { swap(k); k.esc(); }));
    const std::string order = "GDDDMMMAAAA";
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(s().Squad[i].position, order[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_EQ(name(8), "Striker");  // moved along by the passes
    EXPECT_EQ(s().userDefenders, 3);
    EXPECT_EQ(s().userAttackers, 4);
    EXPECT_EQ(screen().windowRight(), 80);
    EXPECT_EQ(screen().textColorValue(), 7);
}

TEST_F(SquadScreen, MarkingAndConfirmingTheSameSlotChangesNothing) {
    EXPECT_FALSE(run([](Keys& k) { k.down(4).enter().enter(); }));
    EXPECT_EQ(screen().charAt(59, 7), ' ');
    EXPECT_TRUE(run([](Keys& k) { k.down(4).enter().enter().esc(); }));
    GameState fresh;
    fillSquad(fresh, 15);
    EXPECT_EQ(s().Squad, fresh.Squad);
}

TEST_F(SquadScreen, TransferFlagTogglesWithEitherCase) {
    EXPECT_FALSE(run([](Keys& k) { k.down().type("T"); }));
    EXPECT_TRUE(s().Squad[2].transferListed);
    EXPECT_EQ(screen().charAt(77, 4), '*');
    EXPECT_EQ(screen().foregroundAt(77, 4), 0);
    EXPECT_TRUE(highlighted(2));

    EXPECT_FALSE(run([](Keys& k) { k.down().type("Tt"); }));
    EXPECT_FALSE(s().Squad[2].transferListed);
    EXPECT_EQ(screen().charAt(77, 4), ' ');
    EXPECT_TRUE(highlighted(2));
}

TEST_F(SquadScreen, AMarkSurvivesTheTransferFlagRedraw) {
    EXPECT_FALSE(run([](Keys& k) { k.down().enter().type("t"); }));
    EXPECT_EQ(screen().charAt(59, 4), static_cast<char>(0x10));
    EXPECT_FALSE(run([](Keys& k) { k.down().enter().type("t").down().enter(); }));
    EXPECT_EQ(name(2), "Player 03");
    EXPECT_TRUE(s().Squad[3].transferListed);  // the flag went with the player
}

TEST_F(SquadScreen, TwoGoalkeepersInTheTeamCannotLeave) {
    squadChanges = [](GameState& st) { st.Squad[7].position = 'G'; };
    EXPECT_FALSE(run([](Keys& k) { k.esc(); }));  // waiting on the message
    EXPECT_EQ(name(2), "Player 07");
    EXPECT_EQ(test::trimmedRow(screen(), 25).substr(21), "Only one Goalkeeper allowed, <Enter>");
    EXPECT_EQ(t().speaker.tones, std::vector<int>{200});
    EXPECT_EQ(cardName(), "Player 01      ");
    EXPECT_EQ(screen().textAt(60, 4, 9), "Player 07");  // the list shows the new order

    // After the message the screen goes on: swap the second goalkeeper out.
    EXPECT_TRUE(run([](Keys& k) { k.esc().enter().down().enter().down(10).enter().esc(); }));
    int keepers = 0;
    for (int i = 1; i <= 11; ++i) keepers += s().Squad[i].position == 'G';
    EXPECT_EQ(keepers, 1);
    EXPECT_EQ(name(12), "Player 07");
    EXPECT_EQ(test::trimmedRow(screen(), 25), "");
}

TEST_F(SquadScreen, AThirdGoalkeeperAmongTheReservesIsAllowed) {
    squadChanges = [](GameState& st) { st.Squad[13].position = st.Squad[14].position = 'G'; };
    EXPECT_TRUE(run([](Keys& k) { k.esc(); }));
    EXPECT_TRUE(t().speaker.tones.empty());
}

TEST_F(SquadScreen, NoGoalkeeperAtAllIsAccepted) {
    squadChanges = [](GameState& st) { st.Squad[1].position = 'D'; };
    EXPECT_TRUE(run([](Keys& k) { k.esc(); }));
    EXPECT_EQ(name(1), "Player 01");
    EXPECT_EQ(s().userDefenders, 4);
}

TEST_F(SquadScreen, OtherKeysDoNothing) {
    // The blank marks slot 1 and the Enter at the end confirms it on itself.
    EXPECT_TRUE(run([](Keys& k) {
        k.type("x5 ").left().right().extended(0x3B).type("q").press(key::backspace).enter().esc();
    }));
    GameState fresh;
    fillSquad(fresh, 15);
    EXPECT_EQ(s().Squad, fresh.Squad);
    EXPECT_EQ(t().keys.remaining(), 0u);
}

TEST(PlayerCard, ShowsValuesAtItsCorner) {
    TestGame t;
    Game g = t.game();
    Player p = makePlayer("Hetherington", 'D', 50);
    p.age = 23;
    p.passing = 99;
    p.tackling = 0;
    p.shooting = 3;   // Round(4 / 5) = 1
    p.keeping = 1;    // Round(2 / 5) = 0
    p.speed = 150;    // never more than 20
    p.seasonGames = 7;
    p.seasonGoals = 12;
    p.totalGames = 123;
    p.totalGoals = 4;
    p.price = 2112;
    showPlayerCard(g, 6, 3, p);  // two columns right and one row down of the squad screen's card
    const Screen& sc = t.screen;
    EXPECT_EQ(sc.textAt(8, 4, 22), "Name : Hetherington   ");
    EXPECT_EQ(sc.foregroundAt(15, 4), 4);
    EXPECT_EQ(sc.charAt(39, 4), 'D');
    EXPECT_EQ(sc.textAt(49, 4, 2), "23");
    EXPECT_EQ(filledSquares(sc, 19, 6), 1);    // shooting
    EXPECT_EQ(filledSquares(sc, 19, 7), 20);   // passing 99
    EXPECT_EQ(filledSquares(sc, 19, 8), 0);    // tackling 0
    EXPECT_EQ(filledSquares(sc, 19, 9), 0);    // keeping 1
    EXPECT_EQ(filledSquares(sc, 19, 10), 20);  // speed 150
    EXPECT_EQ(filledSquares(sc, 19, 11), 10);  // morale 50
    EXPECT_EQ(sc.textAt(7, 13, 12), " Aggression ");
    EXPECT_EQ(sc.textAt(45, 6, 7), "Pld Gls");
    EXPECT_EQ(sc.textAt(42, 8, 10), "Ssn  7  12");
    EXPECT_EQ(sc.textAt(42, 10, 10), "Tot123   4");
    EXPECT_EQ(sc.foregroundAt(47, 8), 1);
    EXPECT_EQ(sc.textAt(42, 13, 9), "\x9C 2112000");
    EXPECT_EQ(sc.foregroundAt(44, 13), 4);
    // The frame's junctions.
    EXPECT_EQ(sc.charAt(6, 5), static_cast<char>(0xC3));
    EXPECT_EQ(sc.charAt(31, 3), static_cast<char>(0xC2));
    EXPECT_EQ(sc.charAt(31, 5), static_cast<char>(0xC1));
    EXPECT_EQ(sc.charAt(40, 5), static_cast<char>(0xC2));
    EXPECT_EQ(sc.charAt(41, 5), static_cast<char>(0xC1));
    EXPECT_EQ(sc.charAt(40, 12), static_cast<char>(0xC3));
    EXPECT_EQ(sc.charAt(53, 12), static_cast<char>(0xB4));
    EXPECT_EQ(sc.charAt(40, 14), static_cast<char>(0xC1));
    EXPECT_EQ(sc.foregroundAt(40, 14), 15);

    // A shorter name and price replace the longer ones completely.
    Player q = makePlayer("Ng", 'A', 20);
    q.price = 5;
    showPlayerCardValues(g, 6, 3, q);
    EXPECT_EQ(sc.textAt(15, 4, 15), "Ng             ");
    EXPECT_EQ(sc.textAt(44, 13, 8), "5000    ");
}

TEST(TeamRatingPanel, BarsAreRatingsOverFiveRounded) {
    TestGame t;
    Team& c = t.state->teams[0][20];
    c.name = "Rovers";
    c.colour = 9;
    c.keepingRating = 52;     // 10.4
    c.defenseRating = 53;     // 10.6
    c.midfieldRating = 100;
    c.attackRating = 2;
    c.moraleRating = 3;
    c.strengthRating = 0;
    c.aggressionRating = 99;
    Game g = t.game();
    showTeamRatings(g, 8, 13, 20, 0);
    const Screen& sc = t.screen;
    EXPECT_EQ(sc.textAt(10, 14, 15), "Rovers         ");
    EXPECT_EQ(sc.foregroundAt(10, 14), 9);
    EXPECT_EQ(sc.textAt(10, 15, 10), "   Keeping");
    EXPECT_EQ(sc.foregroundAt(10, 15), 0);
    const int expected[] = {10, 11, 20, 0, 1, 0, 20};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(filledSquares(sc, 21, 15 + i), expected[i]) << i;
}

TEST(PlayerNotes, InjuredOkayOrNeedsResting) {
    struct Case {
        int16_t strength, injuryWeeks;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {22, 0, "   Needs  ", "  Resting "},
        {23, 0, "   Okay   ", "          "},
        {90, 5, "  Injured ", "  5 weeks "},
        {90, 12, "  Injured ", " 12 weeks "},
    };
    TestGame t;
    fillSquad(*t.state, 14);
    Game g = t.game();
    drawPlayerNotesBox(g);
    for (const Case& c : cases) {
        t.state->Squad[4].strength = c.strength;
        t.state->Squad[4].injuryWeeks = c.injuryWeeks;
        showPlayerNotes(g, 4);
        EXPECT_EQ(t.screen.textAt(41, 18, 10), c.first) << c.strength << " " << c.injuryWeeks;
        EXPECT_EQ(t.screen.textAt(41, 19, 10), c.second) << c.strength << " " << c.injuryWeeks;
        EXPECT_EQ(t.screen.foregroundAt(43, 18), 14);
    }
    EXPECT_EQ(t.screen.textAt(44, 17, 5), "Notes");
}

TEST(SquadList, InjuredAndListedOnOneRowAtAnyColumn) {
    TestGame t;
    fillSquad(*t.state, 14);
    t.state->Squad[6].injuryWeeks = 3;
    t.state->Squad[6].transferListed = true;
    t.state->Squad[7].transferListed = true;
    Game g = t.game();
    showSquadList(g, 51);  // as the contract screen places it
    const Screen& sc = t.screen;
    EXPECT_EQ(sc.textAt(53, 8, 22), " 6  Player 06       I*");
    EXPECT_EQ(sc.foregroundAt(73, 8), 0);
    EXPECT_EQ(sc.foregroundAt(74, 8), 0);
    EXPECT_EQ(sc.textAt(73, 9, 2), "M*");
    EXPECT_EQ(sc.foregroundAt(73, 9), 1);
    EXPECT_EQ(sc.charAt(51, 2), static_cast<char>(0xDA));
    EXPECT_EQ(sc.charAt(75, 23), static_cast<char>(0xD9));
}

}  // namespace
}  // namespace pm
