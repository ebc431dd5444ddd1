/*
 * Exercises the save writer and the save loader through a temporary folder made for each test. One
 * group of tests fills a GameState, writes it, reads the bytes back and compares single lines with
 * fixed positions; another damages the text of a recorded save and checks which line the loader
 * blames. The two meet in the round trip, where a loaded state must save to the same bytes. Line
 * numbers in tables and error results count from 1, while the vectors from linesOf count from 0,
 * so each lookup subtracts one. The tests that run the save command also move the process's
 * current folder and must put it back.
 */
#include "rules/save/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/random.h"
#include "screens/save/save_screen.h"
#include "support/save_child.h"
#include "support/test_game.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using test::ChildSave;
using test::filesIn;
using test::saveInChildWithFileSizeLimit;

// Values depend on n alone, so neighbouring slots differ and a repeated run writes the same bytes.
// For n = 13 the age is 31, passing 46, the price 1013 and injuryWeeks 1.
Player samplePlayer(const char* name, char position, int n) {
    Player p;
    p.name = name;
    p.age = static_cast<int16_t>(18 + n % 15);
    p.position = position;
    p.shooting = static_cast<int16_t>(n % 90);
    p.shootingMax = 95;
    p.passing = static_cast<int16_t>(40 + n % 7);
    p.morale = 50;
    p.strength = 88;
    p.price = 1000 + n;
    p.injuryWeeks = static_cast<int16_t>(n % 3);
    return p;
}

// A state that could stand in a real game: 13 players, a full transfer list,
// clubs in every slot, a cup draw.
void fillPlausibleState(GameState& s) {
    // Slot 1 is the goalkeeper; the others cycle through the string by i % 3, so slot 2 is 'A',
    // slot 3 'D' and slot 4 'M'. Slots from 14 up stay untouched, and a later test relies on slot
    // 14 being empty.
    for (int i = 1; i <= 13; ++i) s.Squad[i] = samplePlayer("Squadman", i == 1 ? 'G' : "DMA"[i % 3], i);
    const char letters[4] = {'G', 'D', 'M', 'A'};
    int made = 0;
    // Five goalkeepers and nine of each other position make 5 + 3 * 9 = 32 entries, in blocks 1-5
    // G, 6-14 D, 15-23 M and 24-32 A. The counts set after the loop must agree with these blocks.
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < (k == 0 ? 5 : 9); ++i) {
            ++made;
            s.TransferList[made] = samplePlayer("Listman", letters[k], made);
            // Keeps the division within 0..3 and the slot within 1..20; entry 32 gets division 0,
            // slot 13.
            s.transferOrigin[made] = ClubRef{static_cast<int16_t>(made % 4), static_cast<int16_t>(1 + made % 20)};
        }
    s.listGoalkeepers = 5;
    s.listDefenders = s.listMidfielders = s.listAttackers = 9;
    for (int d = 0; d < 4; ++d)
        for (int t = 1; t <= 20; ++t) {
            Team& team = s.teams[d][t];
            char buf[16];
            std::snprintf(buf, sizeof buf, "Town %d-%02d", d, t);
            team.name = buf;
            team.colour = static_cast<int16_t>(t % 7);
            // Gives each club its own number from 1 to 80: division 0, slot 1 has 1 and division
            // 3, slot 20 has 80.
            team.recordNo = static_cast<int16_t>(d * 20 + t);
        }
    for (int i = 1; i <= 64; ++i)
        s.cupEntrants[i] = i <= 40 ? ClubRef{static_cast<int16_t>(i % 4), static_cast<int16_t>(1 + i % 20)} : ClubRef{};
    for (int i = 1; i <= 8; ++i) s.cupSeeds[i] = static_cast<int16_t>(i + 2);
    s.chairmanLines[1] = "The board is happy.";
    s.listedNameUsed[7][15] = true;
}

// Binary mode matters because the tests compare exact bytes, CR LF included. A file that cannot be
// opened yields an empty string, not an error, so the caller's comparison or line count has to
// catch it.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A save the real program wrote: week 14 of a season, its third cup week.
std::string realSave() {
    return readFile(fs::path(PITCHMORE_SOURCE_DIR) / "tests" / "replays" / "season_watched" / "SAVEGAME.DAT");
}

