// What CI does when a tool it needs is missing: .ci/tools (which .ci/run
// calls first), the file fuzzing script and the tests that need tmux or man.
// Each runs with a PATH of its own that holds only the few commands it uses
// and, where a case wants them, stand-ins for the tools: under CI=true a
// missing tool fails the run with a line naming it, elsewhere one line says
// what is skipped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"

namespace pm {
namespace {

using namespace test;

const fs::path sourceDir = PITCHMORE_SOURCE_DIR;

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// A directory to run in, with bin/ as the only PATH: the real commands the
// scripts use beside their tools, and an apt-get (and sudo) that note what
// they were asked in apt.log and install nothing.
class CiTools : public ::testing::Test {
protected:
    void SetUp() override {
        bin = dir.path() / "bin";
        fs::create_directory(bin);
        for (const char* tool : {"bash", "env", "id", "mktemp", "rm", "dirname"}) {
            const std::string found = whereIs(tool);
            ASSERT_FALSE(found.empty()) << tool;
            fs::create_symlink(found, bin / tool);
        }
        script("apt-get", "echo \"apt-get $*\" >>" + quoted((dir.path() / "apt.log").string()) +
                              "\n[ \"$1\" = update ] && exit 0\nexit 100\n");
        script("sudo", "exec \"$@\"\n");
    }

    static std::string whereIs(const char* tool) {
        for (const char* d : {"/usr/bin", "/bin", "/usr/local/bin"}) {
            const fs::path p = fs::path(d) / tool;
            if (::access(p.c_str(), X_OK) == 0) return p.string();
        }
        return {};
    }

    // A stand-in command in bin/ running `body` under bash.
    void script(const std::string& name, const std::string& body) {
        const fs::path p = bin / name;
        writeFile(p, "#!/bin/bash\n" + body);
        ::chmod(p.c_str(), 0755);
    }

    // Runs `command` with bin/ as the whole PATH and CI set to `ci` (unset
    // when empty).
    Outcome run(const std::string& ci, const std::string& command) {
        std::string env = "-i PATH=" + quoted(bin.string()) + " HOME=" + quoted(dir.path().string());
        if (!ci.empty()) env += " CI=" + ci;
        return dir.run(env + " " + command, "/usr/bin/env");
    }

    std::string aptLog() const { return readFile(dir.path() / "apt.log"); }

