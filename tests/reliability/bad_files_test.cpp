// Data files as a player might leave them: cut short, emptied, or holding
// numbers the game never wrote. The game either stops with the error number
// and a one-line report, or plays on.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "state/league_files.h"
#include "support/program_run.h"
#include "support/soak_driver.h"
#include "support/test_game.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using test::Outcome;
using test::RunDir;

// A missing file reads as no bytes, just like an empty one, and both fall back to the sample data.
// Every name other than Teams.Dat gets the sample fixtures.
std::vector<uint8_t> shipped(const char* name) {
    const fs::path p = fs::path(PITCHMORE_BUILD_DIR) / name;
    std::ifstream in(p, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!bytes.empty()) return bytes;
    return std::string_view(name) == "Teams.Dat" ? test::sampleTeamsFile() : test::sampleFixturesFile();
}

// Runs the program on the two files with Enter on every screen.
Outcome runWith(const std::vector<uint8_t>& teams, const std::vector<uint8_t>& fixtures, int lines = 30) {
    RunDir d;
    // The program stands alone, so only these files are found.
    fs::create_directory(d.path() / "bin");
    fs::copy_file(PITCHMORE_EXE, d.path() / "bin" / "pitchmore");
    test::writeBytes(d.path() / "Teams.Dat", teams);
    test::writeBytes(d.path() / "Fixtures.Dat", fixtures);
    std::string keys;
    // Esc comes on every fifth line, so the default 30 lines hold 24 Enters and 6 Escs.
    for (int i = 0; i < lines; ++i) keys += i % 5 == 4 ? "<esc>\n" : "<enter>\n";
    test::writeFile(d.path() / "keys.txt", keys);
    // The fixed seed makes a failing case repeatable.
    return d.run("--keys keys.txt --seed 4", (d.path() / "bin" / "pitchmore").string());
}

