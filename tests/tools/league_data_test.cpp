// The data files the build makes from data/, and the generator's refusal of
// malformed sources.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "state/league_files.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

// A file that can't be opened gives an empty vector instead of an error, because the iterators of
// a failed stream are at their end from the start. Callers therefore check the size before they
// trust the content.
std::vector<uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A missing file gives an empty string here too; the prefix searches of the tests then find
// nothing in it.
std::string readText(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const fs::path buildDir = PITCHMORE_BUILD_DIR;
const fs::path sourceDir = PITCHMORE_SOURCE_DIR;

using Grid = std::array<std::array<int, 21>, 21>;  // [1..20][1..20]

// Decodes 400 little-endian 16-bit numbers, stored row by row, into a grid with 1-based slots.
// Cell [i][j] holds the week in which slot i is at home to slot j, or 0 for none. Number k = 27,
// in bytes 54 and 55, lands in row 2, column 8. Row 0 and column 0 stay unused.
Grid generatedGrid() {
    auto bytes = readBytes(buildDir / "Fixtures.Dat");
    EXPECT_EQ(bytes.size(), 800u);
    Grid g{};
    // The size check above doesn't stop the test, so a short file is filled up with zeros to keep
    // the loop within the vector.
    bytes.resize(800);
    for (int k = 0; k < 400; ++k)
        g[static_cast<std::size_t>(k / 20 + 1)][static_cast<std::size_t>(k % 20 + 1)] =
            static_cast<int16_t>(bytes[static_cast<std::size_t>(2 * k)] | (bytes[static_cast<std::size_t>(2 * k + 1)] << 8));
    return g;
}

TEST(GeneratedFixtures, EveryWeekPairsEverySlotOnceAndEveryTwoSlotsMeetOnce) {
    Grid g = generatedGrid();
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(g[i][i], 0) << "slot " << i;
        for (int j = 1; j <= 20; ++j) {
            EXPECT_GE(g[i][j], 0);
            EXPECT_LE(g[i][j], 19);
            if (i < j) {
                // Of the two cells of a pair exactly one holds a week: both filled would be two
                // meetings, both zero none. Testing only i < j takes each pair once and leaves out
                // the diagonal.
                EXPECT_EQ((g[i][j] != 0) + (g[j][i] != 0), 1) << "slots " << i << " and " << j;
            }
        }
    }
    for (int w = 1; w <= 19; ++w) {
        int cells = 0;
        std::array<int, 21> seen{};
        for (int i = 1; i <= 20; ++i)
            for (int j = 1; j <= 20; ++j)
                if (g[i][j] == w) {
                    ++cells;
                    // Home and away slot are both counted, so a slot with two matches in the week
                    // shows 2 and an idle one 0. Ten matches fill the twenty slots exactly once.
                    ++seen[i];
                    ++seen[j];
                }
        EXPECT_EQ(cells, 10) << "week " << w;
        for (int s = 1; s <= 20; ++s) EXPECT_EQ(seen[s], 1) << "week " << w << ", slot " << s;
    }
}

// Writes each slot's season as a string of H and A, one letter a week, and counts the breaks, that
// is, two equal letters in a row. "HAHHA" has one break, at its fourth letter.
TEST(GeneratedFixtures, HomeAndAwayAlternateWithTheFewestBreaks) {
    Grid g = generatedGrid();
    int totalBreaks = 0;
    for (int s = 1; s <= 20; ++s) {
        std::string venues;  // weeks 1..19, then 20..38 with venues exchanged
        for (int w = 1; w <= 19; ++w)
            for (int o = 1; o <= 20; ++o) {
                // The slot's own row gives its home matches and its column the away ones. With the
                // weeks in the outer loop the letters come out in week order.
                if (g[s][o] == w) venues += 'H';
                if (g[o][s] == w) venues += 'A';
            }
        // Must stop the test on failure, because the next loop indexes the string up to 18.
        ASSERT_EQ(venues.size(), 19u) << "slot " << s;
        int homes = 0, breaks = 0;
        for (int w = 0; w < 19; ++w) {
            homes += venues[w] == 'H';
            if (w > 0 && venues[w] == venues[w - 1]) ++breaks;
        }
        EXPECT_LE(breaks, 1) << "slot " << s << ": " << venues;
        // Nineteen matches can't be split evenly, so 9 and 10 are the closest split.
        EXPECT_TRUE(homes == 9 || homes == 10) << "slot " << s << ": " << venues;
        totalBreaks += breaks;
    }
    // Only two strings have no break, the one starting with H and the one starting with A. Two
    // slots with the same string are at home in the same weeks and could never meet, so at most
    // two slots go without a break and the other 18 need one each.
    EXPECT_EQ(totalBreaks, 18);  // the least a single round robin of 20 allows
}

