/*
 * Tests how the fixture grid and the team records are read and decoded, with the data files held
 * in memory by the test game. Each test replaces or removes a file, then calls loadFixtures or
 * readTeamRecord and checks the values or the error number. A missing file gives 2 and one too
 * short for what is asked gives 100. Odd contents inside a complete record are no error: decoding
 * turns them into something that can be drawn.
 */
#include "state/league_data.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/test_game.h"

namespace pm {
namespace {

using test::TestGame;

// Calls value with positions counted from 0. It takes a plain function pointer, so the lambdas
// passed in cannot capture anything.
std::vector<uint8_t> fixturesOf(int count, int16_t (*value)(int)) {
    std::vector<int16_t> v;
    for (int k = 0; k < count; ++k) v.push_back(value(k));
    return encodeFixturesFile(v);
}

// 0 stands for no error, so one comparison covers both the good and the failing cases.
int dataError(const auto& call) {
    try {
        call();
    } catch (const DataFileError& e) {
        return e.code;
    }
    return 0;
}

TEST(LoadFixtures, CellIJHoldsIntegerNumber20TimesIMinusOnePlusJ) {
    TestGame t;
    // Integer k (from 0) holds k - 50, so every cell shows where it came from
    // and values outside 1..19 are kept as read.
    t.files.setFixtures(fixturesOf(400, [](int k) { return static_cast<int16_t>(k - 50); }));
    Game g = t.game();
    loadFixtures(g.state, g.files);
    // The file goes row by row: cell (2, 3) is integer 22 counted from 0 and so holds 22 - 50 =
    // -28.
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 20; ++j) ASSERT_EQ(t.state->FixtureGrid[i][j], 20 * (i - 1) + j - 1 - 50) << i << "," << j;
}

TEST(LoadFixtures, ShortFileStopsWith100AndLongerFileLoadsTheFirst400) {
    struct Case {
        int count;
        int error;
    };
    for (Case c : {Case{399, 100}, Case{0, 100}, Case{400, 0}, Case{401, 0}, Case{800, 0}}) {
        TestGame t;
        // Anything past the 400th integer is 999, which would show up if the extra values were
        // read into the grid.
        t.files.setFixtures(fixturesOf(c.count, [](int k) { return static_cast<int16_t>(k < 400 ? k % 19 + 1 : 999); }));
        Game g = t.game();
        EXPECT_EQ(dataError([&] { loadFixtures(g.state, g.files); }), c.error) << c.count << " integers";
        if (c.error == 0) {
            EXPECT_EQ(t.state->FixtureGrid[1][1], 1);
            // The last integer used is number 399 from 0; 399 is 21 times 19, so the cell holds 0
            // + 1 = 1.
            EXPECT_EQ(t.state->FixtureGrid[20][20], 399 % 19 + 1);
        }
    }
}

TEST(LoadFixtures, OddByteAtTheEndIsNotAnInteger) {
    TestGame t;
    auto bytes = fixturesOf(399, [](int) { return int16_t{1}; });
    // The file is now 799 bytes: 399 whole integers and half of the one still needed.
    bytes.push_back(7);
    t.files.setFixtures(bytes);
    Game g = t.game();
    EXPECT_EQ(dataError([&] { loadFixtures(g.state, g.files); }), 100);
}

TEST(LoadFixtures, MissingFileStopsWith2) {
    TestGame t;
    t.files.removeFixtures();
    Game g = t.game();
    EXPECT_EQ(dataError([&] { loadFixtures(g.state, g.files); }), 2);
}

TEST(DataFileErrorReport, NamesTheFileTheNumberAndWhatItMeans) {
    struct Case {
        DataFileError error;
        const char* report;
    };
    // The last case has no file name and an unlisted number: the prefix is dropped and a general
    // text stands in for the meaning.
    const Case cases[] = {
        {{2, "Teams.Dat"}, "Teams.Dat: runtime error 2 (file not found)"},
        {{100, "Fixtures.Dat"}, "Fixtures.Dat: runtime error 100 (read past end of file)"},
        {{5, nullptr}, "runtime error 5 (data file error)"},
    };
    for (const Case& c : cases) EXPECT_EQ(dataFileErrorReport(c.error), c.report);
}

TEST(ReadTeamRecord, Record92NeedsTheWholeFile) {
    TestGame t;
    Game g = t.game();
    EXPECT_EQ(readTeamRecord(g.files, 92).clubName.view(), "Club 92");
    auto bytes = test::sampleTeamsFile();
    bytes.pop_back();  // one byte short of record 92
    t.files.setTeams(bytes);
    EXPECT_EQ(dataError([&] { readTeamRecord(g.files, 92); }), 100);
    // The lost byte belongs to record 92 alone, so the record before it still reads normally.
    EXPECT_EQ(readTeamRecord(g.files, 91).clubName.view(), "Club 91");
}

TEST(ReadTeamRecord, FewerThan92RecordsStopWith100OnlyWhenAMissingRecordIsNeeded) {
    TestGame t;
    t.files.setTeams(test::sampleTeamsFile(40));
    Game g = t.game();
    EXPECT_EQ(readTeamRecord(g.files, 40).playerName[14].view(), "P40-14");
    EXPECT_EQ(dataError([&] { readTeamRecord(g.files, 41); }), 100);
    // With the file gone the error is 2 even for record 1, whereas a file that is there but too
    // short gives 100.
    t.files.removeTeams();
    EXPECT_EQ(dataError([&] { readTeamRecord(g.files, 1); }), 2);
}

TEST(ReadTeamRecord, NumbersOutsideTheFileAreTakenAsTheNearestRecord) {
    TestGame t;
    Game g = t.game();
    // The number is brought into 1 to 92 before reading, so 0 and -7 give the first club and 93
    // the last, without an error.
    EXPECT_EQ(readTeamRecord(g.files, 0).clubName.view(), "Club 01");
    EXPECT_EQ(readTeamRecord(g.files, -7).clubName.view(), "Club 01");
    EXPECT_EQ(readTeamRecord(g.files, 93).clubName.view(), "Club 92");
}

// A name is a length byte followed by 15 characters, and the colour is two bytes, low byte first.
// The length 200 is cut to 15, and 0x0123 keeps only its low four bits, 3. Line feed and carriage
// return become spaces, so the player's name stays three characters long.
TEST(DecodeTeamRecord, BadContentsAreKeptDrawable) {
    std::array<uint8_t, teamRecordBytes> rec{};
    rec[0] = 200;  // a length byte far above 15
    for (int i = 1; i <= 15; ++i) rec[static_cast<std::size_t>(i)] = static_cast<uint8_t>('A' + i - 1);
    rec[16] = 0x23;  // colour 0x0123
    rec[17] = 0x01;
    rec[18] = 3;  // player 1: "a", line feed, carriage return
    rec[19] = 'a';
    rec[20] = '\n';
    rec[21] = '\r';
    TeamRecord r = decodeTeamRecord(rec);
    EXPECT_EQ(r.clubName.view(), "ABCDEFGHIJKLMNO");
    EXPECT_EQ(r.colour, 3);
    EXPECT_EQ(r.playerName[1].view(), "a  ");

    rec[16] = 0xFF;  // -1
    rec[17] = 0xFF;
    // The low four bits of -1 are all set, giving 15; a colour already within 0 to 15, such as 12,
    // comes through unchanged.
    EXPECT_EQ(decodeTeamRecord(rec).colour, 15);
    rec[16] = 12;
    rec[17] = 0;
    EXPECT_EQ(decodeTeamRecord(rec).colour, 12);
}

}  // namespace
}  // namespace pm