    RunDir dir;
    fs::path bin;
};

TEST_F(CiTools, AToolThatCannotBeInstalledFailsACiRunAndIsASkipElsewhere) {
    const std::string tools = quoted((sourceDir / ".ci" / "tools").string());
    const std::string triedAll =
        "apt-get update -qq\n"
        "apt-get install -y -qq man-db\n"
        "apt-get install -y -qq tmux\n"
        "apt-get install -y -qq clang libclang-rt-dev\n"
        "apt-get install -y -qq lintian dpkg-dev\n"
        "apt-get install -y -qq emscripten node-acorn\n"
        "apt-get install -y -qq chromium\n";

    Outcome ci = run("true", tools);
    EXPECT_EQ(ci.status, 1) << ci.out << ci.err;
    EXPECT_EQ(linesOf(ci.out), (std::vector<std::string>{
                                   "ci: man (man-db) could not be installed: the manual page test cannot run, so the run fails",
                                   "ci: tmux could not be installed: the real-terminal tests cannot run, so the run fails",
                                   "ci: clang with libFuzzer could not be installed: the file fuzzing cannot run, so the run fails",
                                   "ci: lintian and dpkg-dev could not be installed: the Debian package test cannot run, so the run fails",
                                   "ci: emscripten could not be installed: the browser test cannot run, so the run fails",
                                   "ci: chromium could not be installed: the browser test cannot run, so the run fails",
                               }));
    EXPECT_EQ(ci.err, "");
    EXPECT_EQ(aptLog(), triedAll) << "every tool is tried before the run fails";

    fs::remove(dir.path() / "apt.log");
    for (const char* ciValue : {"", "false"}) {
        SCOPED_TRACE(std::string("CI=") + ciValue);
        Outcome here = run(ciValue, tools);
        EXPECT_EQ(here.status, 0) << here.out << here.err;
        EXPECT_EQ(linesOf(here.out), (std::vector<std::string>{
                                         "man (man-db) could not be installed: the manual page test will be skipped",
                                         "tmux could not be installed: the real-terminal tests will be skipped",
                                         "clang with libFuzzer could not be installed: the file fuzzing will be skipped",
                                         "lintian and dpkg-dev could not be installed: the Debian package test will be skipped",
                                         "emscripten could not be installed: the browser test will be skipped",
                                         "chromium could not be installed: the browser test will be skipped",
                                     }));
        EXPECT_EQ(here.err, "");
        EXPECT_EQ(aptLog(), triedAll);
        fs::remove(dir.path() / "apt.log");
    }
}

TEST_F(CiTools, ToolsAlreadyThereNeedNothingInstalledAndSayNothing) {
    for (const char* tool : {"man", "tmux", "clang++", "lintian", "dpkg-shlibdeps", "emcmake", "acorn", "chromium"}) script(tool, "exit 0\n");
    Outcome ci = run("true", quoted((sourceDir / ".ci" / "tools").string()));
    EXPECT_EQ(ci.status, 0) << ci.out << ci.err;
    EXPECT_EQ(ci.out + ci.err, "");
    EXPECT_EQ(aptLog(), "");
}

TEST_F(CiTools, FileFuzzingWithoutClangFailsUnderCiAndIsOneLineElsewhere) {
    const std::string fuzz = quoted((sourceDir / "tools" / "fuzz_files.sh").string()) + " 1";
    struct Case {
        const char* clang;  // the stand-in clang++'s body, none when empty
        const char* why;
    };
    const Case cases[] = {
        {"", "clang++ is not installed"},
        {"exit 1\n", "clang++ cannot link libFuzzer (the compiler-rt libraries are missing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        fs::remove(bin / "clang++");
        if (*c.clang != '\0') script("clang++", c.clang);
        Outcome ci = run("true", fuzz);
        EXPECT_EQ(ci.status, 1) << ci.out << ci.err;
        EXPECT_EQ(ci.out, std::string("file fuzzing cannot run under CI: ") + c.why + "\n");
        Outcome here = run("", fuzz);
        EXPECT_EQ(here.status, 0) << here.out << here.err;
        EXPECT_EQ(here.out, std::string("file fuzzing skipped: ") + c.why + "\n");
        EXPECT_EQ(ci.err + here.err, "");
    }
}

// gtest's mark of a skipped test. ctest takes a test whose output holds it
// for a skipped one, whatever its status, so it is never written out whole
// here: not in this source's expressions, which a failure prints, nor in the
// child's output shown with a failure.
const std::string skipMark = std::string("[  SKIP") + "PED ]";

std::string shown(std::string out) {
    for (auto at = out.find(skipMark); at != std::string::npos; at = out.find(skipMark, at))
        out.replace(at, skipMark.size(), "[  skipped ]");
    return out;
}

TEST_F(CiTools, TestsThatNeedTmuxManOrTheDebianToolsFailUnderCiAndAreSkippedElsewhere) {
    // This test program, run again on just those tests, where neither tmux,
    // man nor dpkg-deb can be found.
    char self[4096] = {};
    ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
    const std::string tests = quoted(self) + " --gtest_filter='TerminalGame.*:InstallTest.ManualPage*:Package.*' --gtest_color=no";

    Outcome ci = run("true", tests);
    EXPECT_NE(ci.status, 0);
    EXPECT_NE(ci.out.find("tmux is not installed (under CI=true nothing is skipped)"), std::string::npos) << shown(ci.out);
    EXPECT_NE(ci.out.find("man is not installed: the manual page is not rendered (under CI=true nothing is skipped)"),
              std::string::npos)
        << shown(ci.out);
    EXPECT_NE(ci.out.find("[  FAILED  ] InstallTest.ManualPageRendersWithoutWarnings"), std::string::npos) << shown(ci.out);
    EXPECT_NE(ci.out.find("dpkg-deb is not installed: the Debian package is not built (under CI=true nothing is skipped)"),
              std::string::npos)
        << shown(ci.out);
    EXPECT_EQ(ci.out.find(skipMark), std::string::npos) << shown(ci.out);

    Outcome here = run("", tests);
    EXPECT_EQ(here.status, 0) << shown(here.out);
    EXPECT_NE(here.out.find("tmux is not installed"), std::string::npos) << shown(here.out);
    EXPECT_NE(here.out.find(skipMark + " InstallTest.ManualPageRendersWithoutWarnings"), std::string::npos) << shown(here.out);
    EXPECT_NE(here.out.find("dpkg-deb is not installed: the Debian package is not built"), std::string::npos)
        << shown(here.out);
    EXPECT_EQ(here.out.find("[  FAILED  ]"), std::string::npos) << shown(here.out);
}

TEST_F(CiTools, TheBrowserTestFailsUnderCiAndIsSkippedElsewhereWithoutItsTools) {
    // Neither emscripten, Node.js nor chromium on the PATH.
    const std::string test = quoted((sourceDir / "web" / "test" / "browser_test.sh").string()) + " " +
                             quoted("/nonexistent/pitchmore") + " " + quoted((dir.path() / "web").string()) + " " +
                             quoted((dir.path() / "out").string());
    Outcome ci = run("true", test);
    EXPECT_EQ(ci.status, 1) << ci.out << ci.err;
    ASSERT_EQ(linesOf(ci.out).size(), 1u) << ci.out;
    EXPECT_EQ(ci.out.rfind("ci: the browser test cannot run without emscripten Node.js chromium", 0), 0u) << ci.out;
    EXPECT_NE(ci.out.find(", so it fails"), std::string::npos) << ci.out;

    Outcome here = run("", test);
    EXPECT_EQ(here.status, 77) << here.out << here.err;
    ASSERT_EQ(linesOf(here.out).size(), 1u) << here.out;
    EXPECT_EQ(here.out.rfind("the browser test is skipped: emscripten Node.js chromium", 0), 0u) << here.out;
    EXPECT_FALSE(fs::exists(dir.path() / "web")) << "nothing is built";
}

}  // namespace
}  // namespace pm
