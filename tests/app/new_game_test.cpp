/*
 * Checks the setting up of a new game, from the rating draws of one computer club to a whole
 * career opened in Division Three. The lower tests script the random draws with exact ranges and
 * values, so both the results and the order of the draws are pinned. The dialog tests queue keys
 * first, run the dialog, then read the returned choice and the cells left on the screen. The last
 * tests join the steps: difficulty and club are chosen, the league is built around the club, and
 * the first season opens with its opponent, money and cup draw. They put stale values in the state
 * beforehand to show that the set-up clears them.
 */
#include "app/new_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "rules/career/new_career.h"
#include "screens/career/new_game_dialogs.h"
#include "state/league_data.h"
#include "support/test_game.h"
#include "ui/toolkit.h"

namespace pm {
namespace {

// The seven draws of one computer club, all giving value.
void expectClubDraws(test::ScriptedRandom& r, int difficulty, int value = 0) {
    // The range grows with the difficulty: 13 values at difficulty 1 and 22 at difficulty 4. These
    // four draws must come before the three fixed ones, because the script is matched in order.
    for (int i = 0; i < 4; ++i) r.expect(3 * difficulty + 10, value);
    r.expect(60, value).expect(50, value).expect(60, value);
}

// The lowest rating is 7 * (4 - d) + 6 * difficulty. Division 1 at difficulty 2 gives 21 + 12 =
// 33, and the highest draw, 15, makes 48. Row 0 of the table is empty because difficulties start
// at 1.
TEST(ComputerRatings, RangesFollowTheDivisionAndTheDifficulty) {
    // Lowest and highest of the first four ratings, divisions 0 to 3.
    const int ranges[5][4][2] = {
        {},
        {{34, 46}, {27, 39}, {20, 32}, {13, 25}},
        {{40, 55}, {33, 48}, {26, 41}, {19, 34}},
        {{46, 64}, {39, 57}, {32, 50}, {25, 43}},
        {{52, 73}, {45, 66}, {38, 59}, {31, 52}},
    };
    for (int difficulty = 1; difficulty <= 4; ++difficulty)
        for (int d = 0; d < 4; ++d)
            for (int high = 0; high <= 1; ++high) {
                test::ScriptedRandom r;
                const int skillRange = 3 * difficulty + 10;
                // A draw of range n gives 0 to n - 1, so the two passes hit both ends of each
                // rating.
                for (int i = 0; i < 4; ++i) r.expect(skillRange, high ? skillRange - 1 : 0);
                r.expect(60, high ? 59 : 0).expect(50, high ? 49 : 0).expect(60, high ? 59 : 0);
                Team team;
                drawComputerRatings(r, team, d, difficulty);
                const int want = ranges[difficulty][d][high];
                EXPECT_EQ(team.keepingRating, want) << difficulty << " " << d;
                EXPECT_EQ(team.defenseRating, want);
                EXPECT_EQ(team.midfieldRating, want);
                EXPECT_EQ(team.attackRating, want);
                // Morale, strength and aggression depend on neither division nor difficulty.
                // Morale and aggression are 15 plus a draw of 60, strength is 25 plus a draw of
                // 50, so all three end at 74.
                EXPECT_EQ(team.moraleRating, high ? 74 : 15);
                EXPECT_EQ(team.strengthRating, high ? 74 : 25);
                EXPECT_EQ(team.aggressionRating, high ? 74 : 15);
                // Fails if the function drew fewer numbers than were scripted.
                EXPECT_TRUE(r.done());
            }
}

// Seven different draw values show up any swapped pair of ratings, which the equal values of the
// range test would hide. The last three are 5 + 15, 6 + 25 and 7 + 15.
TEST(ComputerRatings, EachRatingIsItsOwnDrawInRatingOrder) {
    test::ScriptedRandom r;
    r.expect(16, 1).expect(16, 2).expect(16, 3).expect(16, 4).expect(60, 5).expect(50, 6).expect(60, 7);
    Team team;
    drawComputerRatings(r, team, 1, 2);
    EXPECT_EQ(team.keepingRating, 1 + 21 + 12);
    EXPECT_EQ(team.defenseRating, 2 + 33);
    EXPECT_EQ(team.midfieldRating, 3 + 33);
    EXPECT_EQ(team.attackRating, 4 + 33);
    EXPECT_EQ(team.moraleRating, 20);
    EXPECT_EQ(team.strengthRating, 31);
    EXPECT_EQ(team.aggressionRating, 22);
}

// Division d takes twenty records from its own block of the teams file, starting at record 1, 23,
// 47 or 71. The chosen club is passed over where it stands in a block, and the records after it
// move up one slot.
struct LeagueBuild : ::testing::Test {
    // Builds the league for the chosen record with every draw scripted; the
    // user's club lands in Division Three slot userSlot.
    void build(int chosen, int difficulty, int userSlot) {
        t.state->difficulty = static_cast<int16_t>(difficulty);
        // On entry to buildLeague userSlot holds the chosen club's record number, 1 to 92. On
        // return it holds the slot in Division Three, 1 to 20, so a second build must set it
        // again.
        t.state->userSlot = static_cast<int16_t>(chosen);
        test::ScriptedRandom& r = t.script();
        // All 80 places get computer ratings, including the one the user's club then takes over.
        // The slot is drawn only after these 560 draws, from 0 to 19, hence userSlot - 1.
        for (int club = 0; club < 80; ++club) expectClubDraws(r, difficulty);
        r.expect(20, userSlot - 1);
        buildLeague(*t.state, r, t.files);
        EXPECT_TRUE(r.done());
    }
    std::vector<int> records(int d) {
        std::vector<int> v;
        for (int k = 1; k <= 20; ++k) v.push_back(t.state->teams[d][k].recordNo);
        return v;
    }
    // v with the user's slot holding the chosen club's record.
    static std::vector<int> withUser(std::vector<int> v, int slot, int record) {
        // Slots count from 1 and the vector from 0.
        v[static_cast<std::size_t>(slot - 1)] = record;
        return v;
    }
    // Both ends are included. The default skip of 0 leaves nothing out, since record numbers start
    // at 1.
    static std::vector<int> range(int first, int last, int skip = 0) {
        std::vector<int> v;
        for (int r = first; r <= last; ++r)
            if (r != skip) v.push_back(r);
        return v;
    }
    test::TestGame t;
};

TEST_F(LeagueBuild, PremierLeagueClubStartsInDivisionThreeAndTheFirstTwentyOthersPlayOnTop) {
    build(5, 1, 7);
    // Without record 5 the block must reach to 21 to fill twenty slots. The other blocks do not
    // contain record 5 and keep their usual first twenty.
    EXPECT_EQ(records(0), range(1, 21, 5));
    EXPECT_EQ(records(1), range(23, 42));
    EXPECT_EQ(records(2), range(47, 66));
    EXPECT_EQ(records(3), withUser(range(71, 90), 7, 5));
    GameState& st = *t.state;
    EXPECT_EQ(st.userSlot, 7);
    EXPECT_EQ(st.teams[3][7].name.view(), "Club 05");
    EXPECT_EQ(st.teams[3][7].colour, 1 + 5 % 6);
    // The displaced club has left the game: its record number goes with it,
    // so the slot's players are the chosen club's after the manager moves on.
    EXPECT_EQ(st.teams[3][7].recordNo, 5);
    // Record 6 has moved up into slot 5, and its name and colour have come with it.
    EXPECT_EQ(st.teams[0][5].name.view(), "Club 06");
    EXPECT_EQ(st.teams[0][5].colour, 1 + 6 % 6);
    EXPECT_EQ(st.teams[0][1].attackRating, 34);
    EXPECT_EQ(st.teams[3][1].attackRating, 13);
}

TEST_F(LeagueBuild, DivisionThreeClubDisplacesOneOfItsOwnBlock) {
    build(80, 4, 20);
    EXPECT_EQ(records(0), range(1, 20));
    EXPECT_EQ(records(1), range(23, 42));
    EXPECT_EQ(records(2), range(47, 66));
    // Passing over record 80 brings in record 91 at slot 20. That is the very slot drawn for the
    // user, so 91 is replaced by 80.
    EXPECT_EQ(records(3), withUser(range(71, 91, 80), 20, 80));
    EXPECT_EQ(t.state->userSlot, 20);
    EXPECT_EQ(t.state->teams[3][20].name.view(), "Club 80");
    EXPECT_EQ(t.state->teams[3][20].recordNo, 80);
    EXPECT_EQ(t.state->teams[2][20].keepingRating, 38);
}

// Records 46 and 92 lie beyond the first twenty of their blocks, so choosing them shifts no other
// club. The second build runs on the state left by the first.
TEST_F(LeagueBuild, ClubsOfTheMiddleBlocksAndTheLastRecord) {
    build(46, 2, 1);
    EXPECT_EQ(records(1), range(23, 42));
    EXPECT_EQ(t.state->teams[3][1].name.view(), "Club 46");
    build(92, 3, 3);
    EXPECT_EQ(records(3), withUser(range(71, 90), 3, 92));
    EXPECT_EQ(t.state->teams[3][3].name.view(), "Club 92");
}

// A Teams.Dat whose club names are given; the rest as in the sample file.
std::vector<uint8_t> teamsNamed(const std::vector<std::string>& names) {
    std::vector<TeamRecord> recs(teamRecordCount);
    for (int r = 1; r <= teamRecordCount; ++r) {
        TeamRecord& rec = recs[static_cast<std::size_t>(r - 1)];
        char buf[16];
        std::snprintf(buf, sizeof buf, "Club %02d", r);
        // Both branches yield a temporary string that lives until the end of this statement.
        // Records past the end of names get the numbered name.
        rec.clubName = std::string_view(static_cast<std::size_t>(r) <= names.size() ? names[static_cast<std::size_t>(r - 1)] : std::string(buf));
        rec.colour = 3;
        for (int k = 1; k <= 14; ++k) rec.playerName[k] = "P";
    }
    return encodeTeamsFile(recs);
}

// Code order puts capitals before small letters, so "Zulu" comes before "alpha". The two clubs
// called "Same" can be told apart only by their record numbers.
TEST(ClubList, SortedByCodeOrderWithEqualNamesInFileOrderThenThreeRandoms) {
    test::TestGame t;
    t.files.setTeams(teamsNamed({"Zulu", "alpha", "Alpha", "Same", "Al", "Same", "Club 99", "Club 00"}));
    ClubList list;
    readClubList(t.files, list);
    EXPECT_EQ(list[1].name.view(), "Al");
    EXPECT_EQ(list[1].recordNo, 5);
    EXPECT_EQ(list[2].name.view(), "Alpha");
    EXPECT_EQ(list[3].name.view(), "Club 00");
    EXPECT_EQ(list[3].recordNo, 8);
    EXPECT_EQ(list[4].name.view(), "Club 09");  // records 9 to 92 follow in their order
    // Records 9 to 92 are 84 clubs, filling entries 4 to 87.
    EXPECT_EQ(list[87].name.view(), "Club 92");
    EXPECT_EQ(list[88].name.view(), "Club 99");
    EXPECT_EQ(list[89].recordNo, 4);  // "Same", record 4 before record 6
    EXPECT_EQ(list[90].recordNo, 6);
    EXPECT_EQ(list[91].name.view(), "Zulu");
    EXPECT_EQ(list[92].name.view(), "alpha");
    for (int k = 93; k <= 95; ++k) EXPECT_EQ(list[k].name.view(), "Random");
}

// One record short of the 92 that the list needs: the read must throw, not return a partly filled
// list.
TEST(ClubList, ShortTeamsFileStopsTheGame) {
    test::TestGame t;
    t.files.setTeams(test::sampleTeamsFile(91));
    ClubList list;
    EXPECT_THROW(readClubList(t.files, list), DataFileError);
}

// The list is laid out down the columns, so an entry's number is 19 * (column - 1) + row. The 92
// clubs and three Random entries fill the 95 places exactly.
struct ClubDialog : ::testing::Test {
    // Keys must be queued before this call, as the dialog reads them until Enter.
    int choose() {
        Game g = t.game();
        return chooseClub(g);
    }
    test::TestGame t;
};

TEST_F(ClubDialog, ShowsFiveColumnsOfNineteenWithTheCursorOnTheFirst) {
    t.keys.enter();
    EXPECT_EQ(choose(), 1);
    const Screen& s = t.screen;
    EXPECT_EQ(s.textAt(1, 4, 15), "Club 01        ");
    EXPECT_EQ(s.foregroundAt(1, 4), colour::lightGrey);
    EXPECT_EQ(s.backgroundAt(15, 4), colour::black);
    EXPECT_EQ(s.textAt(17, 4, 7), "Club 20");
    EXPECT_EQ(s.backgroundAt(17, 4), colour::lightGrey);
    EXPECT_EQ(s.foregroundAt(17, 4), colour::black);
    EXPECT_EQ(s.textAt(1, 22, 7), "Club 19");
    EXPECT_EQ(s.textAt(65, 4, 7), "Club 77");
    EXPECT_EQ(s.textAt(65, 19, 7), "Club 92");
    EXPECT_EQ(s.textAt(65, 20, 6), "Random");
    EXPECT_EQ(s.textAt(65, 22, 6), "Random");
    EXPECT_EQ(s.backgroundAt(80, 23), colour::black);  // the shadow
    EXPECT_EQ(s.textAt(3, 1, 4), "\x18\x19\x1B\x1A");
    EXPECT_EQ(s.foregroundAt(3, 1), colour::red);
    EXPECT_EQ(s.textAt(7, 1, 22), " - Choose Your Team   ");
    EXPECT_EQ(s.textAt(29, 1, 18), "\xB3   Enter - Select");
    EXPECT_EQ(s.windowRight(), 80);
}

TEST_F(ClubDialog, ArrowsWrapInBothDirections) {
    struct Case {
        std::vector<int> scans;
        int record;
    };
    // Each arrow wraps within its own row or column: Up from the first row goes to row 19 of the
    // same column, not to the column before.
    const Case cases[] = {
        {{key::left}, 77},                        // first column to the fifth
        {{key::right, key::right}, 39},           // third column
        {{key::right, key::right, key::right, key::right, key::right}, 1},
        {{key::up, key::right}, 38},              // row 19 of the second column
        {{key::down, key::down}, 3},
        {{key::up, key::down}, 1},
        {{key::left, key::up, key::up, key::up, key::up}, 92},  // Random at row 19 up to 92 at row 16
    };
    for (const Case& c : cases) {
        // A fresh game for each case, so that no keys or screen contents carry over.
        test::TestGame t2;
        for (int scan : c.scans) t2.keys.extended(scan);
        // The letter and the space come between the arrows and Enter, so the expected record also
        // shows that they do not move the cursor.
        t2.keys.type("x ").enter();
        Game g = t2.game();
        EXPECT_EQ(chooseClub(g), c.record);
    }
}

TEST_F(ClubDialog, MovingRedrawsTheOldEntryPlain) {
    t.keys.down().right().enter();
    EXPECT_EQ(choose(), 21);
    // The cursor passed through this entry on its way from row 1 to row 2 and then to the second
    // column. Only the last entry may stay black, across its full width from column 17 to 31.
    EXPECT_EQ(t.screen.backgroundAt(1, 5), colour::lightGrey);
    EXPECT_EQ(t.screen.backgroundAt(1, 4), colour::lightGrey);
    EXPECT_EQ(t.screen.backgroundAt(17, 5), colour::black);
    EXPECT_EQ(t.screen.backgroundAt(31, 5), colour::black);
}

TEST_F(ClubDialog, EachRandomEntryDrawsOneOfTheNinetyTwoClubs) {
    // The dialog gives record 0 for a Random entry; the draw comes after it.
    const int rows[3] = {17, 18, 19};
    for (int row : rows) {
        test::TestGame t2;
        // Left wraps to the fifth column, then row - 1 steps down reach the Random entry.
        t2.keys.left().down(row - 1).enter();
        t2.script().expect(92, row + 40);
        Game g = t2.game();
        const int record = chooseClub(g);
        EXPECT_EQ(record, 0);
        // The draw gives 0 to 91 and the record is one more. For row 17 the scripted 57 becomes
        // record 58.
        EXPECT_EQ(chosenClubRecord(t2.scripted, record), row + 41);
        EXPECT_TRUE(t2.scripted.done());
    }
}

struct DifficultyDialog : ::testing::Test {
    int choose() {
        Game g = t.game();
        return chooseDifficulty(g);
    }
    // Gives the line of the single highlighted option, 0 if there is none and -1 if there are
    // several. A highlight that was not taken off the old option therefore fails the comparison.
    int highlightedRow() {
        int found = 0;
        for (int y = 11; y <= 14; ++y)
            if (t.screen.backgroundAt(33, y) == colour::cyan) found = found ? -1 : y;
        return found;
    }
    test::TestGame t;
};

TEST_F(DifficultyDialog, StartsOnNormalAndWrapsAtBothEnds) {
    struct Case {
        std::vector<int> scans;
        int difficulty;
    };
    const Case cases[] = {
        {{}, 2},
        {{key::up}, 1},
        {{key::up, key::up}, 4},
        {{key::down, key::down}, 4},
        {{key::down, key::down, key::down}, 1},
        {{key::left, key::right, key::down}, 3},
    };
    for (const Case& c : cases) {
        test::TestGame t2;
        // A value other than the expected start, to show that the dialog opens on Normal whatever
        // the state holds.
        t2.state->difficulty = 1;
        for (int scan : c.scans) t2.keys.extended(scan);
        t2.keys.type("12").enter();
        Game g = t2.game();
        EXPECT_EQ(chooseDifficulty(g), c.difficulty);
        // The digits were read and ignored. Had one of them ended the dialog, keys would be left
        // over.
        EXPECT_EQ(t2.keys.remaining(), 0u);
    }
}

TEST_F(DifficultyDialog, DrawsTheBoxAndHighlightsOneOption) {
    Game g = t.game();
    // With no key queued the dialog draws itself and throws at its first read, which leaves the
    // open box on the screen to be examined.
    EXPECT_THROW(chooseDifficulty(g), test::KeysExhausted);
    const Screen& s = t.screen;
    EXPECT_EQ(s.textAt(35, 8, 10), "  Choose  ");
    EXPECT_EQ(s.textAt(35, 9, 10), "Difficulty");
    EXPECT_EQ(s.textAt(32, 10, 17), "\xC3" + std::string(15, '\xC4') + "\xB4");
    EXPECT_EQ(s.foregroundAt(32, 10), colour::white);
    EXPECT_EQ(s.foregroundAt(48, 10), colour::white);
    EXPECT_EQ(s.foregroundAt(37, 8), colour::black);
    EXPECT_EQ(s.foregroundAt(35, 9), colour::black);
    EXPECT_EQ(s.textAt(33, 11, 15), "     Easy      ");
    EXPECT_EQ(s.textAt(33, 12, 15), "    Normal     ");
    EXPECT_EQ(s.textAt(33, 13, 15), "     Hard      ");
    EXPECT_EQ(s.textAt(33, 14, 15), "  Impossible   ");
    EXPECT_EQ(s.foregroundAt(38, 11), colour::black);
    EXPECT_EQ(highlightedRow(), 12);
    // The bar covers the 15 columns from 33 to 47 and must stop short of the frame at 48.
    EXPECT_EQ(s.backgroundAt(47, 12), colour::cyan);
    EXPECT_EQ(s.backgroundAt(48, 12), colour::lightGrey);
    EXPECT_EQ(s.textAt(3, 1, 2), "\x18\x19");
    EXPECT_EQ(s.foregroundAt(3, 1), colour::red);
    EXPECT_EQ(s.textAt(5, 1, 30), " - choose   \xB3   Enter - select");
    EXPECT_EQ(s.foregroundAt(20, 1), colour::black);
    // The help text starts at column 5, so the word "Enter" takes columns 21 to 25. The checks on
    // both sides catch a colour that starts or ends one cell off.
    EXPECT_EQ(s.foregroundAt(21, 1), colour::red);
    EXPECT_EQ(s.foregroundAt(25, 1), colour::red);
    EXPECT_EQ(s.foregroundAt(26, 1), colour::black);

    t.keys.up().up();
    EXPECT_THROW(chooseDifficulty(g), test::KeysExhausted);
    EXPECT_EQ(highlightedRow(), 14);
}

TEST(NewGame, SetsUpAWholeGameInDivisionThree) {
    test::TestGame t(7);
    t.keys.extended(key::down).enter();  // Hard
    t.keys.right().enter();              // second column, first row: Club 20
    for (int i = 0; i < 8; ++i) t.keys.enter();  // whatever later screens ask
    GameState& st = *t.state;
    // Leftovers of an earlier game, each of which must be gone after the set-up.
    st.bankBalance = 3;
    st.form[2] = 3;
    st.marketOpen = true;
    st.gameOver = true;
    st.teams[1][3].won = 9;
    std::array<int16_t, fixtureValueCount> grid{};
    t.files.fixtureValues(grid);
    // The file holds the grid row by row from 0, the state counts from 1: row 2, column 3 is value
    // 22. The grid must be filled before setUpNewGame, which looks up the first opponent.
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 20; ++j) st.FixtureGrid[i][j] = grid[static_cast<std::size_t>(20 * (i - 1) + j - 1)];
    Game g = t.game();
    setUpNewGame(g);

