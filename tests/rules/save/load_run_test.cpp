// Continuing a saved game with the real program: --load restores the state,
// opens the main menu and refuses a damaged file before anything else.
#include <gtest/gtest.h>

#include <string>

#include "support/program_run.h"

namespace pm {
namespace {

using namespace test;

// From the main menu (highlight on Squad): Save, its key, then Quit and yes.
const std::string saveAndQuit = "<right*2> <enter>\n<enter>\n<left*3> <enter>\ny\n";

TEST(LoadRun, ASavedGameLoadedAndSavedAgainIsByteIdentical) {
    RunDir d;
    d.withSampleData();
    Outcome first = d.runKeys(keysToMainMenu(d) + saveAndQuit);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string saved = readFile(d.path() / "SAVEGAME.DAT");
    ASSERT_FALSE(saved.empty());
    writeFile(d.path() / "first.dat", saved);

    Outcome again = d.runKeys(saveAndQuit, "--seed 99 --load first.dat");
    ASSERT_EQ(again.status, 0) << again.err << snapshotRow(again.out, 11);
    EXPECT_TRUE(readFile(d.path() / "SAVEGAME.DAT") == saved);
    EXPECT_TRUE(readFile(d.path() / "first.dat") == saved);
    // The loaded game opened on the main menu: its first keys chose Save there.
    EXPECT_NE(snapshotRow(again.screens, 11).find("Saving...."), std::string::npos) << snapshotRow(again.screens, 11);
}

TEST(LoadRun, ADamagedFileIsRefusedWithItsLineAndLeftUntouched) {
    RunDir d;
    d.withSampleData();
    writeFile(d.path() / "SAVEGAME.DAT", "1\r\n0\r\nthe chairman\r\n");
    writeFile(d.path() / "keys.txt", "<enter>\n");
    Outcome o = d.run("--keys keys.txt --screens screens.txt --load");
    EXPECT_EQ(o.status, 65);
    EXPECT_EQ(o.err, "pitchmore: SAVEGAME.DAT line 4: missing line (the file ends too early)\n");
    EXPECT_EQ(o.screens, "");
    EXPECT_EQ(readFile(d.path() / "SAVEGAME.DAT"), "1\r\n0\r\nthe chairman\r\n");

    Outcome missing = d.run("--load nowhere.dat");
    EXPECT_EQ(missing.status, 65);
    EXPECT_EQ(missing.err.rfind("pitchmore: nowhere.dat: cannot open", 0), 0u) << missing.err;
}

}  // namespace
}  // namespace pm
