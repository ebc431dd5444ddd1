// How "Save" puts its file in place: what stands at the names it uses, the
// temporary files a killed save left behind, the old save's permissions and
// a save that is a symbolic link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "rules/save/save_file.h"
#include "support/program_run.h"
#include "support/save_child.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using test::filesIn;
using test::readFile;
using test::writeFile;

struct SaveReplace : ::testing::Test {
    fs::path dir;
    std::unique_ptr<GameState> state = std::make_unique<GameState>();

    void SetUp() override {
        char tmpl[] = "/tmp/pitchmore-replace-XXXXXX";
        dir = mkdtemp(tmpl);
        state->week = 17;
        state->chairmanLines[1] = "The board is watching.";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The bytes a save of state writes, taken from a folder of their own.
    std::string expectedSave() {
        fs::create_directory(dir / "expected");
        const char* reason = "";
        EXPECT_TRUE(writeSaveFile(*state, (dir / "expected" / "SAVEGAME.DAT").c_str(), reason)) << reason;
        std::string text = readFile(dir / "expected" / "SAVEGAME.DAT");
        fs::remove_all(dir / "expected");
        return text;
    }
    bool save(const fs::path& path) {
        const char* reason = "";
        bool ok = writeSaveFile(*state, path.c_str(), reason);
        EXPECT_TRUE(ok) << reason;
        return ok;
    }
    // A Save as the game makes it: the save it replaces kept as backup.
    bool saveKeeping(const fs::path& path, const fs::path& backup, const char** why = nullptr) {
        const char* reason = "";
        bool ok = writeSaveFile(*state, path.c_str(), reason, backup.c_str());
        if (why != nullptr) *why = reason;
        return ok;
    }
};

int modeOf(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 07777);
}

// A pid that no process has: a child that has ended and been waited for.
long deadPid() {
    pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return static_cast<long>(child);
}

// A stale temporary file whose links lead elsewhere must not be written
// through: the file they lead to stays as it was and the save is a file of
// its own.
TEST_F(SaveReplace, LinksPlantedAtTheOldAndLikelyNamesHarmNothing) {
    const std::string want = expectedSave();
    fs::create_directory(dir / "elsewhere");
    const fs::path victim = dir / "elsewhere" / "precious.txt";
    writeFile(victim, "not a save\n");
    const std::string pid = std::to_string(::getpid());
    const std::vector<std::string> planted = {
        "SAVEGAME.DAT.tmp", ".SAVEGAME.DAT.tmp", "SAVEGAME.DAT~", "SAVEGAME.DAT.new", "SAVEGAME.DAT.tmp-" + pid,
        "SAVEGAME.DAT.tmp-" + pid + "-", "SAVEGAME.DAT.tmp-" + pid + "-XXXXXX", "SAVEGAME.DAT.tmp-1-000000",
    };
    for (const auto& name : planted) fs::create_symlink(victim, dir / name);
    // And a dangling one, which an open with O_CREAT would create.
    fs::create_symlink(dir / "elsewhere" / "created.txt", dir / "SAVEGAME.DAT.tmp.1");

    ASSERT_TRUE(save(dir / "SAVEGAME.DAT"));

    EXPECT_EQ(readFile(victim), "not a save\n");
    EXPECT_FALSE(fs::exists(dir / "elsewhere" / "created.txt"));
    EXPECT_FALSE(fs::is_symlink(dir / "SAVEGAME.DAT"));
    EXPECT_TRUE(readFile(dir / "SAVEGAME.DAT") == want);
    for (const auto& name : planted) {
        // Names of this game's own naming and this game's pid are stale and
        // may go; a link removed is harmless. The others stay as they were.
        if (!fs::is_symlink(dir / name)) {
            EXPECT_EQ(name, "SAVEGAME.DAT.tmp-" + pid + "-XXXXXX") << name << " was removed";
            continue;
        }
        EXPECT_EQ(fs::read_symlink(dir / name), victim) << name;
    }
    EXPECT_EQ(filesIn(dir / "elsewhere"), std::vector<std::string>{"precious.txt"});
}

