#include "rules/transfers/transfer_list.h"

#include <gtest/gtest.h>

#include <string_view>

#include "app/main_loop.h"
#include "app/new_game.h"
#include "rules/players/surnames.h"
#include "support/test_game.h"
#include "support/market_fixture.h"

namespace pm {
namespace {

using test::ScriptedRandom;
using test::TestGame;

struct ListCounts {
    int a = 0, m = 0, d = 0, g = 0;
};

ListCounts countList(const GameState& s) {
    ListCounts c;
    for (int i = 1; i <= transferListSize; ++i) {
        switch (s.TransferList[i].position) {
            case 'A': ++c.a; break;
            case 'M': ++c.m; break;
            case 'D': ++c.d; break;
            case 'G': ++c.g; break;
            default: ADD_FAILURE() << "slot " << i << " has no position";
        }
    }
    return c;
}

int usedPairs(const GameState& s) {
    int n = 0;
    for (int rec = 1; rec <= teamRecordCount; ++rec)
        for (int k = 14; k <= 20; ++k) n += s.listedNameUsed[rec][k] ? 1 : 0;
    return n;
}

// The list holds 9, 9, 9 and 5 by position, the counts say so, every player
// has a name and a club of the league that is not the user's.
void expectSoundList(const GameState& s) {
    const ListCounts c = countList(s);
    EXPECT_EQ(c.a, 9);
    EXPECT_EQ(c.m, 9);
    EXPECT_EQ(c.d, 9);
    EXPECT_EQ(c.g, 5);
    EXPECT_EQ(s.listAttackers, 9);
    EXPECT_EQ(s.listMidfielders, 9);
    EXPECT_EQ(s.listDefenders, 9);
    EXPECT_EQ(s.listGoalkeepers, 5);
    for (int i = 1; i <= transferListSize; ++i) {
        const ClubRef o = s.transferOrigin[i];
        ASSERT_GE(o.division, 0);
        ASSERT_LE(o.division, 3);
        ASSERT_GE(o.slot, 1);
        ASSERT_LE(o.slot, 20);
        EXPECT_FALSE(o.division == s.userDivision && o.slot == s.userSlot) << "slot " << i;
        EXPECT_FALSE(isEmptySlot(s.TransferList[i]));
        EXPECT_GT(s.TransferList[i].name.length(), 0);
    }
}

TEST(TransferList, GeneratedWholeWithNineNineNineFiveAndOnePairPerPlayer) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        TestGame t(seed);
        test::fillMarketLeague(*t.state);
        t.state->listAttackers = 4;  // left over from an earlier game
        t.state->listedNameUsed[3][17] = true;
        Game g = t.game();
        generateTransferList(g.state, g.random);
        expectSoundList(*t.state);
        EXPECT_EQ(usedPairs(*t.state), 32);
        for (int i = 1; i <= transferListSize; ++i) {
            EXPECT_FALSE(t.state->TransferList[i].transferListed);
            EXPECT_EQ(t.state->TransferList[i].injuryWeeks, 0);
        }
    }
}

TEST(TransferList, RefreshAfterPlayKeepsEveryPositionAndUsesEachPairOnce) {
    TestGame t(5);
    test::fillMarketLeague(*t.state);
    Game g = t.game();
    generateTransferList(g.state, g.random);
    // 79 clubs with 7 numbers each can be credited 553 times in all.
    for (int round = 1; round <= 500; ++round) {
        const GameState before = *t.state;
        refreshListPlace(g.state, g.random);
        const int slot = t.state->replacedListSlot;
        ASSERT_GE(slot, 1);
        ASSERT_LE(slot, 32);
        EXPECT_EQ(t.state->TransferList[slot].position, before.TransferList[slot].position);
        for (int i = 1; i <= transferListSize; ++i)
            if (i != slot) {
                ASSERT_EQ(t.state->TransferList[i], before.TransferList[i]);
            }
        ASSERT_EQ(usedPairs(*t.state), 32 + round) << "round " << round;
    }
    expectSoundList(*t.state);
}

