// Reading a saved game back: each value must lie in the range the rules keep
// it in, and the whole must be a state the game can reach. Anything else is
// refused at its line (or the first line of its block).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "rules/save/save_file.h"
#include "state/league_data.h"
#include "support/program_run.h"
#include "support/test_game.h"

namespace pm {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> linesOfSave(const fs::path& file) {
    const std::string text = test::readFile(file);
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

std::vector<uint8_t> builtFixtures() {
    const std::string s = test::readFile(fs::path(PITCHMORE_BUILD_DIR) / "Fixtures.Dat");
    return s.empty() ? test::sampleFixturesFile() : std::vector<uint8_t>(s.begin(), s.end());
}

struct Case {
    const char* name;
    std::vector<std::pair<int, std::string>> edits;  // line (from 1), new text
    int refusedAt;                                   // 0: the file loads
};

// Reads the save with the edits made; with `fixtures`, beside the fixture
// file the game was played with, as --load reads it.
void expectRead(const fs::path& file, const Case& c, bool fixtures = false) {
    std::vector<std::string> lines = linesOfSave(file);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(saveFileLines));
    for (const auto& [line, text] : c.edits) lines[static_cast<std::size_t>(line - 1)] = text;
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    auto s = std::make_unique<GameState>();
    if (fixtures) {
        MemoryLeagueFiles files(test::sampleTeamsFile(), builtFixtures());
        loadFixtures(*s, files);
    }
    LoadError error;
    const bool loaded = parseSaveText(text, *s, error);
    if (c.refusedAt == 0) {
        EXPECT_TRUE(loaded) << c.name << ": refused at line " << error.line << ": " << error.what;
    } else {
        EXPECT_FALSE(loaded) << c.name;
        EXPECT_EQ(error.line, c.refusedAt) << c.name << ": " << error.what;
        EXPECT_FALSE(error.what.empty()) << c.name;
    }
}

// A save the program wrote in the third cup week of a season (week 14),
// kept here as it was: squad slot 1 is the block of lines 39-61 (a
// goalkeeper, shooting 4 of 18, 15 games), transfer-list place 1 lines
// 499-521 (a midfielder of a Premier League club, shooting 49, priced 1705),
// the first club, Ashcombe Town, 1487-1501 (2 won, 5 lost, 7 drawn, 3 goals
// for, 9 against). The user (slot 9 of Division Three) is out of the cup and
// rests this week.
const fs::path cupWeek = fs::path(PITCHMORE_SOURCE_DIR) / "tests" / "rules" / "save" / "data" / "cup_week.dat";
// A new game's save in league week 3, as the recorded replay has it.
const fs::path leagueWeek = fs::path(PITCHMORE_SOURCE_DIR) / "tests" / "replays" / "new_game_normal" / "SAVEGAME.DAT";

TEST(SaveRead, EachValueMustLieInTheRangeTheRulesKeepItIn) {
    const Case cases[] = {
        {"an age below 17", {{40, "16"}}, 40},
        {"shooting below 3", {{42, "2"}}, 42},
        {"shooting above every ceiling", {{42, "139"}}, 42},
        {"shooting above its own ceiling of 18", {{42, "19"}}, 42},
        {"shooting at its ceiling", {{42, "18"}}, 0},
        {"a shooting ceiling below 10", {{43, "9"}}, 43},
        {"a keeping ceiling above 114", {{49, "115"}}, 49},
        {"a speed ceiling below 20", {{51, "19"}}, 51},
        {"morale below -6", {{52, "-7"}}, 52},
        {"morale -6", {{52, "-6"}}, 0},
        {"morale above 100", {{52, "101"}}, 52},
        {"morale 100", {{52, "100"}}, 0},
        {"aggression below 5", {{53, "4"}}, 53},
        {"strength 0", {{54, "0"}}, 54},
        {"strength above 100", {{54, "101"}}, 54},
        {"negative games", {{55, "-1"}}, 55},
        {"more games this season than in all", {{55, "16"}}, 55},
        {"a negative price", {{59, "-1"}}, 59},
        {"injury weeks -1", {{61, "-1"}}, 61},
        {"injury weeks 11", {{61, "11"}}, 61},
        {"injury weeks 10", {{61, "10"}}, 0},
        {"a listed player older than 28", {{500, "29"}}, 500},
        {"listed shooting below a Premier League player's 20", {{502, "19"}}, 502},
        {"a listed ceiling not twice the skill", {{503, "97"}}, 503},
        {"a listed player with a game", {{515, "1"}}, 515},
        {"a listed player priced below his skills", {{519, "1704"}}, 519},
        {"a listed player priced up by rejected bids", {{519, "1710"}}, 0},
        {"a listed player the user offers for sale", {{520, "1"}}, 520},
        {"an injured listed player", {{521, "1"}}, 521},
        {"a listed position other than his skills make", {{501, "D"}}, 501},
        {"a colour above 15", {{1488, "16"}}, 1488},
        {"a rating above 100", {{1489, "101"}}, 1489},
        {"more league wins than weeks", {{1496, "39"}}, 1496},
        {"a record number above 92", {{1501, "93"}}, 1501},
        {"ground works not in steps of 2500", {{6, "2501"}}, 6},
        {"ground works of 2500", {{6, "2500"}}, 0},
        {"a position count above 10", {{33, "11"}}, 33},
        {"week 39", {{2690, "39"}}, 2690},
        {"four training days", {{2694, "4"}}, 2694},
        {"five rejected bids", {{2699, "5"}}, 2699},
        {"eleven goals for the user", {{2700, "11"}}, 2700},
        {"ten goals for the opponent", {{2701, "10"}}, 2701},
        {"difficulty 5", {{2702, "5"}}, 2702},
        {"a form entry of 4", {{2703, "4"}}, 2703},
        {"a form entry of 2", {{2703, "2"}}, 2703},
        {"negative supporters", {{2707, "-1"}}, 2707},
        {"a capacity below 8000", {{2710, "7900"}}, 2710},
        {"a capacity not in hundreds", {{2710, "8050"}}, 2710},
        {"41 repayments", {{2714, "41"}}, 2714},
        {"youth money above 5000", {{2716, "5100"}}, 2716},
        {"youth money not in hundreds", {{2716, "150"}}, 2716},
        {"youth money 5000", {{2716, "5000"}}, 0},
        {"sponsorship above 250000", {{2717, "250001"}}, 2717},
        {"an offer's fee waiting for the account", {{2721, "1"}}, 2721},
        {"no season left on the contract", {{2730, "0"}}, 2730},
        {"a contract of four seasons", {{2730, "4"}}, 2730},
        {"a contract of three seasons", {{2730, "3"}}, 0},
        {"a cup seed 0", {{2862, "0"}}, 2862},
    };
    for (const Case& c : cases) expectRead(cupWeek, c);
}

TEST(SaveRead, AStateTheGameCannotReachIsRefused) {
    const Case cases[] = {
        {"a club twice in the league", {{1502, "Ashcombe Town"}}, 1502},
        {"a club without a name", {{1487, ""}}, 1487},
        {"a record number used twice", {{1516, "1"}}, 1516},
        {"transfer list counts not 5, 9, 9, 9", {{1484, "8"}}, 1483},
        {"a division whose goals for and against differ", {{1499, "4"}}, 1487},
        {"a division with more wins than defeats", {{1496, "3"}, {1498, "6"}}, 1487},
        {"a club behind with its league games", {{1498, "9"}}, 1496},
        {"a cup place repeated", {{2734, "1"}, {2735, "16"}}, 2734},
        {"a cup place in play left empty", {{2732, "-1"}, {2733, "-1"}}, 2732},
        {"a cup place beyond the round taken", {{2796, "3"}, {2797, "5"}}, 2796},
        {"a cup seed twice", {{2863, "1"}}, 2863},
        {"the game over", {{2729, "1"}}, 2729},
        {"a cup week after a week that has none", {{2690, "15"}}, 2696},
        {"a cup round other than the week's", {{2698, "4"}}, 2696},
        {"the user's club playing itself", {{2688, "9"}}, 2688},
        {"a replay for a user out of the cup", {{2731, "1"}}, 2731},
        {"a chairman's line he never says", {{3, "Well done"}}, 3},
        {"an opponent's goalkeeper in defence", {{20, "D"}}, 20},
        {"opponent counts other than his team's", {{33, "2"}}, 33},
        {"eleven outfield players counted", {{36, "6"}}, 36},
        {"a pending loan without its repayment", {{2727, "200000"}}, 2711},
        {"a loan the bank never offers", {{2726, "123"}}, 2726},
        {"the market open after four rejected bids", {{2697, "1"}, {2699, "4"}}, 2697},
        {"more supporters than the ground holds", {{2707, "8001"}}, 2707},
    };
    for (const Case& c : cases) expectRead(cupWeek, c);
}

TEST(SaveRead, TheLeagueOpponentIsTheOneTheFixturesGive) {
    const std::vector<std::string> lines = linesOfSave(leagueWeek);
    const int user = std::stoi(lines[2686]), opponent = std::stoi(lines[2687]);
    int other = 1;
    while (other == user || other == opponent) ++other;
    const std::string otherGround = lines[2694] == "1" ? "0" : "1";
    expectRead(leagueWeek, {"as saved", {}, 0}, true);
    expectRead(leagueWeek, {"another opponent", {{2688, std::to_string(other)}}, 2688}, true);
    expectRead(leagueWeek, {"the other ground", {{2695, otherGround}}, 2695}, true);
    expectRead(leagueWeek, {"the user in another slot", {{2687, std::to_string(other)}}, 2688}, true);
    // Without the fixture file only what the save itself says is checked.
    expectRead(leagueWeek, {"another opponent, no fixtures", {{2688, std::to_string(other)}}, 0});
    expectRead(leagueWeek, {"no opponent in a league week", {{2688, "-1"}}, 2688});
}

// Through the real program: status 65 and one line that names the line.
TEST(SaveRead, TheProgramRefusesAValueOutOfRangeWithItsLine) {
    test::RunDir d;
    d.withSampleData();
    const std::string saveAndQuit = "<right*2> <enter>\n<enter>\n<left*3> <enter>\ny\n";
    test::Outcome first = d.runKeys(test::keysToMainMenu(d) + saveAndQuit);
    ASSERT_EQ(first.status, 0) << first.err;
    std::string saved = test::readFile(d.path() / "SAVEGAME.DAT");
    // Line 61: the injury weeks of squad slot 1.
    std::size_t at = 0;
    for (int line = 1; line < 61; ++line) at = saved.find("\r\n", at) + 2;
    saved.replace(at, saved.find("\r\n", at) - at, "-1");
    test::writeFile(d.path() / "SAVEGAME.DAT", saved);
    test::writeFile(d.path() / "keys.txt", "<enter>\n");
    test::Outcome o = d.run("--keys keys.txt --screens screens.txt --load");
    EXPECT_EQ(o.status, 65);
    EXPECT_EQ(o.err, "pitchmore: SAVEGAME.DAT line 61: injury weeks out of range (-1 is not within 0..10)\n");
    EXPECT_EQ(o.screens, "");
}

}  // namespace
}  // namespace pm
