// Saving with the real program where the system sets limits.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/save_child.h"

namespace pm {
namespace {

using namespace test;

// From the main menu (highlight on Squad): Save, its key, then Quit and yes.
const std::string saveAndQuit = "<right*2> <enter>\n<enter>\n<left*3> <enter>\ny\n";

// Runs the program in d with args, its files limited to bytes (as `ulimit -f`
// would), standard output and error to stdout.txt and stderr.txt.
Outcome runWithFileSizeLimit(const RunDir& d, const std::vector<std::string>& args, rlim_t bytes) {
    Outcome o;
    pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(d.path().c_str()) != 0) ::_exit(120);
        int in = ::open("/dev/null", O_RDONLY);
        int out = ::open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = ::open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) ::_exit(121);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(122);
        std::vector<char*> argv;
        std::string exe = PITCHMORE_EXE;
        argv.push_back(exe.data());
        std::vector<std::string> copies = args;
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(exe.c_str(), argv.data());
        ::_exit(123);
    }
    if (child < 0) return o;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    o.out = readFile(d.path() / "stdout.txt");
    o.err = readFile(d.path() / "stderr.txt");
    return o;
}

// A file-size limit must not end the game at Save: the save fails as a write
// error, the old one stays and the game goes on to its next key.
TEST(SaveRun, AFileSizeLimitFailsTheSaveAndKeepsTheOldOne) {
    RunDir d;
    d.withSampleData();
    Outcome first = d.runKeys(keysToMainMenu(d) + saveAndQuit);
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string saved = readFile(d.path() / "SAVEGAME.DAT");
    const rlim_t limit = 8192;  // more than a screen's snapshot, less than a save
    ASSERT_GT(saved.size(), limit);
    const std::vector<std::string> before = filesIn(d.path());

    // Save at the main menu of the loaded game, then wait on its "Press Any
    // Key" until the keys run out: the last snapshot shows the box.
    writeFile(d.path() / "keys.txt", "<right*2> <enter>\n");
    Outcome o = runWithFileSizeLimit(d, {"--keys", "keys.txt", "--load"}, limit);

    EXPECT_EQ(o.status, 9) << "a negative status is the signal that ended the game\n" << o.err;
    EXPECT_NE(snapshotRow(o.out, 11).find("Save Failed - Write Error"), std::string::npos) << o.out;
    EXPECT_TRUE(readFile(d.path() / "SAVEGAME.DAT") == saved);
    std::vector<std::string> after = filesIn(d.path());
    EXPECT_EQ(after, before);
}

}  // namespace
}  // namespace pm