// A record is 258 bytes: the club name at 0, the colour at 16, fourteen player names of 16 bytes
// each from 18, and zeros from 242 on. Player 14 starts at 18 + 16 * 13 = 226.
TEST(GeneratedTeams, NinetyTwoRecordsOfReadableUniqueClubs) {
    auto bytes = readBytes(buildDir / "Teams.Dat");
    // The loop below takes raw pointers into the vector, so a file of another size must end the
    // test here.
    ASSERT_EQ(bytes.size(), 92u * 258u);
    std::set<std::string> clubs;
    int thirteenPlayerClubs = 0;
    for (int r = 0; r < 92; ++r) {
        const uint8_t* rec = bytes.data() + r * 258;
        // A name is a length byte followed by up to 15 characters. A longer length is reported but
        // cut to 15, so the read stays inside the field.
        auto name = [&](int offset) {
            EXPECT_LE(rec[offset], 15) << "record " << r + 1 << " offset " << offset;
            return std::string(reinterpret_cast<const char*>(rec + offset + 1), rec[offset] > 15 ? 15 : rec[offset]);
        };
        std::string club = name(0);
        EXPECT_FALSE(club.empty()) << "record " << r + 1;
        EXPECT_TRUE(clubs.insert(club).second) << club << " twice";
        // The cast to 16 bits keeps the sign: bytes FF FF become -1 and fail the range check
        // instead of passing as 65535.
        int colour = static_cast<int16_t>(rec[16] | (rec[17] << 8));
        EXPECT_TRUE(colour >= 0 && colour <= 15 && colour != 7 && colour != 15) << club << " colour " << colour;
        std::set<std::string> players;
        for (int k = 1; k <= 13; ++k) {
            std::string p = name(18 + 16 * (k - 1));
            // The search finds nothing both in an empty name and in one of blanks only, so either
            // fails.
            EXPECT_NE(p.find_first_not_of(' '), std::string::npos) << club << " player " << k;
            EXPECT_TRUE(players.insert(p).second) << club << " player " << p << " twice";
        }
        std::string last = name(226);
        // Fifteen blanks mean that place 14 is left empty, which is allowed; a name of length zero
        // is not.
        if (last == std::string(15, ' ')) {
            ++thirteenPlayerClubs;
        } else {
            EXPECT_FALSE(last.empty()) << club << " player 14";
        }
        for (int b = 242; b < 258; ++b) EXPECT_EQ(rec[b], 0) << club << " unused byte " << b;
    }
    EXPECT_GE(thirteenPlayerClubs, 1);
}

// Runs the generator on a changed copy of the real sources.
class GeneratorTest : public ::testing::Test {
protected:
    // Each test gets a directory of its own and fresh copies of the sources in memory. mkdtemp
    // writes the final name into its argument, so that has to be a writable array.
    void SetUp() override {
        char tmpl[] = "/tmp/pitchmore-data-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        teams = readText(sourceDir / "data" / "teams.txt");
        fixtures = readText(sourceDir / "data" / "fixtures.txt");
    }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces the first line that starts with prefix by replacement, where
    // each "$" stands for the rest of the old line. Returns the line's number.
    static int change(std::string& text, const std::string& prefix, const std::string& replacement) {
        // A line start is either the start of the text or the place after a newline. In the second
        // case the search stops on the newline itself, and the step below moves past it.
        std::size_t at = text.compare(0, prefix.size(), prefix) == 0 ? 0 : text.find("\n" + prefix);
        EXPECT_NE(at, std::string::npos) << prefix;
        if (at == std::string::npos) return 0;
        if (at > 0) ++at;
        // For a last line without a newline this is npos, and the lengths worked out from it are
        // cut at the end of the text by substr and replace.
        std::size_t end = text.find('\n', at);
        std::string rest = text.substr(at + prefix.size(), end - at - prefix.size());
        std::string to = replacement;
        // The search goes on behind the inserted text, so a "$" inside the old line is not
        // expanded again.
        for (auto d = to.find('$'); d != std::string::npos; d = to.find('$', d + rest.size())) to.replace(d, 1, rest);
        text.replace(at, end - at, to);
        // Counts the newlines before the change, so a replacement of several lines gives the
        // number of its first one.
        return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    }