// Splits at CR LF and marks a last line that lacks its ending, so "a\r\nb" gives "a" and "b<no CR
// LF>" and an exact comparison with "b" fails. Text that ends properly gives no extra empty line,
// and empty text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) {
            lines.push_back(text.substr(pos) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return lines;
}

// Undoes linesOf for text whose lines all end in CR LF; every line, the last too, gets its ending.
std::string joinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\r\n";
    return out;
}

// A new fixture object, and so a new folder and state, exists for each test; no test sees
// another's files.
struct SaveFixture : ::testing::Test {
    fs::path dir;
    std::unique_ptr<GameState> state = std::make_unique<GameState>();

    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/pitchmore-save-XXXXXX";
        dir = mkdtemp(tmpl);
        fillPlausibleState(*state);
    }
    void TearDown() override {
        // With an error code these calls report trouble instead of throwing. The owner's rights
        // come back first, because one test takes away write permission and the folder could not
        // be emptied without it.
        std::error_code ec;
        fs::permissions(dir, fs::perms::owner_all, ec);
        fs::remove_all(dir, ec);
    }
    // Returns what is on disk, not what was meant to be written. It uses EXPECT because ASSERT
    // cannot be used in a function that returns a value, so after a failed write the test still
    // goes on with whatever the file holds.
    std::string save(const GameState& s, const char* name = "SAVEGAME.DAT") {
        const char* reason = nullptr;
        std::string path = (dir / name).string();
        EXPECT_TRUE(writeSaveFile(s, path.c_str(), reason)) << reason;
        return readFile(path);
    }
};

TEST_F(SaveFixture, ANewGameSavedBeforeTheFirstPlay) {
    auto lines = linesOf(save(*state));
    // The total follows from the blocks: 38 lines before the squad, 20 * 23 for the squad, 32 * 23
    // for the transfer list, 64 for origins, 184 for used names, 4 counts, 80 * 15 for clubs, 45
    // single values, 64 * 2 cup places, 2 flags and 8 seeds.
    ASSERT_EQ(lines.size(), 2869u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], "0");
    EXPECT_EQ(lines[2689], "1");       // week
    EXPECT_EQ(lines[2729], "2");       // contractYears
    EXPECT_EQ(lines[2717], "500000");  // bankBalance
    EXPECT_EQ(lines[2688], "3");       // the reserved line
    EXPECT_EQ(lines[2], "The board is happy.");
}

