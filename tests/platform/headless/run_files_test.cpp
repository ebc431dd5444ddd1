// The headless run's own files, through the real program: the key file it
// reads, the screens file and standard output it writes, and what it says
// when one of them fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace pm {
namespace {

using namespace test;

// Runs a shell command line in the directory, the program written as `$P`;
// what it writes on standard error is returned in err.
Outcome shellRun(const RunDir& d, const std::string& command) {
    std::string cmd = "cd " + quoted(d.path().string()) + " && P=" + quoted(PITCHMORE_EXE) + " && { " + command +
                      "; } 2>stderr.txt </dev/null";
    int raw = std::system(cmd.c_str());
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.err = readFile(d.path() / "stderr.txt");
    return o;
}

// Runs the program with standard output on a pipe whose reader is already
// gone, and SIGPIPE in its default state as a shell leaves it.
Outcome runIntoClosedPipe(const RunDir& d, const std::string& args) {
    std::vector<std::string> words;
    std::istringstream in(args);
    for (std::string w; in >> w;) words.push_back(w);
    int ends[2];
    if (::pipe(ends) != 0) return {};
    ::close(ends[0]);
    const std::string errPath = (d.path() / "stderr.txt").string();
    pid_t pid = ::fork();
    if (pid == 0) {
        std::signal(SIGPIPE, SIG_DFL);
        if (::chdir(d.path().c_str()) != 0) ::_exit(127);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int none = ::open("/dev/null", O_RDONLY);
        ::dup2(none, 0);
        ::dup2(ends[1], 1);
        ::dup2(err, 2);
        std::vector<char*> argv{const_cast<char*>(PITCHMORE_EXE)};
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        ::execv(PITCHMORE_EXE, argv.data());
        ::_exit(127);
    }
    ::close(ends[1]);
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    Outcome o;
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : WIFSIGNALED(raw) ? 128 + WTERMSIG(raw) : -1;
    o.err = readFile(errPath);
    return o;
}

std::string enterLines(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "<enter>\n";
    return keys;
}

TEST(HeadlessFiles, AScreensFileOrStandardOutputThatCannotBeWrittenEndsWithSeventyThreeAndSaysWhy) {
    struct Case {
        const char* name;
        std::string command;
        std::string err;
    };
    const Case cases[] = {
        {"the screens file on a full disk", "$P --keys keys.txt --screens /dev/full --seed 7 >out.txt",
         "pitchmore: /dev/full: No space left on device\n"},
        {"the last snapshot on a full disk", "$P --keys keys.txt --seed 7 >/dev/full",
         "pitchmore: standard output: No space left on device\n"},
        {"the screens file past the file-size limit", "ulimit -f 1 && $P --keys keys.txt --screens screens.txt --seed 7 >out.txt",
         "pitchmore: screens.txt: File too large\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunDir d;
        d.withSampleData();
        writeFile(d.path() / "keys.txt", enterLines(20));
        Outcome o = shellRun(d, c.command);
        EXPECT_EQ(o.status, 73);
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(readFile(d.path() / "out.txt"), "");
    }
}

TEST(HeadlessFiles, TheLastSnapshotIntoAPipeWithNoReaderIsAWriteError) {
    RunDir d;
    d.withSampleData();
    writeFile(d.path() / "keys.txt", enterLines(2));
    Outcome o = runIntoClosedPipe(d, "--keys keys.txt --seed 7");
    EXPECT_EQ(o.status, 73);
    EXPECT_EQ(o.err, "pitchmore: standard output: Broken pipe\n");
}

}  // namespace
}  // namespace pm
