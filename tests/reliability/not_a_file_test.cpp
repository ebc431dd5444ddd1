// Something other than a file where the game looks for one of its own (a
// FIFO, a directory, a device): it is never waited on, and when it is all
// there is, the game says so at once, before the title.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "support/program_run.h"
#include "support/test_game.h"

namespace pm {
namespace {

using namespace test;

// The program copied into bin/ of the run directory, alone: no data files
// beside it, so only what the case puts down is found.
struct Alone {
    RunDir d;
    fs::path exe = d.path() / "bin" / "pitchmore";
    Alone() {
        fs::create_directory(d.path() / "bin");
        fs::copy_file(PITCHMORE_EXE, exe);
        writeFile(d.path() / "keys.txt", "");  // no key at all: the title would wait
    }
    void fifo(const fs::path& p) const { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }
    // Runs with a time limit, so that a run held in an open ends with 124.
    Outcome run(const std::string& args) const {
        std::string cmd = "cd " + quoted(d.path().string()) + " && timeout 60 " + quoted(exe.string()) + " " + args +
                          " >stdout.txt 2>stderr.txt </dev/null";
        int raw = std::system(cmd.c_str());
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(d.path() / "stdout.txt"),
                readFile(d.path() / "stderr.txt"), {}};
    }
};

TEST(NotAFile, ADataFileThatIsNotAFileStopsTheGameBeforeTheTitleWithTwo) {
    struct Case {
        const char* name;
        std::function<void(const Alone&)> setUp;
        std::string err;  // after the run directory's path where it has one
    };
    const Case cases[] = {
        {"a FIFO named Teams.Dat",
         [](const Alone& a) {
             a.fifo(a.d.path() / "Teams.Dat");
             writeBytes(a.d.path() / "Fixtures.Dat", sampleFixturesFile());
         },
         "pitchmore: Teams.Dat: is not a regular file\n"},
        {"a directory named Fixtures.Dat",
         [](const Alone& a) {
             writeBytes(a.d.path() / "Teams.Dat", sampleTeamsFile());
             fs::create_directory(a.d.path() / "Fixtures.Dat");
         },
         "pitchmore: Fixtures.Dat: is a directory\n"},
        {"a link to a device",
         [](const Alone& a) {
             fs::create_symlink("/dev/null", a.d.path() / "Teams.Dat");
             writeBytes(a.d.path() / "Fixtures.Dat", sampleFixturesFile());
         },
         "pitchmore: Teams.Dat: is not a regular file\n"},
        {"a FIFO beside the executable",
         [](const Alone& a) {
             writeBytes(a.d.path() / "Teams.Dat", sampleTeamsFile());
             a.fifo(a.d.path() / "bin" / "Fixtures.Dat");
         },
         "/bin/Fixtures.Dat: is not a regular file\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* mode : {"--keys keys.txt --screens screens.txt --seed 1", "--seed 1"}) {
            SCOPED_TRACE(mode);
            Alone a;
            c.setUp(a);
            Outcome o = a.run(mode);
            // Headless, an empty key file would have shown the title for an
            // hour and ended with 9; in the terminal mode the missing
            // terminal would have been the first word (70).
            EXPECT_EQ(o.status, 2);
            EXPECT_TRUE(o.err.ends_with(c.err) && o.err.starts_with("pitchmore: ") &&
                        o.err.find('\n') == o.err.size() - 1)
                << o.err;
            EXPECT_EQ(o.out, "");
            EXPECT_EQ(readFile(a.d.path() / "screens.txt"), "");
        }
    }
}

TEST(NotAFile, AFifoInTheCurrentDirectoryIsPassedOverForTheFileBesideTheExecutable) {
    Alone a;
    a.fifo(a.d.path() / "Teams.Dat");
    a.fifo(a.d.path() / "Fixtures.Dat");
    writeBytes(a.d.path() / "bin" / "Teams.Dat", sampleTeamsFile());
    writeBytes(a.d.path() / "bin" / "Fixtures.Dat", sampleFixturesFile());
    std::string keys;
    for (int i = 0; i < 2; ++i) keys += "<enter>\n";  // the title, the difficulty
    writeFile(a.d.path() / "keys.txt", keys);
    Outcome o = a.run("--keys keys.txt --seed 1");
    EXPECT_EQ(o.status, 9) << o.err;
    EXPECT_EQ(o.err, "");
    EXPECT_NE(o.out.find("Choose Your Team"), std::string::npos) << snapshotRow(o.out, 1);
}

TEST(NotAFile, ASaveThatIsNotAFileIsRefusedWithSixtyFive) {
    struct Case {
        const char* name;
        std::function<void(const Alone&)> setUp;
        const char* err;
    };
    const Case cases[] = {
        {"a FIFO", [](const Alone& a) { a.fifo(a.d.path() / "SAVEGAME.DAT"); },
         "pitchmore: SAVEGAME.DAT: is not a regular file\n"},
        {"a directory", [](const Alone& a) { fs::create_directory(a.d.path() / "SAVEGAME.DAT"); },
         "pitchmore: SAVEGAME.DAT: is a directory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* mode : {"--keys keys.txt --load", "--load"}) {
            SCOPED_TRACE(mode);
            Alone a;
            writeBytes(a.d.path() / "Teams.Dat", sampleTeamsFile());
            writeBytes(a.d.path() / "Fixtures.Dat", sampleFixturesFile());
            c.setUp(a);
            Outcome o = a.run(mode);
            EXPECT_EQ(o.status, 65);
            EXPECT_EQ(o.err, c.err);
            EXPECT_EQ(o.out, "");
        }
    }
}

}  // namespace
}  // namespace pm