// Every value on its own line, in the file's order: each field gets a value
// no neighbour has, so a swap or a missing line moves it off its number.
TEST_F(SaveFixture, EveryValueStandsOnItsLineInTheFilesOrder) {
    GameState& s = *state;
    s.sponsorBonus = true;
    s.chairmanLines[1] = "first";
    s.chairmanLines[2] = "second";
    s.chairmanLines[3] = "third";
    s.groundWorksCost = 60006;
    s.OpponentSquad.name[1] = "Oppone";
    s.OpponentSquad.name[13] = "Opthirteen";
    s.OpponentSquad.position[1] = 'G';
    s.OpponentSquad.position[13] = 'A';
    s.opponentAttackers = 1, s.opponentMidfielders = 2, s.opponentDefenders = 3;
    s.userAttackers = 4, s.userMidfielders = 5, s.userDefenders = 6;
    Player& p = s.Squad[2];
    p.name = "Second";
    int16_t v = 101;
    for (int16_t* f : {&p.age, &p.shooting, &p.shootingMax, &p.passing, &p.passingMax, &p.tackling, &p.tacklingMax,
                       &p.keeping, &p.keepingMax, &p.speed, &p.speedMax, &p.morale, &p.aggression, &p.strength,
                       &p.seasonGames, &p.seasonGoals, &p.totalGames, &p.totalGoals})
        *f = v++;
    p.position = 'M';
    p.price = 70707;
    p.transferListed = true;
    p.injuryWeeks = 4;
    s.TransferList[32].name = "Lastlisted";
    s.TransferList[32].injuryWeeks = 9;
    s.transferOrigin[1] = ClubRef{2, 13};
    s.transferOrigin[32] = ClubRef{3, 17};
    s.listedNameUsed[1][14] = true;
    s.listedNameUsed[92][15] = true;
    s.listedNameUsed[92][16] = true;  // numbers 16 to 20 are not written
    Team& first = s.teams[0][1];
    v = 201;
    for (int16_t* f : {&first.colour, &first.keepingRating, &first.defenseRating, &first.midfieldRating,
                       &first.attackRating, &first.moraleRating, &first.strengthRating, &first.aggressionRating,
                       &first.won, &first.lost, &first.drawn, &first.goalsFor, &first.goalsAgainst})
        *f = v++;
    first.recordNo = 92;
    // The last club's block starts at 1487 + 15 * 79 = 2672, so its name and record number pin the
    // end of the club section.
    s.teams[3][20].name = "Last Club";
    s.teams[3][20].recordNo = 44;
    s.userSlot = 7, s.opponentSlot = 11, s.week = 23, s.userDivision = 2, s.opponentDivision = 1;
    s.replacedListSlot = 17, s.trainingDays = 2, s.homeMatch = true, s.cupWeek = false, s.marketOpen = true;
    s.cupRound = 4, s.dealsThisWeek = 3, s.userGoals = 5, s.opponentGoals = 6, s.difficulty = 4;
    s.form[1] = 31, s.form[2] = 32, s.form[3] = 33, s.form[4] = 34;
    s.supporters = 1001, s.attendance = 1002, s.gateReceipts = 1003, s.groundCapacity = 1004;
    // repaymentsLeft breaks the run of thousands with 38, and the negative balance below checks
    // that a minus sign is written in its place.
    s.pendingRepayment = 1005, s.bankRepayment = 1006, s.loanRepayment = 1007, s.repaymentsLeft = 38;
    s.interest = 1009, s.youthInvestment = 1010, s.sponsorship = 1011, s.bankBalance = -1012;
    s.groundMaintenance = 1013, s.broughtForward = 1014, s.feesReceivedPending = 1015, s.feesPaidPending = 1016;
    s.transferFeesPaid = 1017, s.transferFeesReceived = 1018, s.wages = 1019, s.currentLoan = 1020;
    s.pendingLoan = 1021, s.loansReceived = 1022, s.gameOver = true, s.contractYears = 3, s.cupReplay = true;
    s.cupEntrants[1] = ClubRef{1, 19};
    // An empty cup place still takes its two lines, both written as -1.
    s.cupEntrants[64] = ClubRef{};
    s.userInCup = false;
    s.userEntersFirstRound = true;
    for (int i = 1; i <= 8; ++i) s.cupSeeds[i] = static_cast<int16_t>(12 + i);

    const auto lines = linesOf(save(s));
    ASSERT_EQ(lines.size(), 2869u);
    std::vector<std::pair<int, std::string>> want = {
        {1, "1"}, {2, "1"}, {3, "first"}, {4, "second"}, {5, "third"}, {6, "60006"},
        {7, "Oppone"}, {19, "Opthirteen"}, {20, "G"}, {32, "A"},
        {33, "1"}, {34, "2"}, {35, "3"}, {36, "4"}, {37, "5"}, {38, "6"},
        // Squad slot 2 is the block of lines 62 to 84.
        {62, "Second"}, {63, "101"}, {64, "M"}, {65, "102"}, {81, "118"}, {82, "70707"}, {83, "1"}, {84, "4"},
        {1212, "Lastlisted"}, {1234, "9"},
        {1235, "2"}, {1236, "13"}, {1297, "3"}, {1298, "17"},
        {1299, "1"}, {1300, "0"}, {1481, "0"}, {1482, "1"},
        {1483, "5"}, {1484, "9"}, {1485, "9"}, {1486, "9"},
        {1488, "201"}, {1489, "202"}, {1495, "208"}, {1496, "209"}, {1500, "213"}, {1501, "92"},
        {2672, "Last Club"}, {2686, "44"},
        {2687, "7"}, {2688, "11"}, {2689, "3"}, {2690, "23"}, {2691, "2"}, {2692, "1"}, {2693, "17"},
        {2694, "2"}, {2695, "1"}, {2696, "0"}, {2697, "1"}, {2698, "4"}, {2699, "3"}, {2700, "5"},
        {2701, "6"}, {2702, "4"}, {2703, "31"}, {2706, "34"},
        {2707, "1001"}, {2708, "1002"}, {2709, "1003"}, {2710, "1004"}, {2711, "1005"}, {2712, "1006"},
        {2713, "1007"}, {2714, "38"}, {2715, "1009"}, {2716, "1010"}, {2717, "1011"}, {2718, "-1012"},
        {2719, "1013"}, {2720, "1014"}, {2721, "1015"}, {2722, "1016"}, {2723, "1017"}, {2724, "1018"},
        {2725, "1019"}, {2726, "1020"}, {2727, "1021"}, {2728, "1022"}, {2729, "1"}, {2730, "3"}, {2731, "1"},
        {2732, "1"}, {2733, "19"}, {2858, "-1"}, {2859, "-1"}, {2860, "0"}, {2861, "1"},
        {2862, "13"}, {2869, "20"},
    };
    // The three loops fill in the runs of which the table names only some ends, so a swap in the
    // middle of a run is found as well.
    for (int k = 0; k < 17; ++k) want.push_back({65 + k, std::to_string(102 + k)});
    for (int k = 0; k < 13; ++k) want.push_back({1488 + k, std::to_string(201 + k)});
    for (int k = 1; k <= 8; ++k) want.push_back({2861 + k, std::to_string(12 + k)});
    for (auto& [line, text] : want) EXPECT_EQ(lines[static_cast<std::size_t>(line - 1)], text) << "line " << line;
}