    EXPECT_EQ(st.difficulty, 3);
    EXPECT_EQ(st.userDivision, 3);
    ASSERT_GE(st.userSlot, 1);
    ASSERT_LE(st.userSlot, 20);
    EXPECT_EQ(st.teams[3][st.userSlot].name.view(), "Club 20");
    // Division Three is sorted by name with the user's club among its own.
    for (int k = 1; k < 20; ++k) EXPECT_LT(st.teams[3][k].name, st.teams[3][k + 1].name);
    for (int k = 1; k <= 20; ++k) {
        char n[16];
        // Record 20 is the user's club and has left this division, so slot 20 holds Club 21.
        std::snprintf(n, sizeof n, "Club %02d", k + (k >= 20 ? 1 : 0));
        EXPECT_EQ(st.teams[0][k].name.view(), n);
        for (int d = 0; d < 4; ++d) {
            const Team& c = st.teams[d][k];
            EXPECT_EQ(c.won + c.lost + c.drawn + c.goalsFor + c.goalsAgainst, 0);
        }
        // The limits are those of the computer draws at difficulty 3, so the user's own club is
        // left out.
        if (k != st.userSlot) {
            EXPECT_GE(st.teams[3][k].keepingRating, 25);
            EXPECT_LE(st.teams[3][k].keepingRating, 43);
        }
        EXPECT_GE(st.teams[0][k].attackRating, 46);
        EXPECT_LE(st.teams[0][k].attackRating, 64);
    }
    EXPECT_EQ(st.week, 1);
    EXPECT_EQ(st.opponentDivision, 3);
    EXPECT_GE(st.opponentSlot, 1);
    EXPECT_LE(st.opponentSlot, 20);
    EXPECT_NE(st.opponentSlot, st.userSlot);
    EXPECT_GE(st.supporters, 500);
    // 500 plus four draws of at most 49 each.
    EXPECT_LE(st.supporters, 696);
    EXPECT_EQ(st.bankBalance, 500000);
    EXPECT_EQ(st.broughtForward, 500000);
    EXPECT_EQ(st.form[2], 0);
    EXPECT_EQ(st.contractYears, 2);
    EXPECT_EQ(st.groundCapacity, 8000);
    EXPECT_TRUE(st.userInCup);
    EXPECT_FALSE(st.cupWeek);
    EXPECT_FALSE(st.cupReplay);
    EXPECT_FALSE(st.marketOpen);
    EXPECT_FALSE(st.gameOver);
    EXPECT_EQ(st.trainingDays, 3);
    EXPECT_EQ(st.dealsThisWeek, 0);
    EXPECT_EQ(t.screen.windowRight(), 80);
}

// The new game's rules from the state, the generator and the league files
// alone: no screen is built and no key is read.
TEST(NewCareer, TheFirstSeasonOpensWithTheTermsOfTheFirstContract) {
    auto state = std::make_unique<GameState>();
    GameState& s = *state;
    GameRandom r{11};
    MemoryLeagueFiles files{test::sampleTeamsFile(), test::sampleFixturesFile()};
    // The fixtures must be in the state before the season opens, since the first opponent comes
    // from them.
    loadFixtures(s, files);
    s.bankBalance = 7;
    s.week = 30;

    startCareer(s, r);
    // Set by hand where the dialog would set it. It has to be there before buildNewLeague, whose
    // rating draws depend on it.
    s.difficulty = 2;
    // A record other than 0 is taken as it is; only 0 asks for a random club.
    takeChosenClub(s, r, files, chosenClubRecord(r, 20));
    EXPECT_EQ(s.userSlot, 20);  // the record, until the league gives the club its slot
    EXPECT_EQ(s.Squad[1].name, files.teamRecord(20).playerName[1]);
    buildNewLeague(s, r, files);
    const NewContract terms = openFirstSeason(s, r);

    EXPECT_EQ(terms.years, 2);
    EXPECT_EQ(terms.division, 3);
    EXPECT_EQ(terms.slot, s.userSlot);
    EXPECT_EQ(terms.money, 500000);
    EXPECT_EQ(s.teams[3][s.userSlot].name.view(), "Club 20");
    EXPECT_EQ(s.teams[3][s.userSlot].recordNo, 20);
    EXPECT_EQ(s.week, 1);
    EXPECT_GE(s.opponentSlot, 1);
    EXPECT_NE(s.opponentSlot, s.userSlot);
    EXPECT_EQ(s.chairmanLines[1].view(), "Let's have a good season this year.");
    // The cup is drawn for the first season: the user's club starts in round 1.
    EXPECT_TRUE(s.userEntersFirstRound);
    int userPlaces = 0;
    // Each match adds 1, so the sum also catches a club entered twice among the 32 places.
    for (int p = 1; p <= 32; ++p) userPlaces += s.cupEntrants[p] == ClubRef{3, s.userSlot};
    EXPECT_EQ(userPlaces, 1);
}

TEST(NewGame, SupportersAreFiveHundredAndFourDrawsOfFifty) {
    // Only the start of the set-up: it stops at the difficulty dialog's key.
    test::TestGame t;
    t.script().expect(50, 49).expect(50, 0).expect(50, 10).expect(50, 1);
    Game g = t.game();
    EXPECT_THROW(setUpNewGame(g), test::KeysExhausted);
    // 500 + 49 + 0 + 10 + 1. The draws include both ends of the range, 0 and 49.
    EXPECT_EQ(t.state->supporters, 560);
    EXPECT_TRUE(t.scripted.done());
}

}  // namespace
}  // namespace pm