TEST(TransferList, ExhaustedPairsStartAfreshInsteadOfHanging) {
    TestGame t(9);
    test::fillMarketLeague(*t.state);
    Game g = t.game();
    generateTransferList(g.state, g.random);
    // Many seasons of refreshes: far more than the 553 pairs there are.
    for (int round = 1; round <= 2000; ++round) refreshListPlace(g.state, g.random);
    expectSoundList(*t.state);

    // Every pair of every club but the user's is used: only the user's own
    // club, which is never credited, has pairs left.
    GameState& s = *t.state;
    for (int rec = 1; rec <= teamRecordCount; ++rec) s.listedNameUsed[rec].fill(true);
    const int own = s.teams[s.userDivision][s.userSlot].recordNo;
    s.listedNameUsed[own].fill(false);
    EXPECT_FALSE(listDrawPossible(s));
    --s.listDefenders;
    s.TransferList[4].position = 'D';
    replaceListedPlayer(g.state, g.random, 4);
    EXPECT_EQ(s.TransferList[4].position, 'D');
    EXPECT_EQ(usedPairs(s), 1);
    EXPECT_TRUE(listDrawPossible(s));
}

TEST(TransferList, TheLastFreePairIsUsedBeforeAnythingIsCleared) {
    TestGame t(4);
    test::fillMarketLeague(*t.state);
    GameState& s = *t.state;
    Game g = t.game();
    generateTransferList(g.state, g.random);
    for (int rec = 1; rec <= teamRecordCount; ++rec) s.listedNameUsed[rec].fill(true);
    s.listedNameUsed[s.teams[1][9].recordNo][16] = false;
    EXPECT_TRUE(listDrawPossible(s));
    const char pos = s.TransferList[10].position;
    --*listPositionCount(s, pos);
    replaceListedPlayer(g.state, g.random, 10);
    EXPECT_EQ(s.transferOrigin[10], (ClubRef{1, 9}));
    EXPECT_TRUE(s.listedNameUsed[s.teams[1][9].recordNo][16]);
    EXPECT_FALSE(listDrawPossible(s));
    expectSoundList(s);
}

TEST(TransferList, ReplacementWithoutRoomCountsTheListAgain) {
    // A caller that forgot to take the old player off the counts leaves no
    // position with room; the list is counted again rather than drawn for ever.
    TestGame t(6);
    test::fillMarketLeague(*t.state);
    Game g = t.game();
    generateTransferList(g.state, g.random);
    const char pos = t.state->TransferList[17].position;
    replaceListedPlayer(g.state, g.random, 17);
    EXPECT_EQ(t.state->TransferList[17].position, pos);
    expectSoundList(*t.state);
}

TEST(TransferList, ACandidateFailsOnAUsedPairAFullPositionOrTheUsersClub) {
    TestGame t;
    test::fillMarketLeague(*t.state);
    GameState& s = *t.state;
    s.userDivision = 2;
    s.userSlot = 4;
    s.listAttackers = 9;
    s.listMidfielders = 3;
    s.listGoalkeepers = 4;
    s.listDefenders = 8;
    s.listedNameUsed[s.teams[1][7].recordNo][15] = true;
    const int names = static_cast<int>(surnameGroup(surnameGroupFor(1)).size());
    ScriptedRandom& r = t.script();
    // Division 1, team 7, number 15: already credited.
    r.expect(80, 26).expect(7, 1);
    test::scriptListedPlayer(r, 1, 'M');
    // Division 0, team 3: an attacker, but there are nine already.
    r.expect(80, 2).expect(7, 0);
    test::scriptListedPlayer(r, 0, 'A');
    // The user's own club.
    r.expect(80, 43).expect(7, 6);
    test::scriptListedPlayer(r, 2, 'D');
    // Division 3, team 20, number 20: taken.
    r.expect(80, 79).expect(7, 6);
    test::scriptListedPlayer(r, 3, 'G');
    test::scriptSurname(r, names);
    Game g = t.game();
    replaceListedPlayer(g.state, g.random, 12);
    EXPECT_TRUE(r.done());
    EXPECT_EQ(s.TransferList[12].position, 'G');
    EXPECT_EQ(s.TransferList[12].name.view(), surnameGroup(surnameGroupFor(1))[0]);
    EXPECT_EQ(s.transferOrigin[12], (ClubRef{3, 20}));
    EXPECT_TRUE(s.listedNameUsed[s.teams[3][20].recordNo][20]);
    EXPECT_EQ(s.listGoalkeepers, 5);
    EXPECT_EQ(s.listAttackers, 9);
    EXPECT_EQ(s.listDefenders, 8);
    EXPECT_EQ(s.listMidfielders, 3);
    EXPECT_FALSE(s.listedNameUsed[s.teams[2][4].recordNo][20]);
}