TEST_F(SaveFixture, EmptySlotsNegativeMoneyAndLongLinesAreWrittenWhole) {
    state->bankBalance = -1234567;
    const std::string longLine(255, 'x');
    state->chairmanLines[2] = std::string_view(longLine);
    auto lines = linesOf(save(*state));
    ASSERT_EQ(lines.size(), 2869u);
    EXPECT_EQ(lines[2717], "-1234567");
    EXPECT_EQ(lines[3], std::string(255, 'x'));
    // Squad slot 14 is empty: 15 blanks, then its 22 value lines.
    int first = 39 + 23 * 13 - 1;
    EXPECT_EQ(lines[static_cast<std::size_t>(first)], std::string(15, ' '));
    // The position is the third line of a player's block, and an empty slot writes it as one
    // blank.
    EXPECT_EQ(lines[static_cast<std::size_t>(first + 2)], " ");
    EXPECT_EQ(lines[static_cast<std::size_t>(first + 23)], std::string(15, ' '));
}

TEST_F(SaveFixture, SavedLoadedAndSavedAgainIsByteIdentical) {
    // The recorded save replaces the made-up state, since the loader checks how values fit
    // together and has to accept the result again below.
    GameState& s = *state;
    LoadError err;
    ASSERT_TRUE(parseSaveText(realSave(), s, err)) << err.line << ": " << err.what;
    // Values of a week in which a loan, ground works and the sponsor's code
    // came along.
    s.pendingLoan = s.currentLoan = 200000;
    s.pendingRepayment = s.loanRepayment = 5500;
    s.repaymentsLeft = 40;
    s.groundWorksCost = 120000;
    s.Squad[4].transferListed = true;
    s.sponsorBonus = true;
    s.interest = 123456;
    s.OpponentSquad.name[3] = "Hargreave";
    std::string first = save(s);
    // Loading into a new state keeps a value the loader skipped from being hidden by the one
    // already in s.
    auto loaded = std::make_unique<GameState>();
    ASSERT_TRUE(loadSaveFile((dir / "SAVEGAME.DAT").c_str(), *loaded, err)) << err.line << ": " << err.what;
    // A second file name leaves the first save in place, and comparing whole files covers fields
    // not checked one by one.
    EXPECT_EQ(save(*loaded, "AGAIN.DAT"), first);
    EXPECT_EQ(loaded->interest, 123456);
    EXPECT_EQ(loaded->menuChoice, 1);
}

