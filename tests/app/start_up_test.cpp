// The whole start-up and the program end through the real screens, with key
// lines answered one screen at a time as in a headless run.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/main_loop.h"
#include "platform/exits.h"
#include "platform/headless/headless.h"
#include "support/test_game.h"

namespace pm {
namespace {

struct GameRun {
    std::vector<std::string> snapshots;  // one before each further key line
    Screen screen;
    std::unique_ptr<GameState> state = std::make_unique<GameState>();
};

// Runs a whole game on the key lines; the snapshots are split at the form feeds.
void runLines(GameRun& run, test::TestGame& files, const std::string& lines) {
    std::istringstream keys(lines);
    std::ostringstream screens;
    headless::HeadlessBackend backend(run.screen, keys, &screens);
    GameRandom random(5);
    Game g{*run.state, run.screen, backend.keyboard(), backend.clock(), backend.speaker(), random, files.files};
    try {
        runGame(g);
    } catch (...) {
        std::string all = screens.str();
        for (std::size_t at = 0, ff; (ff = all.find("\f\n", at)) != std::string::npos; at = ff + 2)
            run.snapshots.push_back(all.substr(at, ff - at));
        throw;
    }
    std::string all = screens.str();
    for (std::size_t at = 0, ff; (ff = all.find("\f\n", at)) != std::string::npos; at = ff + 2)
        run.snapshots.push_back(all.substr(at, ff - at));
}

TEST(StartUp, TitleThenDifficultyClubContractAndTheMenuOnSquadUntilQuit) {
    test::TestGame files;
    GameRun run;
    runLines(run, files,
             "<space>\n"          // the title
             "<up> <enter>\n"     // Easy
             "<down*2> <enter>\n" // the third club of the list
             "<enter>\n"          // the contract
             "<left> <enter>\n"   // Quit
             "y\n");
    ASSERT_EQ(run.snapshots.size(), 5u);
    EXPECT_NE(run.snapshots[0].find("Difficulty"), std::string::npos);
    EXPECT_NE(run.snapshots[1].find("Choose Your Team"), std::string::npos);
    EXPECT_NE(run.snapshots[2].find("Club 03"), std::string::npos);
    EXPECT_NE(run.snapshots[3].find("Next Match"), std::string::npos);
    EXPECT_NE(run.snapshots[4].find("Do You Really Want To Quit ?"), std::string::npos);

    const GameState& st = *run.state;
    EXPECT_EQ(st.difficulty, 1);
    EXPECT_EQ(st.teams[3][st.userSlot].name.view(), "Club 03");
    EXPECT_EQ(st.week, 1);
    EXPECT_TRUE(st.gameOver);
    EXPECT_FALSE(st.sacked);
    EXPECT_EQ(st.menuChoice, 13);
    // The fixture grid was read before the first opponent was looked up.
    int weeks = 0;
    for (int i = 1; i <= 20; ++i)
        for (int j = 1; j <= 20; ++j) weeks += st.FixtureGrid[i][j] != 0;
    EXPECT_EQ(weeks, 190);
    EXPECT_NE(st.opponentSlot, st.userSlot);
    // The program ends on a clear light grey on black screen.
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(test::trimmedRow(run.screen, y), "") << "row " << y;
    EXPECT_EQ(run.screen.backgroundAt(40, 12), 0);
    EXPECT_EQ(run.screen.textColorValue(), 7);
}

TEST(StartUp, MenuStartsOnSquadWithItsHighlight) {
    test::TestGame files;
    GameRun run;
    EXPECT_THROW(runLines(run, files, "<space>\n<enter>\n<enter>\n<enter>\n"), KeysRanOut);
    ASSERT_EQ(run.snapshots.size(), 4u);
    EXPECT_EQ(run.screen.backgroundAt(8, 1), 3);
    EXPECT_EQ(run.screen.backgroundAt(69, 1), 7);
    EXPECT_EQ(run.state->menuChoice, 1);
}

TEST(StartUp, FixturesAreReadAfterTheTitleAndBeforeTheNewGame) {
    for (bool missing : {true, false}) {
        test::TestGame files;
        if (missing)
            files.files.removeFixtures();
        else
            files.files.setFixtures(encodeFixturesFile(std::vector<int16_t>(399, 1)));
        GameRun run;
        try {
            runLines(run, files, "<space>\n<enter>\n");
            ADD_FAILURE() << "the game went on without its fixtures";
        } catch (const DataFileError& e) {
            EXPECT_EQ(e.code, missing ? 2 : 100);
        }
        // No further key line was asked for: the difficulty dialog never came.
        EXPECT_TRUE(run.snapshots.empty());
    }
}

}  // namespace
}  // namespace pm