TEST(BadFiles, ShortFilesStopWithErrorHundredAndOneLine) {
    const std::vector<uint8_t> teams = shipped("Teams.Dat"), fixtures = shipped("Fixtures.Dat");
    // The vector is taken by value, so the full copies stay whole for the other cases. `n` must
    // not exceed the size, or `resize` would add zeros instead of cutting.
    auto cut = [](std::vector<uint8_t> v, std::size_t n) {
        v.resize(n);
        return v;
    };
    // `file` is the one the report must name; the other file of the pair is left whole, so it
    // cannot be the cause.
    struct Case {
        const char* name;
        std::vector<uint8_t> teams, fixtures;
        const char* file;
    };
    // Cutting one byte from the fixtures leaves half of the last 16-bit value, so a reader that
    // counts whole values must notice it too.
    const Case cases[] = {
        {"an empty Teams.Dat", {}, fixtures, "Teams.Dat"},
        {"Teams.Dat one byte short", cut(teams, teams.size() - 1), fixtures, "Teams.Dat"},
        {"Teams.Dat of one record", cut(teams, teamRecordBytes), fixtures, "Teams.Dat"},
        {"an empty Fixtures.Dat", teams, {}, "Fixtures.Dat"},
        {"Fixtures.Dat one byte short", teams, cut(fixtures, 2 * fixtureValueCount - 1), "Fixtures.Dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Outcome o = runWith(c.teams, c.fixtures);
        EXPECT_EQ(o.status, 100);
        EXPECT_EQ(o.err, std::string("pitchmore: ") + c.file + ": runtime error 100 (read past end of file)\n");
        EXPECT_EQ(o.out, "");
    }
}

// Teams.Dat with every record changed by `edit` (record bytes, record number).
std::vector<uint8_t> editTeams(const std::function<void(uint8_t*, int)>& edit) {
    std::vector<uint8_t> t = shipped("Teams.Dat");
    // Records are numbered from 1 but stored from offset 0, so record 2 starts at
    // `teamRecordBytes`. `edit` writes straight into the file image and must stay inside its
    // record.
    for (int r = 1; r <= teamRecordCount; ++r) edit(&t[static_cast<std::size_t>(r - 1) * teamRecordBytes], r);
    return t;
}

// Low byte first, two's complement: 1000 (0x03E8) is stored as E8 03, and -1 as FF FF.
void putInt16(uint8_t* at, int v) {
    at[0] = static_cast<uint8_t>(v & 0xFF);
    at[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// The fixture grid from a rule for each cell.
std::vector<uint8_t> grid(const std::function<int(int, int)>& cell) {
    // Cells go in row by row, with `j` running fastest, the same order in which `soundCell` looks
    // them up. Another order would swap the two clubs of a pairing.
    std::vector<int16_t> v;
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 20; ++j) v.push_back(static_cast<int16_t>(cell(i, j)));
    return encodeFixturesFile(v);
}

// One pair of files with a single kind of oddity; both tests below run through the same list.
struct Odd {
    const char* name;
    std::vector<uint8_t> teams, fixtures;
    bool soundLeague;  // the files still make a sound league
};

// Each entry alters one file and keeps the other as it was, so a failure points to the named
// oddity.
std::vector<Odd> oddFiles() {
    const std::vector<uint8_t> teams = shipped("Teams.Dat"), fixtures = shipped("Fixtures.Dat");
    std::vector<int16_t> sound(fixtureValueCount);
    // Undoes the low-byte-first storage: bytes 05 00 give 5. The cast to 16 bits restores the
    // sign, so FF FF becomes -1 and not 65535.
    for (int k = 0; k < fixtureValueCount; ++k)
        sound[static_cast<std::size_t>(k)] = static_cast<int16_t>(fixtures[2 * k] | (fixtures[2 * k + 1] << 8));
    auto soundCell = [sound](int i, int j) { return sound[static_cast<std::size_t>((i - 1) * 20 + j - 1)]; };
    return {
        {"length bytes above 15", editTeams([](uint8_t* rec, int r) {
             // A record starts with a length byte and 15 characters, then a 16-bit colour at 16,
             // then 15 more name fields of 16 bytes from 18 on. Record 1 gets length 17 here, and
             // later records more.
             rec[0] = static_cast<uint8_t>(16 + r);  // the club name: 15 characters are read
             for (int k = 0; k < 15; ++k) rec[18 + 16 * k] = 0xFF;
         }),
         fixtures, true},
        {"colours outside 0..15", editTeams([](uint8_t* rec, int r) {
             // Picked by record number modulo 6, so record 1 gets 16 and record 6 gets -1. The
             // values need the full 16 bits, not just the low byte.
             static constexpr int colours[] = {-1, 16, 255, 32767, -32768, 1000};
             putInt16(rec + 16, colours[r % 6]);
         }),
         fixtures, true},
        {"control characters and empty names", editTeams([](uint8_t* rec, int r) {
             // The length byte is set to 0 in one name out of three; such a name then skips the
             // inner loop, and the others get control characters.
             for (int k = 0; k < 15; ++k) {
                 uint8_t* name = rec + 18 + 16 * k;
                 if ((r + k) % 3 == 0) name[0] = 0;
                 // Both limits matter: the length keeps to the characters in use, and 15 keeps a
                 // bad length from running into the next field. The string holds six codes, a zero
                 // byte among them, so it is indexed and never treated as a C string.
                 for (int c = 1; c <= name[0] && c <= 15; ++c)
                     if ((c + k) % 4 == 0) name[c] = static_cast<uint8_t>("\r\n\x07\x1b\x00\x08"[(c + r) % 6]);
             }
         }),
         fixtures, false},
        {"players with no names", editTeams([](uint8_t* rec, int r) {
             // Every other one of the first 14 names becomes 15 spaces. That is a blank name of
             // full length, unlike the zero length in the case above; the fifteenth field is left
             // alone.
             for (int k = 0; k < 14; ++k) {
                 if ((r + k) % 2 != 0) continue;
                 uint8_t* name = rec + 18 + 16 * k;
                 name[0] = 15;
                 std::fill(name + 1, name + 16, ' ');
             }
         }),
         fixtures, false},
        {"clubs all of one name", editTeams([](uint8_t* rec, int) {
             // Only the length and four characters change. What is left of the old name stays in
             // the record, beyond the length.
             rec[0] = 4;
             std::copy_n("Same", 4, rec + 1);
         }),
         fixtures, false},
        {"repeated and missing pairings", teams, grid([](int i, int j) { return i == j ? 0 : (i + j) % 19 + 1; }), false},
        {"every pairing in week 1", teams, grid([](int i, int j) { return i == j ? 0 : 1; }), false},
        {"clubs meeting themselves", teams, grid([soundCell](int i, int j) { return i == j ? i % 19 + 1 : soundCell(i, j); }),
         false},
        {"week numbers far out of range", teams, grid([soundCell](int i, int j) {
             // About a third of the cells are replaced. Row 1, column 2 gives 9 % 3 = 0 and takes
             // `far[3]`, which is 20; row 1, column 1 gives 8 % 3 = 2 and keeps its week. The
             // diagonal is not spared: row 3, column 3 gets 1000.
             static constexpr int far[] = {32767, -32768, -1, 20, 38, 39, 1000};
             return (i * 7 + j) % 3 == 0 ? far[(i + j) % 7] : soundCell(i, j);
         }),
         false},
        {"no week at all", teams, grid([](int, int) { return 0; }), false},
    };
}

TEST(BadFiles, OddContentsStartTheGameAndPlayOn) {
    for (const Odd& c : oddFiles()) {
        SCOPED_TRACE(c.name);
        // Twice the usual number of key lines, to get further into the game.
        Outcome o = runWith(c.teams, c.fixtures, 60);
        // Status 9 means the keys ran out, so the game was still asking for input and had not
        // stopped by itself.
        EXPECT_EQ(o.status, 9) << o.err;
        EXPECT_EQ(o.err, "");
    }
}

TEST(BadFiles, OddContentsPlayWholeSeasons) {
    // Through the real screens, under the sanitizers in CI: nothing read or
    // written out of bounds, no hang, the state sound where the files allow.
    uint64_t seed = 900;
    for (const Odd& c : oddFiles()) {
        SCOPED_TRACE(c.name);
        test::SoakOptions o;
        o.seed = ++seed;
        // The difficulty goes round 1 to 4 with the seed: seed 901 plays at 2, 902 at 3, 903 at 4
        // and 904 at 1.
        o.difficulty = static_cast<int>(seed % 4) + 1;
        o.seasons = 1;
        o.teamsFile = c.teams;
        o.fixturesFile = c.fixtures;
        o.soundLeague = c.soundLeague;
        // Saves are asked for only where the files make a sound league; the other cases play
        // without them.
        o.saveEveryWeeks = c.soundLeague ? 13 : 0;
        test::SoakReport r = test::playCareer(o);
        std::printf("%s: %s\n", c.name, r.summary().c_str());
        if (!r.stopped.empty()) ADD_FAILURE() << "the player stopped: " << r.stopped;
        EXPECT_TRUE(r.findings.ok()) << r.findings.text();
        // The career has to reach one of its two proper endings, and even a sacked manager must
        // have at least one season counted.
        EXPECT_TRUE(r.quit || r.sacked);
        EXPECT_GE(r.seasons, 1);
    }
}

}  // namespace
}  // namespace pm