    // The rest of the first line that starts with prefix.
    static std::string restOf(const std::string& text, const std::string& prefix) {
        // Asks for a newline before the prefix, so the very first line of the text is not
        // considered. No match gives an empty string.
        std::size_t at = text.find("\n" + prefix);
        if (at == std::string::npos) return {};
        at += 1 + prefix.size();
        return text.substr(at, text.find('\n', at) - at);
    }

    // Exit status of the generator; its messages in output.
    int run() {
        // Both streams are temporaries that close at the end of their statement, so the files are
        // complete before the generator starts.
        std::ofstream(dir / "teams.txt") << teams;
        std::ofstream(dir / "fixtures.txt") << fixtures;
        std::string cmd = (buildDir / "tools" / "make_league_data").string() + " --teams " + (dir / "teams.txt").string() +
                          " --fixtures " + (dir / "fixtures.txt").string() + " --out " + dir.string() + " 2>&1";
        FILE* p = ::popen(cmd.c_str(), "r");
        output.clear();
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) output += buf;
        int status = ::pclose(p);
        // A generator ended by a signal gives -1, which matches neither the 0 nor the 1 the tests
        // expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The generator fails, names the fault and writes nothing.
    void expectRefused(const std::string& message) {
        EXPECT_EQ(run(), 1) << output;
        // The message may stand anywhere in the output, so a case can give just a part of it.
        EXPECT_NE(output.find(message), std::string::npos) << "wanted: " << message << "\ngot:\n" << output;
        EXPECT_NE(output.find("Teams.Dat and Fixtures.Dat were not written"), std::string::npos) << output;
        EXPECT_FALSE(fs::exists(dir / "Teams.Dat"));
        EXPECT_FALSE(fs::exists(dir / "Fixtures.Dat"));
    }

    fs::path dir;
    // Tests edit teams and fixtures in memory; run() writes them out each time and replaces
    // output.
    std::string teams, fixtures, output;
};

TEST_F(GeneratorTest, RealSourcesMakeTheBuildsFiles) {
    ASSERT_EQ(run(), 0) << output;
    // The generator run here is the one in the build directory, so unchanged sources must give the
    // same bytes.
    EXPECT_EQ(readBytes(dir / "Teams.Dat"), readBytes(buildDir / "Teams.Dat"));
    EXPECT_EQ(readBytes(dir / "Fixtures.Dat"), readBytes(buildDir / "Fixtures.Dat"));
}

TEST_F(GeneratorTest, MalformedClubsStopTheBuildWithTheLineAndTheFault) {
    // Taken before any change, since the expected messages quote these names.
    const std::string firstClub = restOf(teams, "club ");
    const std::string firstPlayer = restOf(teams, " 1 ");
    // All that a club needs after its name line. "club $", this and "club $" again put a complete
    // club in front of the old one, which keeps its own lines.
    const std::string filler = "colour 1\n1 A\n2 B\n3 C\n4 D\n5 E\n6 F\n7 G\n8 H\n9 I\n10 J\n11 K\n12 L\n13 M\n14 N\n";
    struct Case {
        std::string prefix;   // the first line starting with this is changed
        std::string to;       // "$" keeps the rest of the old line
        std::string message;  // "@" stands for the changed line's number
    };
    // A message without "@" leaves the line number unchecked.
    const Case cases[] = {
        {"club ", "club Ashcombe Townships", "teams.txt:@: club \"Ashcombe Townships\" is 18 characters long; a name holds at most 15"},
        {" 3 ", " 3 Ridlowbridgeworth", "teams.txt:@: player 3 \"Ridlowbridgeworth\" is 17 characters long"},
        {"club ", "club $\n" + filler + "club $", "club name \"" + firstClub + "\" is already used on line @"},
        {"colour ", "colour 7", "teams.txt:@: colour 7 (light grey) cannot be read"},
        {"colour ", "colour 15", "teams.txt:@: colour 15 (white) cannot be read"},
        {"colour ", "colour 16", "teams.txt:@: colour 16 is not a text colour (0 to 15)"},
        {"colour ", "colour -1", "colour -1 is not a text colour (0 to 15)"},
        {"colour ", "colour red", "colour \"red\" is not a number"},
        {"club ", "club Extra Town\n" + filler + "club $", "block Premier League has 23 clubs; it needs exactly 22"},
        {"block Division Two", "block Division Three", "teams.txt:@: block \"Division Three\" where block \"Division Two\" comes next"},
        {"14 ", "", "club \"" + firstClub + "\" has 13 player names; it needs 14 (write \"14 -\""},
        {" 5 ", " 5 -", "teams.txt:@: only player 14 may be left empty"},
        {" 5 ", " 5 " + firstPlayer, "teams.txt:@: player name \"" + firstPlayer + "\" appears twice in this club"},
    };
    const std::string original = teams;
    for (const Case& c : cases) {
        // Starts from the real text again, so each case holds one fault only.
        teams = original;
        int line = change(teams, c.prefix, c.to);
        std::string message = c.message;
        if (auto at = message.find('@'); at != std::string::npos) message.replace(at, 1, std::to_string(line));
        expectRefused(message);
    }
}

