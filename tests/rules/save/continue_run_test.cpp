// A saved game found in the folder with the real program: after the title the
// game asks whether to continue it, a damaged one is named and left alone,
// and a Save keeps the save it replaces as SAVEGAME.BAK.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/save_child.h"

namespace pm {
namespace {

using namespace test;

// From the main menu (highlight on Squad): Save, its key, then Quit and yes.
const std::string saveAndQuit = "<right*2> <enter>\n<enter>\n<left*3> <enter>\ny\n";
// From the main menu (highlight on Squad): Quit and yes.
const std::string quit = "<left> <enter>\ny\n";
// The title ends on the first line's key; the next line answers what follows it.
const std::string title = "<enter>\n";

const std::string question = "Continue the saved game ? (Y/N)";

std::vector<std::string> snapshots(const std::string& screens) {
    std::vector<std::string> shots;
    for (std::size_t at = 0, end; (end = screens.find("\f\n", at)) != std::string::npos; at = end + 2)
        shots.push_back(screens.substr(at, end - at));
    return shots;
}

// The screens from snapshot `from` (from 0) on.
std::string screensFrom(const std::string& screens, std::size_t from) {
    std::string rest;
    const std::vector<std::string> shots = snapshots(screens);
    for (std::size_t i = from; i < shots.size(); ++i) rest += shots[i] + "\f\n";
    return rest;
}

bool shows(const std::string& shot, const std::string& text) { return shot.find(text) != std::string::npos; }

struct ContinueRun : ::testing::Test {
    RunDir d;
    std::string toMenu;  // the lines from the title to a new game's main menu
    std::string saved;   // a save of a new game at its first main menu (seed 7)