TEST_F(SaveFixture, SavingTwiceLeavesOneFileWithTheSecondContent) {
    save(*state);
    state->week = 5;
    auto lines = linesOf(save(*state));
    EXPECT_EQ(lines[2689], "5");
    int files = 0;
    // Counting every entry, whatever its name, would also reveal a temporary file left beside the
    // save.
    for (auto& e : fs::directory_iterator(dir)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(SaveFixture, AFailedSaveLeavesTheOldFileAndSaysWhy) {
    std::string old = save(*state);
    // Makes the new content differ from the old, so the comparisons below can tell a kept file
    // from a rewritten one.
    state->week = 9;
    // A file-size limit stops the new file half way: the old save must survive.
    ChildSave limited = saveInChildWithFileSizeLimit(*state, (dir / "SAVEGAME.DAT").string(), 4096);
    // Going over a file-size limit raises a signal that by default ends the process, so surviving
    // it is checked apart from the save's result.
    EXPECT_TRUE(limited.ran) << "the save ended the program";
    EXPECT_FALSE(limited.saved);
    EXPECT_EQ(limited.reason, "Write Error");
    EXPECT_EQ(readFile(dir / "SAVEGAME.DAT"), old);
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"SAVEGAME.DAT"});
    // Root is not held back by permission bits, so this part would not fail as expected there.
    if (geteuid() != 0) {
        const char* reason = nullptr;
        // Without write permission on the folder no entry can be created or replaced in it, while
        // reading the old save still works. TearDown gives the right back.
        fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_FALSE(writeSaveFile(*state, (dir / "SAVEGAME.DAT").c_str(), reason));
        EXPECT_STREQ(reason, "Write Protected");
        EXPECT_EQ(readFile(dir / "SAVEGAME.DAT"), old);
    }
}

TEST_F(SaveFixture, TheSaveCommandShowsItsBoxAndWritesTheFileHere) {
    test::TestGame tg;
    Game g = tg.game();
    fillPlausibleState(*tg.state);
    // The save command writes to the current folder, which belongs to the whole process. It is
    // restored straight after the call, before any check, so later tests start where they expect.
    fs::path cwd = fs::current_path();
    fs::current_path(dir);
    // The key has to be queued before the call, because saveGame reads it while it runs; the check
    // for no remaining keys shows that it was taken.
    tg.keys.enter();
    saveGame(g);
    fs::current_path(cwd);
    EXPECT_EQ(tg.keys.remaining(), 0u);
    // Opposite corners of the box. Between columns 35 and 46 lie ten columns, just the width of
    // the text checked below.
    EXPECT_EQ(tg.screen.charAt(35, 9), '\xDA');
    EXPECT_EQ(tg.screen.charAt(46, 13), '\xD9');
    EXPECT_EQ(tg.screen.textAt(36, 11, 10), "Saving....");
    EXPECT_EQ(tg.screen.foregroundAt(36, 11), 4);
    EXPECT_EQ(linesOf(readFile(dir / "SAVEGAME.DAT")).size(), 2869u);
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"SAVEGAME.DAT"});
}

TEST_F(SaveFixture, TheSaveScreenReportsAFailureAndTheGameGoesOn) {
    test::TestGame tg;
    Game g = tg.game();
    fillPlausibleState(*tg.state);
    fs::path cwd = fs::current_path();
    fs::current_path(dir);
    // A folder where the save should go cannot be replaced by it.
    fs::create_directory("SAVEGAME.DAT");
    tg.keys.enter();
    saveGame(g);
    fs::current_path(cwd);
    // Only the fixed start of the message is checked; the reason after it is left open.
    EXPECT_NE(test::trimmedRow(tg.screen, 11).find("Save Failed - "), std::string::npos);
    EXPECT_TRUE(fs::is_directory(dir / "SAVEGAME.DAT"));
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"SAVEGAME.DAT"});
}

