// Replacing a file whole, on a disk that refuses, stalls or limits: the old
// file stays, the temporary one goes, and what was asked is on disk.
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/save_child.h"

namespace pm {
namespace {

namespace fs = std::filesystem;
using test::filesIn;
using test::readFile;
using test::writeFile;

// Each test starts with a new folder that holds the target and nothing else, so a full listing of
// dir is enough to show whether a temporary file was left behind.
struct AtomicFileTest : ::testing::Test {
    fs::path dir;
    fs::path target;

    void SetUp() override {
        // mkdtemp writes the folder's real name over the XXXXXX, so the template has to be a
        // writable array, made anew for each test.
        char tmpl[] = "/tmp/pitchmore-atomic-XXXXXX";
        dir = mkdtemp(tmpl);
        target = dir / "SAVEGAME.DAT";
        writeFile(target, "the old save\r\n");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// What the stand-in calls do, and what they saw.
struct Disk {
    // Raised before any check and for refused calls too, so the first write is number 1.
    int writes = 0;
    // The default of -1 never equals the count, so no write is singled out.
    int failWriteAt = -1;  // this write (counted from 1) fails with failWith
    int failWith = 0;
    bool takeNothing = false;
    bool failFileSync = false;
    struct Sync {
        bool folder;
        // The sync call gets a descriptor and no path, so the inode is what tells which folder was
        // synced.
        ino_t inode;
        std::string targetThen;  // what the target held when it was synced
    };
    std::vector<Sync> syncs;
    // Must be set before the first sync, because standInSync reads this file each time.
    fs::path target;
};
ssize_t standInWrite(void* context, int fd, const void* data, std::size_t n) {
    Disk* disk = static_cast<Disk*>(context);
    ++disk->writes;
    if (disk->writes > 1000) {  // a loop that never ends: stop it here
        errno = ENOSPC;
        return -1;
    }
    if (disk->writes == disk->failWriteAt) {
        errno = disk->failWith;
        return -1;
    }
    // Takes nothing and leaves errno alone, so the error the caller reports for it has to be its
    // own.
    if (disk->takeNothing) return 0;
    // Half of each request at most, so the caller must go on writing.
    return ::write(fd, data, n > 1 ? n / 2 : n);
}

// Notes the call before it fails or syncs anything, so syncs keeps the order of the calls and the
// target's content at each one, even for a sync that is then refused.
int standInSync(void* context, int fd) {
    Disk* disk = static_cast<Disk*>(context);
    struct stat st {};
    ::fstat(fd, &st);
    disk->syncs.push_back({S_ISDIR(st.st_mode), st.st_ino, readFile(disk->target)});
    // Only a file's sync can be made to fail; a folder's goes through to fsync.
    if (!S_ISDIR(st.st_mode) && disk->failFileSync) {
        errno = EIO;
        return -1;
    }
    return ::fsync(fd);
}

// The result points at d, so the Disk has to outlive the AtomicFile that uses it. The tests
// declare the Disk first for that reason.
FileCalls standIns(Disk& d) { return FileCalls{&d, standInWrite, standInSync}; }

TEST_F(AtomicFileTest, ShortWritesAreFinishedAndTheFolderIsSyncedAfterTheRename) {
    Disk d;
    d.target = target;
    // Long enough to need many writes: if the caller asks for all that remains each time, halving
    // takes 5000, 2500, 1250, 625 and so on, 15 writes in all and far below the stop at 1000.
    const std::string text(10000, 'x');
    {
        AtomicFile file(standIns(d));
        ASSERT_TRUE(file.begin(target.c_str()));
        ASSERT_TRUE(file.write(text.data(), text.size()));
        ASSERT_TRUE(file.commit()) << std::strerror(file.error());
    }
    EXPECT_EQ(readFile(target), text);
    EXPECT_GT(d.writes, 1);
    ASSERT_EQ(d.syncs.size(), 2u);
    // First the new file, while the old one still stands; then the folder,
    // with the new file already in place.
    EXPECT_FALSE(d.syncs[0].folder);
    EXPECT_EQ(d.syncs[0].targetThen, "the old save\r\n");
    EXPECT_TRUE(d.syncs[1].folder);
    struct stat folder {};
    ::stat(dir.c_str(), &folder);
    // Syncing some other folder would not make the rename last, so the inode must be that of the
    // target's own folder.
    EXPECT_EQ(d.syncs[1].inode, folder.st_ino);
    EXPECT_EQ(d.syncs[1].targetThen, text);
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"SAVEGAME.DAT"});
}

TEST_F(AtomicFileTest, AFailureLeavesTheOldFileAndNoTemporaryOne) {
    struct Case {
        const char* name;
        int failWriteAt;
        int failWith;
        bool takeNothing;
        bool failFileSync;
        int expectedError;
    };
    // In "disk full half way" a caller that asks for the rest each time gets 2500 and then 1250 of
    // the 5000 bytes written before the third write fails. The write that takes nothing sets no
    // errno, so its EIO can only come from AtomicFile.
    const std::vector<Case> cases = {
        {"disk full at once", 1, ENOSPC, false, false, ENOSPC},
        {"disk full half way", 3, ENOSPC, false, false, ENOSPC},
        {"file too large", 2, EFBIG, false, false, EFBIG},
        {"a write that takes nothing", -1, 0, true, false, EIO},
        {"the file's sync fails", -1, 0, false, true, EIO},
    };
    const std::string text(5000, 'y');
    for (const Case& c : cases) {
        Disk d;
        d.target = target;
        d.failWriteAt = c.failWriteAt;
        d.failWith = c.failWith;
        d.takeNothing = c.takeNothing;
        d.failFileSync = c.failFileSync;
        AtomicFile file(standIns(d));
        ASSERT_TRUE(file.begin(target.c_str())) << c.name;
        // A failed write skips commit, so the error checked below is the one from the step that
        // failed.
        bool ok = file.write(text.data(), text.size()) && file.commit();
        EXPECT_FALSE(ok) << c.name;
        EXPECT_EQ(file.error(), c.expectedError) << c.name;
        // A caller that kept retrying a write of 0 bytes would run into the stop in standInWrite
        // and show up here.
        EXPECT_LT(d.writes, 1000) << c.name << ": the writes went on after the failure";
        EXPECT_EQ(readFile(target), "the old save\r\n") << c.name;
        // The AtomicFile is still alive here, so the failing call itself must have removed the
        // temporary file, without waiting for the destructor.
        EXPECT_EQ(filesIn(dir), std::vector<std::string>{"SAVEGAME.DAT"}) << c.name;
    }
}

TEST_F(AtomicFileTest, TheTemporaryFileStandsBesideTheTargetUnderItsOwnNaming) {
    const std::string own = std::to_string(::getpid());
    std::vector<std::string> seen;
    // Neither pass commits. The destructor at the end of the first pass has to clear its temporary
    // file, or the second would find three names instead of two.
    for (int i = 0; i < 2; ++i) {
        AtomicFile file;
        ASSERT_TRUE(file.begin(target.c_str()));
        auto names = filesIn(dir);
        ASSERT_EQ(names.size(), 2u);
        const std::string& temp = names[0] == "SAVEGAME.DAT" ? names[1] : names[0];
        long pid = 0;
        EXPECT_TRUE(AtomicFile::isTemporaryName(temp.c_str(), "SAVEGAME.DAT", pid)) << temp;
        EXPECT_EQ(pid, ::getpid());
        // rfind with position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(temp.rfind("SAVEGAME.DAT.tmp-" + own + "-", 0), 0u) << temp;
        struct stat st {};
        // lstat does not follow links, so a symbolic link under the temporary name would fail the
        // check for a regular file.
        ASSERT_EQ(::lstat((dir / temp).c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        seen.push_back(temp);
        // Given up: the temporary file goes, the old one stays.
    }
    // Both names share the prefix with the process id, so the part after it must differ between
    // two replacements in one process.
    EXPECT_NE(seen[0], seen[1]);
    EXPECT_EQ(filesIn(dir), std::vector<std::string>{"SAVEGAME.DAT"});
    EXPECT_EQ(readFile(target), "the old save\r\n");
}

// Does nothing; its address is what the test looks for to see that the earlier handler is back.
void aHandler(int) {}

// By default SIGXFSZ ends the process when a write passes the file size limit; while it is
// ignored, the write fails with EFBIG instead. The handler belongs to the whole process, so it
// must come back by each way out: commit, the destructor, and a begin that fails.
TEST_F(AtomicFileTest, AFileSizeLimitFailsTheWriteOnlyWhileAFileIsReplaced) {
    struct sigaction mine {};
    mine.sa_handler = aHandler;
    sigemptyset(&mine.sa_mask);
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGXFSZ, &mine, &before), 0);
    // sigaction with no new action only reads the handler in place.
    auto current = [] {
        struct sigaction now {};
        ::sigaction(SIGXFSZ, nullptr, &now);
        return now.sa_handler;
    };
    {
        AtomicFile file;
        ASSERT_TRUE(file.begin(target.c_str()));
        EXPECT_EQ(current(), SIG_IGN);
        ASSERT_TRUE(file.write("new\r\n", 5));
        ASSERT_TRUE(file.commit());
        // Checked inside the block, so it is commit that puts the handler back and not the
        // destructor.
        EXPECT_EQ(current(), &aHandler) << "after a replacement";
    }
    {
        AtomicFile file;
        ASSERT_TRUE(file.begin(target.c_str()));
        EXPECT_EQ(current(), SIG_IGN);
    }
    EXPECT_EQ(current(), &aHandler) << "after a replacement given up";
    {
        AtomicFile file;
        EXPECT_FALSE(file.begin((dir / "no folder" / "SAVEGAME.DAT").c_str()));
        EXPECT_EQ(file.error(), ENOENT);
        EXPECT_EQ(current(), &aHandler) << "after a replacement that could not begin";
    }
    ::sigaction(SIGXFSZ, &before, nullptr);
}

// The mask drops the file type and keeps the permission, set-id and sticky bits. A file that
// cannot be read gives -1, which equals no mode.
int modeOf(const fs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 07777);
}

// A copy replaces its target whole with the source's bytes and permissions,
// whatever the target's were; a source that is not there leaves it alone.
TEST_F(AtomicFileTest, ACopyTakesTheSourcesBytesAndPermissions) {
    const fs::path copy = dir / "SAVEGAME.BAK";
    std::string text;
    // The numbers 0 to 1999 with their line ends come to 10890 bytes.
    for (int i = 0; i < 2000; ++i) text += std::to_string(i) + "\r\n";  // longer than a read
    writeFile(target, text);
    writeFile(copy, "an older copy\r\n");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    ASSERT_EQ(::chmod(copy.c_str(), 0644), 0);
    // With this mask a file created as 0664 comes out as 0600, so the 0664 expected further down
    // shows that the permissions are set explicitly and do not depend on the mask.
    const mode_t previousMask = ::umask(077);
    // Starts at a value other than 0, so the check below shows that success sets it.
    int error = -1;
    EXPECT_TRUE(copyFileWhole(target.c_str(), copy.c_str(), error)) << std::strerror(error);
    EXPECT_EQ(error, 0);
    EXPECT_TRUE(readFile(copy) == text);
    EXPECT_EQ(modeOf(copy), 0600);
    EXPECT_TRUE(readFile(target) == text);

    // A first copy gets the source's permissions too, not the usual ones.
    fs::remove(copy);
    ASSERT_EQ(::chmod(target.c_str(), 0664), 0);
    EXPECT_TRUE(copyFileWhole(target.c_str(), copy.c_str(), error));
    EXPECT_EQ(modeOf(copy), 0664);
    ::umask(previousMask);
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"SAVEGAME.BAK", "SAVEGAME.DAT"}));

    // Nothing at the source: nothing to copy, and the target stays.
    EXPECT_TRUE(copyFileWhole((dir / "nothing").c_str(), copy.c_str(), error));
    EXPECT_TRUE(readFile(copy) == text);
    // With the target gone as well, a missing source must still count as success and must not
    // leave an empty copy behind.
    fs::remove(copy);
    EXPECT_TRUE(copyFileWhole((dir / "nothing").c_str(), copy.c_str(), error));
    EXPECT_FALSE(fs::exists(copy));
}