TEST_F(SaveReplace, StaleTemporaryFilesOfAKilledSaveAreRemoved) {
    const std::string dead = std::to_string(deadPid());
    const std::string own = std::to_string(::getpid());
    writeFile(dir / "precious.txt", "keep me\n");
    // What saves killed half way left: a pid that has ended, and this
    // program's own pid (a killed game whose pid has come round again).
    writeFile(dir / ("SAVEGAME.DAT.tmp-" + dead + "-a1B2c3"), "1\r\n0\r\n");
    fs::create_symlink(dir / "precious.txt", dir / ("SAVEGAME.DAT.tmp-" + dead + "-LINKED"));
    writeFile(dir / ("SAVEGAME.DAT.tmp-" + own + "-zzzzzz"), "1\r\n");
    // Not stale: a game still running (pid 1 always is) may be saving, and
    // names of another shape are not the game's.
    const std::vector<std::string> kept = {
        "SAVEGAME.DAT.tmp-1-Q9q9Q9",
        "SAVEGAME.DAT.tmp-" + dead + "-a1B2c3.bak",
        "SAVEGAME.DAT.tmp-" + dead + "-short",
        "SAVEGAME.DAT.tmp-notes",
        "SAVEGAME.DAT.tmp-9999999999-a1B2c3",
        "OTHER.DAT.tmp-" + dead + "-a1B2c3",
    };
    for (const auto& name : kept) writeFile(dir / name, "someone's\n");

    ASSERT_TRUE(save(dir / "SAVEGAME.DAT"));

    std::vector<std::string> want = kept;
    want.push_back("SAVEGAME.DAT");
    want.push_back("precious.txt");
    std::sort(want.begin(), want.end());
    EXPECT_EQ(filesIn(dir), want);
    EXPECT_EQ(readFile(dir / "precious.txt"), "keep me\n");
}

TEST_F(SaveReplace, TheReplacedSaveKeepsItsPermissions) {
    const mode_t previousMask = ::umask(022);
    for (int mode : {0600, 0640, 0664, 0400, 0666}) {
        const fs::path path = dir / "SAVEGAME.DAT";
        writeFile(path, "old\r\n");
        ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(mode)), 0);
        save(path);
        EXPECT_EQ(modeOf(path), mode) << std::oct << "a save of mode " << mode;
        EXPECT_NE(readFile(path), "old\r\n");
        fs::remove(path);
    }
    // A first save follows the usual rule for a new file.
    for (mode_t mask : {022, 077}) {
        ::umask(mask);
        const fs::path path = dir / "SAVEGAME.DAT";
        save(path);
        EXPECT_EQ(modeOf(path), 0644 & ~static_cast<int>(mask)) << std::oct << "umask " << mask;
        fs::remove(path);
    }
    ::umask(previousMask);
}

// A player who keeps the save elsewhere and links it in keeps the link; the
// file it leads to is replaced whole, in its own folder.
TEST_F(SaveReplace, ASymbolicallyLinkedSaveReplacesTheFileItLeadsTo) {
    const std::string want = expectedSave();
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // (link, what it holds), relative to dir
        std::string file;                                         // where the save must end up
        bool fileExists;
    };
    const std::vector<Case> cases = {
        {"relative link", {{"game/SAVEGAME.DAT", "../saves/mine.dat"}}, "saves/mine.dat", true},
        {"absolute link", {{"game/SAVEGAME.DAT", (dir / "saves/mine.dat").string()}}, "saves/mine.dat", true},
        {"two links", {{"game/SAVEGAME.DAT", "../hop/next"}, {"hop/next", "../saves/mine.dat"}}, "saves/mine.dat", true},
        {"link to a save not made yet", {{"game/SAVEGAME.DAT", "../saves/new.dat"}}, "saves/new.dat", false},
    };
    for (const Case& c : cases) {
        for (const char* sub : {"game", "hop", "saves"}) fs::create_directory(dir / sub);
        if (c.fileExists) {
            writeFile(dir / c.file, "old save\r\n");
            ::chmod((dir / c.file).c_str(), 0600);
        }
        for (const auto& [link, target] : c.links) fs::create_symlink(target, dir / link);

        ASSERT_TRUE(save(dir / "game" / "SAVEGAME.DAT")) << c.name;

        for (const auto& [link, target] : c.links) {
            EXPECT_TRUE(fs::is_symlink(dir / link)) << c.name << ": " << link;
            if (fs::is_symlink(dir / link)) {
                EXPECT_EQ(fs::read_symlink(dir / link).string(), target) << c.name;
            }
        }
        EXPECT_TRUE(readFile(dir / c.file) == want) << c.name;
        if (c.fileExists) {
            EXPECT_EQ(modeOf(dir / c.file), 0600) << c.name;
        }
        const std::string fileName = fs::path(c.file).filename().string();
        EXPECT_EQ(filesIn(dir / "saves"), std::vector<std::string>{fileName}) << c.name;
        EXPECT_EQ(filesIn(dir / "game"), std::vector<std::string>{"SAVEGAME.DAT"}) << c.name;
        for (const char* sub : {"game", "hop", "saves"}) fs::remove_all(dir / sub);
    }
}