// Scripted draws first, then the seeded generator: a test can fix the first
// place of a whole list and let the other 31 come as they come.
class ScriptThenSeeded final : public Random {
public:
    explicit ScriptThenSeeded(ScriptedRandom& script) : script_(script) {}
    int32_t random(int32_t n) override { return script_.done() ? seeded_.random(n) : script_.random(n); }
    void seed(uint64_t) override {}

private:
    ScriptedRandom& script_;
    GameRandom seeded_{3};
};

TEST(TransferList, TheFirstListLeansTowardsTheLowerDivisions) {
    // Generating the whole list draws random(11) for divisions 0-2 and moves
    // the club one division down when it is above 2; the team slot stays.
    struct Case {
        int pick, lean, division;
    };
    const Case cases[] = {{5, 2, 0}, {5, 3, 1}, {45, 10, 3}, {65, -1, 3}};
    const int names = static_cast<int>(surnameGroup(surnameGroupFor(1)).size());
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pick " << c.pick << " lean " << c.lean);
        TestGame t;
        test::fillMarketLeague(*t.state);
        GameState& s = *t.state;
        s.userSlot = 1;
        ScriptedRandom script;
        script.expect(80, c.pick).expect(7, 3);
        if (c.lean >= 0) script.expect(11, c.lean);
        test::scriptListedPlayer(script, c.division, 'M');
        test::scriptSurname(script, names);
        ScriptThenSeeded random(script);
        Game g{s, t.screen, t.keys, t.clock, t.speaker, random, t.files};
        generateTransferList(g.state, g.random);
        const int team = c.pick % 20 + 1;
        EXPECT_EQ(s.TransferList[1].position, 'M');
        EXPECT_EQ(s.transferOrigin[1], (ClubRef{static_cast<int16_t>(c.division), static_cast<int16_t>(team)}));
        EXPECT_TRUE(s.listedNameUsed[s.teams[c.division][team].recordNo][17]);
        expectSoundList(s);
    }
}

TEST(TransferList, ABrokenGeneratorStillFillsTheListAndEveryPlaceAgain) {
    // A stuck generator names one club, one number and one kind of player
    // every time: after its run of candidates each place takes the first
    // free pair, at the first position with room.
    for (int32_t value : test::stuckValues) {
        SCOPED_TRACE(testing::Message() << "draws at " << value);
        TestGame t;
        test::fillMarketLeague(*t.state);
        GameState& s = *t.state;
        test::StuckRandom stuck(value);
        Game g{s, t.screen, t.keys, t.clock, t.speaker, stuck, t.files};
        generateTransferList(g.state, g.random);
        expectSoundList(s);
        EXPECT_EQ(usedPairs(s), 32);
        for (int round = 1; round <= 3; ++round) {
            refreshListPlace(g.state, g.random);
            expectSoundList(s);
        }
        EXPECT_EQ(usedPairs(s), 35);
    }
}

TEST(TransferList, ANewGameStartsWithAFullList) {
    TestGame t(8);
    t.keys.enter().enter();
    for (int i = 0; i < 8; ++i) t.keys.enter();
    Game g = t.game();
    setUpNewGame(g);
    expectSoundList(*t.state);
    EXPECT_EQ(usedPairs(*t.state), 32);
    EXPECT_FALSE(t.state->marketOpen);
}

}  // namespace
}  // namespace pm