TEST_F(GeneratorTest, MalformedGridStopsTheBuildWithTheLineAndTheFault) {
    // Changes to the numbers of row 1 of the grid.
    std::istringstream in(restOf(fixtures, " 1: "));
    std::vector<int> row{std::istream_iterator<int>(in), std::istream_iterator<int>()};
    ASSERT_EQ(row.size(), 20u);
    ASSERT_EQ(row[0], 0);
    // If the row began 0 5 0 7, firstWeek would be 5, firstMatch 1 and secondMatch 3. Writing 5
    // into column 3 then gives slot 1 two matches in week 5, and clearing column 1 leaves slots 1
    // and 2 without a meeting. Columns count from 0, slots from 1.
    const int firstWeek = *std::find_if(row.begin(), row.end(), [](int w) { return w != 0; });
    const int firstMatch = static_cast<int>(std::find(row.begin(), row.end(), firstWeek) - row.begin());
    const int secondMatch = static_cast<int>(std::find_if(row.begin() + firstMatch + 1, row.end(), [](int w) { return w != 0; }) - row.begin());
    struct Case {
        int column;  // 0-based; -1 drops the last number
        int week;
        std::string message;  // "@" stands for row 1's line number
    };
    // Column 0 is slot 1 against itself. Week 20 there breaks two rules, and the message about the
    // range is the one expected.
    const Case cases[] = {
        {secondMatch, firstWeek, "week " + std::to_string(firstWeek) + " gives slot 1 2 matches"},
        {-1, 0, "fixtures.txt:@: row 1 has 19 numbers; every row has 20"},
        {0, 5, "fixtures.txt:@: slot 1 meets itself in week 5"},
        {0, 20, "fixtures.txt:@: row 1, column 1: week 20 is not 0 to 19"},
        {firstMatch, 0, "slots 1 and " + std::to_string(firstMatch + 1) + " never meet"},
    };
    const std::string original = fixtures;
    for (const Case& c : cases) {
        fixtures = original;
        std::vector<int> changed = row;
        if (c.column < 0) changed.pop_back();
        else changed[static_cast<std::size_t>(c.column)] = c.week;
        std::string text = " 1:";
        for (int w : changed) text += " " + std::to_string(w);
        int line = change(fixtures, " 1: ", text);
        std::string message = c.message;
        if (auto at = message.find('@'); at != std::string::npos) message.replace(at, 1, std::to_string(line));
        expectRefused(message);
    }
    fixtures = original;
    // Leaves a blank line in place of row 20, as the newline stays.
    change(fixtures, "20: ", "");
    expectRefused("the grid has 19 rows; it needs 20");
}

TEST_F(GeneratorTest, AFullDiskInstallsNoCutFileAndSaysSo) {
    // The temporary file is made a link to /dev/full, where every write that
    // reaches the device fails. Fixtures.Dat is small enough to sit in the
    // stream's buffer until it is closed, Teams.Dat is not.
    for (const char* name : {"Teams.Dat", "Fixtures.Dat"}) {
        SCOPED_TRACE(name);
        const fs::path file = dir / name;
        const fs::path tmp = dir / (std::string(name) + ".tmp");
        // Clears what the previous round left, as create_symlink fails if the name exists.
        // Removing a link takes away the link, not the device.
        for (const char* left : {"Teams.Dat", "Fixtures.Dat", "Teams.Dat.tmp", "Fixtures.Dat.tmp"}) fs::remove(dir / left);
        std::ofstream(file) << "the file of an earlier build";
        fs::create_symlink("/dev/full", tmp);
        EXPECT_EQ(run(), 1) << output;
        // The error names the final file, not the temporary one.
        EXPECT_NE(output.find(file.string() + ": No space left on device"), std::string::npos) << output;
        // Read only a plain file: the link put in place would read for ever.
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << "the temporary file was put in place";
        EXPECT_EQ(readText(file), "the file of an earlier build") << "the earlier file stays in place";
        // Looks at the link itself instead of following it to the device.
        EXPECT_FALSE(fs::exists(fs::symlink_status(tmp))) << "the temporary file is taken away";
    }
}

}  // namespace
}  // namespace pm