// What the save cannot rightly replace is refused, and nothing is touched.
TEST_F(SaveReplace, ALinkToSomethingOtherThanAFileIsRefused) {
    fs::create_directory(dir / "folder");
    struct Case {
        const char* name;
        fs::path target;
    };
    for (const Case& c : {Case{"a folder", dir / "folder"}, Case{"a device", "/dev/null"},
                          Case{"a link to itself", dir / "SAVEGAME.DAT"}}) {
        fs::create_symlink(c.target, dir / "SAVEGAME.DAT");
        const char* reason = "";
        EXPECT_FALSE(writeSaveFile(*state, (dir / "SAVEGAME.DAT").c_str(), reason)) << c.name;
        EXPECT_STREQ(reason, "Write Error") << c.name;
        EXPECT_TRUE(fs::is_symlink(dir / "SAVEGAME.DAT")) << c.name;
        EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"SAVEGAME.DAT", "folder"})) << c.name;
        EXPECT_TRUE(filesIn(dir / "folder").empty()) << c.name;
        fs::remove(dir / "SAVEGAME.DAT");
    }
}

// Each Save keeps the save it replaces, whole, as the backup; the first has
// nothing to keep.
TEST_F(SaveReplace, EachSaveKeepsTheOneItReplacesAsTheBackup) {
    const fs::path path = dir / "SAVEGAME.DAT", backup = dir / "SAVEGAME.BAK";
    const int16_t weeks[] = {3, 9, 21};
    std::vector<std::string> saves;
    for (int16_t week : weeks) {
        state->week = week;
        saves.push_back(expectedSave());
    }
    ASSERT_NE(saves[0], saves[1]);

    for (std::size_t i = 0; i < saves.size(); ++i) {
        state->week = weeks[i];
        const char* reason = "";
        ASSERT_TRUE(saveKeeping(path, backup, &reason)) << reason;
        EXPECT_TRUE(readFile(path) == saves[i]) << "save " << i + 1;
        if (i == 0) {
            EXPECT_FALSE(fs::exists(backup)) << "a first save has nothing to keep";
            EXPECT_EQ(filesIn(dir), std::vector<std::string>{"SAVEGAME.DAT"});
        } else {
            EXPECT_TRUE(readFile(backup) == saves[i - 1]) << "save " << i + 1 << " lost the one before";
            EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"SAVEGAME.BAK", "SAVEGAME.DAT"}));
        }
    }
    // Whatever stood at the save's name is kept, sound or not.
    writeFile(path, "not a save at all\r\n");
    ASSERT_TRUE(saveKeeping(path, backup));
    EXPECT_EQ(readFile(backup), "not a save at all\r\n");
}

// The backup is the old save's: its permissions go with it, whatever an
// older backup had.
TEST_F(SaveReplace, TheBackupTakesTheOldSavesPermissions) {
    const fs::path path = dir / "SAVEGAME.DAT", backup = dir / "SAVEGAME.BAK";
    const mode_t previousMask = ::umask(022);
    for (int mode : {0600, 0640, 0664}) {
        writeFile(path, "old\r\n");
        ASSERT_EQ(::chmod(path.c_str(), static_cast<mode_t>(mode)), 0);
        writeFile(backup, "older\r\n");
        ASSERT_EQ(::chmod(backup.c_str(), 0666), 0);
        ASSERT_TRUE(saveKeeping(path, backup));
        EXPECT_EQ(modeOf(backup), mode) << std::oct << "a save of mode " << mode;
        EXPECT_EQ(modeOf(path), mode) << std::oct << "a save of mode " << mode;
        EXPECT_EQ(readFile(backup), "old\r\n");
        fs::remove(backup);
    }
    ::umask(previousMask);
}

