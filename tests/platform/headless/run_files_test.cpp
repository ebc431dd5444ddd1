// The headless run's own files, through the real program: the key file it
// reads, the screens file and standard output it writes, and what it says
// when one of them fails.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "support/program_run.h"

namespace pm {
namespace {

using namespace test;

// Runs a shell command line in the directory, the program written as `$P`;
// what it writes on standard error is returned in err.
Outcome shellRun(const RunDir& d, const std::string& command) {
    // The braces make the redirections cover the whole command, and they are opened after the cd,
    // so stderr.txt lands in the run's directory. A command may still send its own standard output
    // elsewhere.
    std::string cmd = "cd " + quoted(d.path().string()) + " && P=" + quoted(PITCHMORE_EXE) + " && { " + command +
                      "; } 2>stderr.txt </dev/null";
    int raw = std::system(cmd.c_str());
    Outcome o;
    // Only the status and standard error are filled in; tests that care about standard output send
    // it to a file and read that.
    o.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    o.err = readFile(d.path() / "stderr.txt");
    return o;
}

// Runs the program with standard output on a pipe whose reader is already
// gone, and SIGPIPE in its default state as a shell leaves it.
Outcome runIntoClosedPipe(const RunDir& d, const std::string& args) {
    // The arguments are split at blanks, without any quoting, and before the fork, so that the
    // child only has to point at them.
    std::vector<std::string> words;
    std::istringstream in(args);
    for (std::string w; in >> w;) words.push_back(w);
    // The read end is closed before the fork, so neither process holds a reader and the first
    // write by the program must fail.
    int ends[2];
    if (::pipe(ends) != 0) return {};
    ::close(ends[0]);
    const std::string errPath = (d.path() / "stderr.txt").string();
    pid_t pid = ::fork();
    if (pid == 0) {
        // An ignored signal would be inherited across exec and hide a program that does not deal
        // with it itself.
        std::signal(SIGPIPE, SIG_DFL);
        if (::chdir(d.path().c_str()) != 0) ::_exit(127);
        int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int none = ::open("/dev/null", O_RDONLY);
        ::dup2(none, 0);
        ::dup2(ends[1], 1);
        ::dup2(err, 2);
        // execv wants pointers to writable characters and a null pointer at the end; the strings
        // in words stay unchanged until then, so their pointers remain valid.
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
    // Death by a signal is reported as a shell does it: SIGPIPE is 13 and would give 141, which
    // cannot be mistaken for the expected 73.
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
    // /dev/full opens normally and refuses each write, so the error shows up only when data is
    // written out. Passing the file-size limit raises SIGXFSZ, which by default kills the process,
    // so a status of 73 there also shows that the program got the error back and reported it.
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
        // When the screens file fails, the last snapshot is not printed on standard output either.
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

TEST(HeadlessFiles, ScreensNamingTheKeyFileAreRefusedBeforeAnythingIsWritten) {
    // The same file under different spellings: the plain name, a leading ./, a symbolic link, and
    // a path through a subdirectory. The last pair names a file that does not exist, so there is
    // nothing on disk to compare and the names alone must be enough.
    const char* cases[] = {
        "--keys keys.txt --screens keys.txt",
        "--keys keys.txt --screens ./keys.txt",
        "--keys keys.txt --screens link.txt",
        "--keys link.txt --screens sub/../keys.txt",
        "--keys gone.txt --screens gone.txt",
    };
    // One directory serves all cases because a refused run must leave it as it was, which is
    // checked after each of them.
    RunDir d;
    d.withSampleData();
    const std::string keys = enterLines(3);
    writeFile(d.path() / "keys.txt", keys);
    // The directory has to exist, or sub/../keys.txt would not lead anywhere.
    fs::create_directory(d.path() / "sub");
    fs::create_symlink("keys.txt", d.path() / "link.txt");
    for (const char* args : cases) {
        SCOPED_TRACE(args);
        Outcome o = d.run(std::string(args) + " --seed 7");
        EXPECT_EQ(o.status, 64);
        EXPECT_TRUE(o.err.starts_with("pitchmore: --screens names the key file ")) << o.err;
        EXPECT_NE(o.err.find("usage: pitchmore"), std::string::npos) << o.err;
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
        EXPECT_EQ(o.out, "");
        EXPECT_TRUE(readFile(d.path() / "keys.txt") == keys);
        // Opening the screens file first would have created it and then found it as an empty key
        // file.
        EXPECT_FALSE(fs::exists(d.path() / "gone.txt"));
    }
}

TEST(HeadlessFiles, AKeyFileThatCannotBeReadEndsWithSixtySixAndSaysWhy) {
    struct Case {
        const char* name;
        std::string keys;  // the text of keys.txt, when the run reads that
        const char* args;
        std::string err;
        int snapshots;  // in the screens file
    };
    // One byte over the limit is the shortest line that must be refused.
    const std::string tooLong(headless::maxKeyLineBytes + 1, 'x');
    // The first two files fail on their first line, before a snapshot is due. In the third, the
    // first <enter> is read at the start, one snapshot comes before the second <enter> and one
    // before the line that is too long, which makes 2. The comment line takes none but counts in
    // the line number 4.
    const Case cases[] = {
        {"a directory", "", "--keys sub --screens screens.txt", "pitchmore: cannot read sub: Is a directory\n", 0},
        {"a device without line breaks", "", "--keys /dev/zero --screens screens.txt",
         "pitchmore: /dev/zero line 1: longer than 65536 bytes\n", 0},
        {"a line too long after two that were read", "<enter>\n# a comment\n<enter>\n" + tooLong + "\n<enter>\n",
         "--keys keys.txt --screens screens.txt", "pitchmore: keys.txt line 4: longer than 65536 bytes\n", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunDir d;
        d.withSampleData();
        fs::create_directory(d.path() / "sub");
        writeFile(d.path() / "keys.txt", c.keys);
        Outcome o = d.run(std::string(c.args) + " --seed 7");
        EXPECT_EQ(o.status, 66);
        EXPECT_EQ(o.err, c.err);
        EXPECT_EQ(o.out, "");
        EXPECT_EQ(snapshotCount(o.screens), c.snapshots);
    }
}

}  // namespace
}  // namespace pm