TEST_F(SaveFixture, DamagedFilesAreRefusedWithTheirLine) {
    const auto good = linesOf(realSave());
    struct Case {
        const char* name;
        int line;  // 1-based line to change; 0: remove the last line; -1: add a line
        std::string value;
        // Can differ from the changed line, since some faults only show further down.
        int expectedLine;
    };
    const std::vector<Case> cases = {
        {"missing line", 0, "", 2869},
        {"extra line", -1, "7", 2870},
        {"not a number", 2690, "x", 2690},
        {"number with a blank", 2690, " 4", 2690},
        {"division outside 0..3", 2691, "4", 2691},
        {"user slot outside 1..20", 2687, "21", 2687},
        {"opponent slot 0", 2688, "0", 2688},
        {"cup place half empty", 2733, "-1", 2733},
        {"name longer than 15", 39, "Abcdefghijklmnop", 39},
        {"position other than GDMA", 41, "X", 41},
        {"squad with a gap", 39 + 23 * 4, "               ", 39 + 23 * 5},
        {"list counts not 5 9 9 9", 1483, "4", 1483},
        {"list positions disagree", 499 + 2, good[500] == "D" ? "M" : "D", 499 + 2},
        {"flag not 0 or 1", 2, "2", 2},
        {"first line not 1", 1, "2", 1},
        {"record number 0", 1487 + 14, "0", 1501},
    };
    for (const Case& c : cases) {
        // Each case starts from an undamaged copy, so one fault is tried at a time.
        auto lines = good;
        if (c.line == 0)
            lines.pop_back();
        else if (c.line == -1)
            lines.push_back(c.value);
        else
            lines[static_cast<std::size_t>(c.line - 1)] = c.value;
        auto s = std::make_unique<GameState>();
        LoadError err;
        EXPECT_FALSE(parseSaveText(joinLines(lines), *s, err)) << c.name;
        EXPECT_EQ(err.line, c.expectedLine) << c.name << ": " << err.what;
        EXPECT_FALSE(err.what.empty()) << c.name;
    }
}

TEST_F(SaveFixture, FewerThanElevenPlayersIsRefused) {
    auto lines = linesOf(realSave());
    for (int slot = 11; slot <= 20; ++slot) lines[static_cast<std::size_t>(39 + 23 * (slot - 1) - 1)] = std::string(15, ' ');
    auto s = std::make_unique<GameState>();
    LoadError err;
    EXPECT_FALSE(parseSaveText(joinLines(lines), *s, err));
    EXPECT_EQ(err.line, 39 + 23 * 10);
}

// Random damage of every kind must be refused or accepted cleanly, never crash.
TEST_F(SaveFixture, RandomlyDamagedFilesNeverBreakTheLoader) {
    const std::string good = realSave();
    // A fixed seed repeats the same damage on every run, so a failing round can be reproduced.
    GameRandom rnd(77);
    for (int round = 0; round < 300; ++round) {
        std::string text = good;
        int edits = 1 + rnd.random(8);
        for (int e = 0; e < edits; ++e) {
            // Drawn from the present size for every edit, because earlier edits may have shortened
            // or lengthened the text.
            auto pos = static_cast<std::size_t>(rnd.random(static_cast<int32_t>(text.size())));
            switch (rnd.random(4)) {
                case 0: text[pos] = static_cast<char>(rnd.random(256)); break;
                // erase stops at the end of the text, so a count that reaches past it does no
                // harm.
                case 1: text.erase(pos, static_cast<std::size_t>(rnd.random(40))); break;
                case 2: text.insert(pos, static_cast<std::size_t>(rnd.random(20)), static_cast<char>('0' + rnd.random(10))); break;
                default: text.insert(pos, "\r\n"); break;
            }
        }
        auto s = std::make_unique<GameState>();
        LoadError err;
        if (!parseSaveText(text, *s, err)) {
            EXPECT_GE(err.line, 1);
            // One more than the 2869 lines of a whole file, since a surplus line is reported at
            // its own number. Accepted text is not checked further.
            EXPECT_LE(err.line, 2870);
        }
    }
}

}  // namespace
}  // namespace pm