// A linked save is kept beside the name the game saves under; a linked
// backup is replaced where it leads, and both links stay.
TEST_F(SaveReplace, LinkedSavesAndBackupsKeepTheirLinks) {
    for (const char* sub : {"game", "saves"}) fs::create_directory(dir / sub);
    writeFile(dir / "saves" / "mine.dat", "old save\r\n");
    fs::create_symlink("../saves/mine.dat", dir / "game" / "SAVEGAME.DAT");
    ASSERT_TRUE(saveKeeping(dir / "game" / "SAVEGAME.DAT", dir / "game" / "SAVEGAME.BAK"));
    EXPECT_EQ(readFile(dir / "game" / "SAVEGAME.BAK"), "old save\r\n");
    EXPECT_FALSE(fs::is_symlink(dir / "game" / "SAVEGAME.BAK"));
    EXPECT_TRUE(fs::is_symlink(dir / "game" / "SAVEGAME.DAT"));
    EXPECT_EQ(filesIn(dir / "saves"), std::vector<std::string>{"mine.dat"});

    const std::string first = readFile(dir / "saves" / "mine.dat");
    fs::remove(dir / "game" / "SAVEGAME.BAK");
    fs::create_symlink("../saves/backup.dat", dir / "game" / "SAVEGAME.BAK");
    state->week = 30;
    ASSERT_TRUE(saveKeeping(dir / "game" / "SAVEGAME.DAT", dir / "game" / "SAVEGAME.BAK"));
    EXPECT_TRUE(fs::is_symlink(dir / "game" / "SAVEGAME.BAK"));
    EXPECT_TRUE(readFile(dir / "saves" / "backup.dat") == first);
    EXPECT_TRUE(readFile(dir / "saves" / "mine.dat") == expectedSave());
    EXPECT_EQ(filesIn(dir / "saves"), (std::vector<std::string>{"backup.dat", "mine.dat"}));
    EXPECT_EQ(filesIn(dir / "game"), (std::vector<std::string>{"SAVEGAME.BAK", "SAVEGAME.DAT"}));
}

// Where the old save cannot be kept, the Save fails and replaces nothing.
TEST_F(SaveReplace, ASaveWhoseBackupCannotBeMadeReplacesNothing) {
    const fs::path path = dir / "SAVEGAME.DAT", backup = dir / "SAVEGAME.BAK";
    writeFile(path, "old save\r\n");
    fs::create_directory(backup);
    const char* reason = "";
    EXPECT_FALSE(saveKeeping(path, backup, &reason));
    EXPECT_STREQ(reason, "Write Error");
    EXPECT_EQ(readFile(path), "old save\r\n");
    EXPECT_TRUE(fs::is_directory(backup));
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"SAVEGAME.BAK", "SAVEGAME.DAT"}));
}

// A new save that the disk cannot take fails before the old one is copied:
// the backup is left as it was.
TEST_F(SaveReplace, ASaveTheDiskCannotTakeLeavesTheBackupAsItWas) {
    const fs::path path = dir / "SAVEGAME.DAT", backup = dir / "SAVEGAME.BAK";
    writeFile(path, "old save\r\n");
    writeFile(backup, "older save\r\n");
    const rlim_t limit = 4096;  // room for the old save's copy, not for a new save
    ASSERT_GT(expectedSave().size(), limit);
    test::ChildSave limited = test::saveInChildWithFileSizeLimit(*state, path.string(), limit, backup.string());
    ASSERT_TRUE(limited.ran);
    EXPECT_FALSE(limited.saved);
    EXPECT_EQ(readFile(path), "old save\r\n");
    EXPECT_EQ(readFile(backup), "older save\r\n");
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"SAVEGAME.BAK", "SAVEGAME.DAT"}));
}

}  // namespace
}  // namespace pm
