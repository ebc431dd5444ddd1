// Whole runs of the real program in headless mode, in a temporary directory
// that holds small data files.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "support/program_run.h"
#include "support/test_game.h"

namespace pm {
namespace {

using namespace test;

TEST(GameRun, KeysRunningOutPrintTheLastScreenAndEndWithNine) {
    RunDir d;
    d.withSampleData();
    std::string keys = keysToMainMenu(d);
    // The comment line and the blank line type no key, so the run passes over them without a
    // snapshot; the count at the end of this test depends on that.
    keys += "# on the main menu now\n\n<right> <left*2>  # to Quit and back\n<right>\n";
    Outcome o = d.runKeys(keys);
    EXPECT_EQ(o.status, 9);
    EXPECT_TRUE(showsMainMenu(o.out)) << snapshotRow(o.out, 1);
    EXPECT_EQ(snapshotCount(o.out), 1);
    // A snapshot closes with a line that holds only a form feed, so this ending shows that the
    // last screen was printed whole.
    EXPECT_TRUE(o.out.ends_with("\n\f\n"));
    // One snapshot before each further line and the last one when none was left.
    int lines = 0;
    for (char c : keys) lines += c == '\n';
    // The comment line and the blank line take no snapshot, and neither does the first key line,
    // which is read at the start; the closing snapshot adds one back. That gives lines - 2 - 1 +
    // 1, and it holds only while every line from keysToMainMenu types a key.
    EXPECT_EQ(snapshotCount(o.screens), lines - 2);
    EXPECT_TRUE(o.screens.ends_with(o.out));
    EXPECT_EQ(o.err, "");
}

TEST(GameRun, AScreenThatOnlyLooksForKeysEndsAfterAnHourWhenTheKeysHaveEnded) {
    RunDir d;
    d.withSampleData();
    // With no key line in the file, the run can end only through the idle limit on the virtual
    // clock, so the hour costs no real waiting. The one snapshot taken then goes to both the
    // screens file and standard output.
    Outcome o = d.runKeys("# no key at all: the title waits\n");
    EXPECT_EQ(o.status, 9);
    EXPECT_EQ(snapshotCount(o.out), 1);
    EXPECT_TRUE(o.screens == o.out);
    EXPECT_NE(snapshotRow(o.out, 1).find("Pitchmore - Soccer"), std::string::npos) << snapshotRow(o.out, 1);
}

TEST(GameRun, QuitConfirmedEndsTheGameWithZero) {
    RunDir d;
    d.withSampleData();
    // The first <enter> asks whether to quit and n turns it down; the second <enter> asks again
    // and y confirms. Each answer stands on its own line, so it is read only when the game waits
    // for it.
    Outcome o = d.runKeys(keysToMainMenu(d) + "<left> <enter>\nn\n<enter>\ny\n");
    EXPECT_EQ(o.status, 0) << o.err << snapshotRow(o.out, 1);
    // The last screen is printed when the keys run out, not when the game ends by itself.
    EXPECT_TRUE(o.out.empty()) << snapshotRow(o.out, 1);
    EXPECT_EQ(o.err, "");
}

TEST(GameRun, SameSeedAndKeysGiveTheSameRun) {
    RunDir d;
    d.withSampleData();
    std::string keys = keysToMainMenu(d) + "<right*3>\n<left*5> <down> <up>\n";
    Outcome a = d.runKeys(keys, "--seed 12345");
    Outcome b = d.runKeys(keys, "--seed 12345");
    EXPECT_EQ(a.status, 9);
    EXPECT_EQ(a.status, b.status);
    EXPECT_TRUE(a.screens == b.screens);
    EXPECT_TRUE(a.out == b.out);
    // Two empty or very short runs would also be equal, so the comparison counts only if the run
    // got past a first snapshot.
    EXPECT_GE(snapshotCount(a.screens), 2);
}

TEST(GameRun, DataFileErrorsEndWithTheirNumberAndAOneLineReport) {
    struct Case {
        const char* name;
        int teamRecords;  // 0: no files at all
        // The expected exit status is also the error number in the report, so one field serves
        // both checks.
        int status;
    };
    const Case cases[] = {
        {"no data files anywhere", 0, 2},
        {"a team file too short", 50, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunDir d;
        // The program stands alone in the directory, so no data files are beside it.
        fs::create_directory(d.path() / "bin");
        fs::copy_file(PITCHMORE_EXE, d.path() / "bin" / "pitchmore");
        // With 0 records neither file is written, which gives error 2; with 50 records both files
        // exist and the team file ends too early, which gives error 100.
        if (c.teamRecords > 0) {
            writeBytes(d.path() / "Teams.Dat", test::sampleTeamsFile(c.teamRecords));
            writeBytes(d.path() / "Fixtures.Dat", test::sampleFixturesFile());
        }
        std::string keys;
        // Enough lines to carry the run to the point where it loads its data; the run ends there
        // with the error, so the keys left over do no harm.
        for (int i = 0; i < 20; ++i) keys += "<enter>\n";
        writeFile(d.path() / "keys.txt", keys);
        Outcome o = d.run("--keys keys.txt --seed 1", (d.path() / "bin" / "pitchmore").string());
        EXPECT_EQ(o.status, c.status) << snapshotRow(o.out, 1);
        EXPECT_TRUE(o.out.empty()) << snapshotRow(o.out, 1);
        const std::string report = " runtime error " + std::to_string(c.status) +
                                   (c.status == 2 ? " (file not found)\n" : " (read past end of file)\n");
        // Either file may be the one named, so the test does not depend on which of them the
        // program opens first.
        EXPECT_TRUE(o.err == "pitchmore: Teams.Dat:" + report || o.err == "pitchmore: Fixtures.Dat:" + report) << o.err;
    }
}

TEST(GameRun, UnknownOptionsAndMalformedValuesEndWithSixtyFourBeforeAnythingElse) {
    RunDir d;
    d.withSampleData();
    writeFile(d.path() / "keys.txt", "<enter>\n");
    // Each entry breaks one rule: an unknown option, a missing, empty or malformed value, a
    // repeated option, a stray word, or --screens without --keys. 18446744073709551616 is 2^64,
    // one more than an unsigned 64-bit seed can hold. A bad option after --help or --version still
    // wins over them.
    const char* cases[] = {
        "--bogus",
        "-s 1",
        "--seed",
        "--seed abc",
        "--seed -1",
        "--seed 1x",
        "--seed 18446744073709551616",
        "--seed 1 --seed 2",
        "--keys",
        "--keys --seed 1",
        "--screens screens.txt",
        "--keys keys.txt --screens",
        "--keys keys.txt --screens screens.txt extra",
        "--keys keys.txt --screens screens.txt --load-everything",
        "--help --bogus",
        "--version --seed x",
        "--seed=",
        "--seed=x",
        "--keys=",
        "--help=1",
        "-h=1",
        "--screens=screens.txt",
        "--keys=keys.txt --screens=keys.txt",
        "--load= --keys keys.txt",
        "--palette",
        "--palette mono",
        "--palette=",
        "--palette=Classic",
        "--palette classic --palette=terminal",
        "--keys keys.txt --palette",
    };
    for (const char* args : cases) {
        SCOPED_TRACE(args);
        Outcome o = d.run(args);
        EXPECT_EQ(o.status, 64);
        EXPECT_EQ(o.out, "");
        EXPECT_TRUE(o.err.starts_with("pitchmore: ")) << o.err;
        EXPECT_NE(o.err.find("usage: pitchmore"), std::string::npos) << o.err;
        // The message and the usage text share one line, so a single line break is expected even
        // though both are looked for.
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
        // Several cases name screens.txt correctly and go wrong elsewhere, so the whole command
        // line has to be checked before an output file is opened.
        EXPECT_FALSE(fs::exists(d.path() / "screens.txt"));
    }
}

TEST(GameRun, HelpAndVersion) {
    RunDir d;
    Outcome v = d.run("--version");
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.err, "");
    EXPECT_EQ(v.out, versionText());
    // The macro has to be a string literal, because it is joined to its neighbours when this is
    // compiled.
    EXPECT_TRUE(v.out.starts_with("pitchmore " PITCHMORE_VERSION "\n")) << v.out;
    EXPECT_NE(v.out.find("Copyright (c) 2026 the Pitchmore - Soccer developers\n"), std::string::npos) << v.out;
    EXPECT_NE(v.out.find("MIT licence"), std::string::npos) << v.out;

    Outcome h = d.run("--help");
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.err, "");
    EXPECT_EQ(h.out, helpText());
    for (const char* option : {"--seed N", "--keys FILE", "--screens OUT", "-h, --help", "--version"}) {
        int lines = 0;
        std::istringstream in(h.out);
        // The comparison adds 1 for a line that starts with two blanks and the option, so a
        // mention inside another option's description is not counted.
        for (std::string line; std::getline(in, line);) lines += line.starts_with(std::string("  ") + option);
        EXPECT_EQ(lines, 1) << option << " in\n" << h.out;
    }
    Outcome shortHelp = d.run("-h");
    EXPECT_EQ(shortHelp.status, 0);
    EXPECT_EQ(shortHelp.out, h.out);
    EXPECT_EQ(shortHelp.err, "");
}

// --option=VALUE plays the same game as --option VALUE.
TEST(GameRun, ValuesAfterAnEqualsSignPlayTheSameGame) {
    RunDir d;
    d.withSampleData();
    std::string keys = keysToMainMenu(d);
    keys += "<right*2>\n<enter>\n";
    writeFile(d.path() / "keys.txt", keys);
    Outcome words = d.run("--seed 11 --keys keys.txt --screens screens.txt");
    // Each run starts in a folder without the save the one before made, so
    // that it is not offered to be continued.
    fs::remove(d.path() / "SAVEGAME.DAT");
    Outcome equals = d.run("--seed=11 --keys=keys.txt --screens=screens.txt");
    fs::remove(d.path() / "SAVEGAME.DAT");
    EXPECT_EQ(words.status, 9) << words.err;
    // This makes sure the run went on past its first screens, so that the equal results below mean
    // something.
    EXPECT_GT(snapshotCount(words.screens), 3);
    EXPECT_EQ(equals.status, words.status);
    EXPECT_EQ(equals.err, words.err);
    EXPECT_EQ(equals.out, words.out);
    EXPECT_TRUE(equals.screens == words.screens);
    // The control run: the save is gone again, so the seed is the only difference. If the value
    // after the equals sign were ignored, the comparisons above could still pass, but this one
    // would not.
    Outcome otherSeed = d.run("--seed=12 --keys=keys.txt --screens=screens.txt");
    EXPECT_FALSE(otherSeed.screens == words.screens) << "the seed after = is taken";
}

TEST(GameRun, WithoutATerminalTheGameSaysSoInOneLine) {
    RunDir d;
    d.withSampleData();
    Outcome o = d.run("--seed 1");  // standard input and output are files
    EXPECT_EQ(o.status, 70);
    EXPECT_EQ(o.err, "pitchmore: the game needs a terminal; for a run without one use --keys FILE\n");
    EXPECT_EQ(o.out, "");
}

TEST(GameRun, AKeyFileThatCannotBeReadIsReported) {
    RunDir d;
    d.withSampleData();
    Outcome o = d.run("--keys no-such-file.txt");
    EXPECT_EQ(o.status, 66);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the reason that follows the name is left open.
    EXPECT_EQ(o.err.rfind("pitchmore: cannot read no-such-file.txt", 0), 0u) << o.err;
}

}  // namespace
}  // namespace pm
