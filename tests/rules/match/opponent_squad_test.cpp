/*
 * Checks how an opponent's 13 players get names and positions when loadOpponentSquad runs against
 * a scripted list of draws. The names come from the club's record in the teams file and stay the
 * same between loads, while the positions depend on the draws. Bad input either throws before a
 * draw is taken or leaves the squad as it was.
 */
#include "rules/match/opponent_squad.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>

#include "support/test_game.h"

namespace pm {
namespace {

using test::TestGame;

class OpponentSquadTest : public ::testing::Test {
protected:
    OpponentSquadTest() {
        // Teams.Dat with 92 records; the club in Division Two slot 7 uses record 92.
        t.state->teams[2][7].recordNo = 92;
    }
    // Players count from 1, so index 0 is left out.
    std::string positions() const {
        std::string p;
        for (int k = 1; k <= 13; ++k) p += t.state->OpponentSquad.position[k];
        return p;
    }
    TestGame t;
};

TEST_F(OpponentSquadTest, TwoLoadsGiveTheSameNamesAndTheDrawnPositions) {
    // Three draws of random(2) belong to each load. The counts checked below cover the first
    // eleven: GDDDDDMMMAA is 5-3-2, and the last two letters are substitutes.
    t.script().expect(2, 1).expect(2, 1).expect(2, 1).expect(2, 0).expect(2, 0).expect(2, 0);

    loadOpponentSquad(*t.state, t.chooser, t.files, 7, 2);
    EXPECT_EQ(positions(), "GDDDDDMMMAAAM");
    EXPECT_EQ(t.state->opponentDefenders, 5);
    EXPECT_EQ(t.state->opponentMidfielders, 3);
    EXPECT_EQ(t.state->opponentAttackers, 2);
    for (int k = 1; k <= 13; ++k) {
        char want[16];
        std::snprintf(want, sizeof want, "P92-%02d", k);
        EXPECT_EQ(t.state->OpponentSquad.name[k].view(), want);
    }
    const OpponentPlayers first = t.state->OpponentSquad;

    loadOpponentSquad(*t.state, t.chooser, t.files, 7, 2);
    EXPECT_EQ(positions(), "GDDDDMMMAAADD");
    EXPECT_EQ(t.state->opponentDefenders, 4);
    EXPECT_EQ(t.state->opponentMidfielders, 3);
    EXPECT_EQ(t.state->opponentAttackers, 3);
    for (int k = 1; k <= 13; ++k) EXPECT_EQ(t.state->OpponentSquad.name[k], first.name[k]);
    EXPECT_TRUE(t.scripted.done());
}

TEST_F(OpponentSquadTest, MissingRecordStopsWith100BeforeAnyDrawOrChange) {
    // One record too few for record number 92.
    t.files.setTeams(test::sampleTeamsFile(91));
    t.state->OpponentSquad.name[1] = "Before";
    t.state->opponentAttackers = 9;
    t.script();  // no draws expected
    int code = 0;
    try {
        loadOpponentSquad(*t.state, t.chooser, t.files, 7, 2);
    } catch (const DataFileError& e) {
        code = e.code;
    }
    EXPECT_EQ(code, 100);
    EXPECT_EQ(t.state->OpponentSquad.name[1].view(), "Before");
    EXPECT_EQ(t.state->opponentAttackers, 9);
}

TEST_F(OpponentSquadTest, SlotOutsideTheLeagueChangesNothing) {
    t.script();
    const GameState before = *t.state;
    // Slots 0 and 21 and divisions -1 and 4 lie just outside the accepted ranges; the call returns
    // quietly instead of throwing.
    for (auto [slot, division] : {std::pair{-1, 3}, std::pair{0, 0}, std::pair{21, 1}, std::pair{5, 4}, std::pair{5, -1}})
        loadOpponentSquad(*t.state, t.chooser, t.files, slot, division);
    EXPECT_EQ(t.state->OpponentSquad.name[1], before.OpponentSquad.name[1]);
    EXPECT_EQ(t.state->opponentDefenders, before.opponentDefenders);
}

}  // namespace
}  // namespace pm