TEST_F(AtomicFileTest, ACopyThatFailsLeavesItsTargetAsItWas) {
    const fs::path copy = dir / "SAVEGAME.BAK";
    fs::create_directory(dir / "folder");
    struct Case {
        const char* name;
        fs::path from;
        int failWriteAt;
        bool failFileSync;
        int expectedError;
    };
    // The first two sources are refused for what they are, since neither is a regular file; the
    // other two fail through the Disk.
    const std::vector<Case> cases = {
        {"a folder to copy", dir / "folder", -1, false, EISDIR},
        {"a device to copy", "/dev/null", -1, false, EINVAL},
        {"the disk full", target, 1, false, ENOSPC},
        {"the copy's sync fails", target, -1, true, EIO},
    };
    for (const Case& c : cases) {
        // Written anew for each case, so one case's damage cannot carry over into the next.
        writeFile(copy, "the backup\r\n");
        Disk d;
        d.target = copy;
        d.failWriteAt = c.failWriteAt;
        // Set for every case, but used only where failWriteAt names a write.
        d.failWith = ENOSPC;
        d.failFileSync = c.failFileSync;
        int error = 0;
        EXPECT_FALSE(copyFileWhole(c.from.c_str(), copy.c_str(), error, standIns(d))) << c.name;
        EXPECT_EQ(error, c.expectedError) << c.name << ": " << std::strerror(error);
        EXPECT_EQ(readFile(copy), "the backup\r\n") << c.name;
        EXPECT_EQ(readFile(target), "the old save\r\n") << c.name;
        EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"SAVEGAME.BAK", "SAVEGAME.DAT", "folder"})) << c.name;
    }
}

}  // namespace
}  // namespace pm