    void SetUp() override {
        d.withSampleData();
        toMenu = keysToMainMenu(d);
        Outcome first = d.runKeys(toMenu + saveAndQuit);
        ASSERT_EQ(first.status, 0) << first.err;
        saved = readFile(d.path() / "SAVEGAME.DAT");
        ASSERT_FALSE(saved.empty());
        ASSERT_FALSE(fs::exists(d.path() / "SAVEGAME.BAK")) << "a first save has nothing to keep";
    }
    // toMenu without the title's line.
    std::string setUpLines() const { return toMenu.substr(title.size()); }
};

// Y takes up the saved game exactly as --load would: the same main menu, and
// a Save of it writes the same bytes.
TEST_F(ContinueRun, YesContinuesTheSavedGameAsLoadDoes) {
    Outcome yes = d.runKeys(title + "y\n" + saveAndQuit, "--seed 99");
    ASSERT_EQ(yes.status, 0) << yes.err;
    const std::vector<std::string> shots = snapshots(yes.screens);
    ASSERT_GE(shots.size(), 2u);
    EXPECT_TRUE(shows(snapshotRow(shots[0], 11), question)) << shots[0];
    EXPECT_TRUE(readFile(d.path() / "SAVEGAME.DAT") == saved) << "the continued game is not the saved one";
    EXPECT_TRUE(readFile(d.path() / "SAVEGAME.BAK") == saved);

    // The main menu the question gave way to, and what followed it as with
    // --load (whose first snapshot comes after the menu's keys).
    EXPECT_TRUE(showsMainMenu(shots[1])) << shots[1];
    writeFile(d.path() / "first.dat", saved);
    Outcome loaded = d.runKeys(saveAndQuit, "--seed 99 --load first.dat");
    ASSERT_EQ(loaded.status, 0) << loaded.err;
    EXPECT_TRUE(screensFrom(yes.screens, 2) == loaded.screens) << "the continued game plays otherwise than with --load";

    // Lower case and capital both answer; keys that are no answer are passed over.
    Outcome capital = d.runKeys(title + "<up> q Q x Y\n" + quit, "--seed 99");
    EXPECT_EQ(capital.status, 0) << capital.err;
    EXPECT_TRUE(showsMainMenu(snapshots(capital.screens).at(1))) << snapshots(capital.screens).at(1);
}

// N begins a new game just as in an empty folder; its first Save keeps the
// earlier career as SAVEGAME.BAK.
TEST_F(ContinueRun, NoBeginsANewGameAndItsSaveKeepsTheOldOne) {
    RunDir empty;
    empty.withSampleData();
    Outcome fresh = empty.runKeys(toMenu + saveAndQuit, "--seed 8");
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    const std::string other = readFile(empty.path() / "SAVEGAME.DAT");
    ASSERT_NE(other, saved) << "seed 8 should make another career than seed 7";

    for (const char* answer : {"n", "N", "<esc>"}) {
        writeFile(d.path() / "SAVEGAME.DAT", saved);
        fs::remove(d.path() / "SAVEGAME.BAK");
        Outcome no = d.runKeys(title + answer + "\n" + setUpLines() + saveAndQuit, "--seed 8");
        ASSERT_EQ(no.status, 0) << answer << ": " << no.err;
        const std::vector<std::string> shots = snapshots(no.screens);
        ASSERT_FALSE(shots.empty());
        EXPECT_TRUE(shows(shots[0], question)) << shots[0];
        EXPECT_TRUE(screensFrom(no.screens, 1) == fresh.screens) << answer << ": not the new game of an empty folder";
        EXPECT_TRUE(readFile(d.path() / "SAVEGAME.DAT") == other) << answer;
        EXPECT_TRUE(readFile(d.path() / "SAVEGAME.BAK") == saved) << answer << ": the old career is lost";
    }

    // Declined without a Save, the saved game stays as it was, and nothing is added.
    fs::remove(d.path() / "SAVEGAME.BAK");
    writeFile(d.path() / "SAVEGAME.DAT", saved);
    const std::vector<std::string> before = filesIn(d.path());
    Outcome quitAtOnce = d.runKeys(title + "n\n" + setUpLines() + quit, "--seed 8");
    ASSERT_EQ(quitAtOnce.status, 0) << quitAtOnce.err;
    EXPECT_TRUE(readFile(d.path() / "SAVEGAME.DAT") == saved);
    EXPECT_EQ(filesIn(d.path()), before);
}

// The backup is a save like any other: continued with --load, it is the
// earlier game again.
TEST_F(ContinueRun, TheBackupContinuesTheEarlierGame) {
    Outcome next = d.runKeys(title + "n\n" + setUpLines() + saveAndQuit, "--seed 8");
    ASSERT_EQ(next.status, 0) << next.err;
    const std::string other = readFile(d.path() / "SAVEGAME.DAT");
    ASSERT_TRUE(readFile(d.path() / "SAVEGAME.BAK") == saved);

    Outcome back = d.runKeys(saveAndQuit, "--load SAVEGAME.BAK");
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_TRUE(readFile(d.path() / "SAVEGAME.DAT") == saved);
    EXPECT_TRUE(readFile(d.path() / "SAVEGAME.BAK") == other) << "the save replaced is kept in turn";
}

// A damaged save is named with what is wrong with it, on a screen of its own
// that a key ends; the new game then goes on as in an empty folder, and the
// file is left byte for byte as it was.
TEST_F(ContinueRun, ADamagedSaveIsNamedAndLeftAsItWasAndANewGameBegins) {
    RunDir empty;
    empty.withSampleData();
    Outcome fresh = empty.runKeys(toMenu + quit, "--seed 8");
    ASSERT_EQ(fresh.status, 0) << fresh.err;

    // The transfer list's goalkeepers are counted on line 1483.
    std::string badCount = saved;
    std::size_t at = 0;
    for (int line = 1; line < 1483; ++line) at = badCount.find("\r\n", at) + 2;
    badCount.replace(at, badCount.find("\r\n", at) - at, "7");
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> rows;  // what the notice says, row by row from row 10
    };
    const std::vector<Case> cases = {
        {"cut short", "1\r\n0\r\nthe chairman\r\n",
         {"SAVEGAME.DAT is damaged, a new game begins", "", "line 4: missing line (the file ends too early)"}},
        {"empty", "", {"SAVEGAME.DAT is damaged, a new game begins", "", "line 1: missing line (the file ends too early)"}},
        {"a value out of range", badCount,
         {"SAVEGAME.DAT is damaged, a new game begins", "",
          "line 1483: the transfer list counts are not 5, 9, 9, 9 (goalkeepers,",
          "defenders, midfielders, attackers)"}},
    };
    for (const Case& c : cases) {
        writeFile(d.path() / "SAVEGAME.DAT", c.file);
        const std::vector<std::string> before = filesIn(d.path());
        Outcome o = d.runKeys(title + "<enter>\n" + setUpLines() + quit, "--seed 8");
        ASSERT_EQ(o.status, 0) << c.name << ": " << o.err;
        const std::vector<std::string> shots = snapshots(o.screens);
        ASSERT_FALSE(shots.empty()) << c.name;
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const std::string row = snapshotRow(shots[0], 10 + static_cast<int>(i));
            if (c.rows[i].empty()) continue;
            EXPECT_TRUE(shows(row, c.rows[i])) << c.name << ", row " << 10 + i << ": " << row;
        }
        EXPECT_TRUE(shows(snapshotRow(shots[0], 25), "Press Any Key")) << c.name << "\n" << shots[0];
        EXPECT_FALSE(shows(shots[0], question)) << c.name;
        EXPECT_TRUE(screensFrom(o.screens, 1) == fresh.screens) << c.name << ": not the new game of an empty folder";
        EXPECT_TRUE(readFile(d.path() / "SAVEGAME.DAT") == c.file) << c.name << ": the damaged save was changed";
        EXPECT_EQ(filesIn(d.path()), before) << c.name;
    }

    // Something that is no file at all is named too, and left standing.
    fs::remove(d.path() / "SAVEGAME.DAT");
    fs::create_directory(d.path() / "SAVEGAME.DAT");
    Outcome folder = d.runKeys(title + "<enter>\n" + setUpLines() + quit, "--seed 8");
    ASSERT_EQ(folder.status, 0) << folder.err;
    EXPECT_TRUE(shows(snapshotRow(snapshots(folder.screens).at(0), 12), "is a directory")) << folder.screens;
    EXPECT_TRUE(fs::is_directory(d.path() / "SAVEGAME.DAT"));
}

// With --load the question is not asked, and a folder with nothing at the
// save's name (or only a link to a save not made yet) is not asked either.
TEST_F(ContinueRun, NoQuestionWithLoadOrWithoutASave) {
    Outcome load = d.runKeys(quit, "--load");
    ASSERT_EQ(load.status, 0) << load.err;
    EXPECT_EQ(snapshotCount(load.screens), 1);
    EXPECT_FALSE(shows(load.screens, question));

    RunDir empty;
    empty.withSampleData();
    fs::create_symlink("saves/later.dat", empty.path() / "SAVEGAME.DAT");
    Outcome fresh = empty.runKeys(toMenu + quit);
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    EXPECT_FALSE(shows(fresh.screens, question));
    EXPECT_TRUE(showsMainMenu(snapshots(fresh.screens).at(snapshots(fresh.screens).size() - 2)));
}

}  // namespace
}  // namespace pm
