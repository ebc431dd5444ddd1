// cmake --install of this build into a scratch prefix: the game, its data and
// its manual page land where they belong, the installed game plays from a
// directory that holds none of its files, and the manual page renders.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "support/ci.h"
#include "support/program_run.h"

namespace pm {
namespace {

using namespace test;

// A prefix under a scratch directory, filled by cmake --install --strip of
// the build, the README's command.
class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefix = scratch.path() / "prefix";
        installed = runShell(scratch.path(), quoted(PITCHMORE_CMAKE) + " --install " + quoted(PITCHMORE_BUILD_DIR) +
                                                 " --strip --prefix " + quoted(prefix.string()));
        ASSERT_EQ(installed.status, 0) << installed.out << installed.err;
    }

    // The manual page as installed: compressed where the build found gzip.
    fs::path manualPage() const {
        fs::path page = prefix / "share" / "man" / "man6" / "pitchmore.6";
        return fs::exists(page.string() + ".gz") ? fs::path(page.string() + ".gz") : page;
    }

    // A file as installed, decompressed if it was compressed.
    std::string installedText(const fs::path& file) const {
        if (file.extension() != ".gz") return readFile(file);
        ShellRun unzip = runShell(scratch.path(), "gzip -dc " + quoted(file.string()));
        EXPECT_EQ(unzip.status, 0) << unzip.err;
        return unzip.out;
    }

    RunDir scratch;
    fs::path prefix;
    ShellRun installed;
};

TEST_F(InstallTest, PutsTheGameItsDataItsManualAndItsLicenceInPlace) {
    struct stat st{};
    ASSERT_EQ(::stat((prefix / "bin" / "pitchmore").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode) && (st.st_mode & S_IXUSR) != 0);
    for (const char* name : {"Teams.Dat", "Fixtures.Dat"}) {
        std::string built = readFile(fs::path(PITCHMORE_BUILD_DIR) / name);
        ASSERT_FALSE(built.empty()) << name << " was not built";
        EXPECT_TRUE(readFile(prefix / "share" / "pitchmore" / name) == built) << name;
    }
    EXPECT_EQ(installedText(manualPage()), readFile(fs::path(PITCHMORE_SOURCE_DIR) / "doc" / "pitchmore.6"));
    const fs::path doc = prefix / "share" / "doc" / "pitchmore";
    EXPECT_NE(readFile(doc / "copyright").find("Copyright: 2026 the Pitchmore - Soccer developers\nLicense: Expat\n"),
              std::string::npos);
    const fs::path changelog = fs::exists(doc / "changelog.gz") ? doc / "changelog.gz" : doc / "changelog";
    EXPECT_TRUE(installedText(changelog).starts_with("pitchmore (" PITCHMORE_VERSION ") "));
    // Nothing but the game and its own files.
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(prefix))
        if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), prefix).string());
    EXPECT_EQ(files.size(), 6u) << ::testing::PrintToString(files);
}

TEST_F(InstallTest, InstalledGamePlaysFromADirectoryWithoutItsFiles) {
    const std::string game = (prefix / "bin" / "pitchmore").string();
    RunDir elsewhere;

    Outcome version = elsewhere.run("--version", game);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, versionText());

    // Enter on every screen: through the title and the set-up to the main
    // menu, then into the squad screen, where the keys run out.
    std::string keys;
    for (int i = 0; i < 20; ++i) keys += "<enter>\n";
    writeFile(elsewhere.path() / "keys.txt", keys);
    Outcome o = elsewhere.run("--seed 5 --keys keys.txt --screens screens.txt", game);
    EXPECT_EQ(o.status, 9) << o.err;
    EXPECT_EQ(o.err, "");
    bool menuShown = false;
    for (std::size_t start = 0, end; (end = o.screens.find("\n\f\n", start)) != std::string::npos; start = end + 3)
        menuShown = menuShown || showsMainMenu(o.screens.substr(start, end + 1 - start));
    EXPECT_TRUE(menuShown) << "the main menu never showed; last screen:\n" << o.out;
    EXPECT_FALSE(fs::exists(elsewhere.path() / "Teams.Dat") || fs::exists(elsewhere.path() / "SAVEGAME.DAT"));
}

TEST_F(InstallTest, ManualPageRendersWithoutWarnings) {
    if (runShell(scratch.path(), "command -v man").status != 0)
        PM_SKIP_OR_FAIL_UNDER_CI("man is not installed: the manual page is not rendered");
    const fs::path page = manualPage();
    ShellRun man = runShell(scratch.path(), "MANWIDTH=80 MANPAGER=cat PAGER=cat LC_ALL=C.UTF-8 man --warnings -l " + quoted(page.string()));
    ASSERT_EQ(man.status, 0) << man.err;
    EXPECT_EQ(man.err, "") << "groff warnings";
    for (const char* heading : {"NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "FILES", "EXIT STATUS",
                                "ENVIRONMENT", "NOTES", "COPYRIGHT"})
        EXPECT_NE(man.out.find(std::string("\n") + heading + "\n"), std::string::npos) << heading;
    EXPECT_NE(man.out.find("pitchmore - "), std::string::npos) << "no NAME line";
    for (const char* word : {"SAVEGAME.DAT", "../share/pitchmore/", "TERM", "LC_ALL", "128+N", "MIT licence",
                             "/usr/share/doc/pitchmore/copyright"})
        EXPECT_NE(man.out.find(word), std::string::npos) << word;
    // Every line fits the 80 columns asked for (characters, not bytes).
    std::size_t widest = 0, width = 0;
    for (unsigned char c : man.out) {
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0;
        } else if ((c & 0xC0) != 0x80) {
            ++width;
        }
    }
    EXPECT_LE(widest, 80u);
}

// True when the manual has a paragraph (.TP) headed by the option.
bool manualExplains(const std::string& manual, const std::string& name) {
    const std::string option = "\\-\\-" + name;
    for (std::size_t at = manual.find("\n.TP\n.B"); at != std::string::npos; at = manual.find("\n.TP\n.B", at + 1)) {
        std::size_t start = at + 5, end = manual.find('\n', start);
        std::string tag = manual.substr(start, end - start);
        std::size_t hit = tag.find(option);
        if (hit != std::string::npos && (hit + option.size() == tag.size() || tag[hit + option.size()] == ' '))
            return true;
    }
    return false;
}

// Each option of --help is explained in the manual page and the README.
TEST(Documentation, EveryOptionOfTheHelpIsInTheManualAndTheReadme) {
    const std::string manual = readFile(fs::path(PITCHMORE_SOURCE_DIR) / "doc" / "pitchmore.6");
    const std::string readme = readFile(fs::path(PITCHMORE_SOURCE_DIR) / "README.md");
    ASSERT_FALSE(manual.empty());
    ASSERT_FALSE(readme.empty());
    const std::string help(helpText());
    int options = 0;
    for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string line = help.substr(start, end - start);
        if (!line.starts_with("  -")) continue;
        std::size_t at = line.find("--");
        ASSERT_NE(at, std::string::npos) << line;
        std::string name = line.substr(at + 2, line.find(' ', at) - at - 2);
        ++options;
        EXPECT_TRUE(manualExplains(manual, name)) << "--" << name << " in the manual's OPTIONS";
        bool inTable = false;
        std::istringstream rows(readme);
        for (std::string row; std::getline(rows, row);)
            inTable = inTable || (row.starts_with("| ") && row.find("`--" + name) != std::string::npos &&
                                  row.find("`--" + name) < row.find(" | "));
        EXPECT_TRUE(inTable) << "--" << name << " in the README's options";
    }
    EXPECT_EQ(options, 7);
    // The short -h beside --help, in both.
    EXPECT_NE(manual.find("\n.TP\n.BR \\-h \", \" \\-\\-help\n"), std::string::npos);
    EXPECT_NE(readme.find("| `-h`, `--help` |"), std::string::npos);
}

// Every build or test command of the README and of CI bounds its parallel
// jobs: a bare -j starts every compile at once, and one test file alone takes
// hundreds of megabytes to compile. The README installs with --strip.
TEST(Documentation, BuildAndTestCommandsBoundTheirJobs) {
    const fs::path source(PITCHMORE_SOURCE_DIR);
    int commands = 0;
    for (const fs::path& file : {source / "README.md", source / ".ci" / "run"}) {
        std::istringstream in(readFile(file));
        for (std::string line; std::getline(in, line);) {
            for (const char* tool : {"cmake --build ", "ctest "}) {
                for (std::size_t at = line.find(tool); at != std::string::npos; at = line.find(tool, at + 1)) {
                    ++commands;
                    std::string command = line.substr(at, line.find("&&", at) - at);
                    if (command.find("--preset") != std::string::npos) continue;
                    std::size_t j = command.find(" -j ");
                    ASSERT_NE(j, std::string::npos) << file << ": " << line;
                    std::string jobs = command.substr(j + 4, command.find(' ', j + 4) - (j + 4));
                    bool number = !jobs.empty() && jobs.find_first_not_of("0123456789") == std::string::npos;
                    EXPECT_TRUE(number || jobs == "\"$(nproc)\"") << file << ": " << line;
                }
            }
        }
    }
    EXPECT_GE(commands, 6);
    EXPECT_NE(readFile(source / "README.md").find("    cmake --install build --strip "), std::string::npos);
}

// The game is under the MIT licence: the licence itself at the root, and the
// README, the manual and --version say so and name the same holders.
TEST(Documentation, TheLicenceIsTheMitLicenceAndNamedWhereAPlayerLooks) {
    const fs::path source(PITCHMORE_SOURCE_DIR);
    const std::string licence = readFile(source / "LICENSE");
    EXPECT_TRUE(licence.starts_with("MIT License\n\nCopyright (c) 2026 the Pitchmore - Soccer developers\n")) << licence;
    EXPECT_NE(licence.find("THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND"), std::string::npos);
    const std::string readme = readFile(source / "README.md");
    EXPECT_NE(readme.find("\n## Licence\n"), std::string::npos);
    EXPECT_NE(readme.find("MIT licence"), std::string::npos);
    EXPECT_NE(readme.find("(LICENSE)"), std::string::npos) << "the README links the licence";
    const std::string manual = readFile(source / "doc" / "pitchmore.6");
    EXPECT_NE(manual.find("\n.SH COPYRIGHT\nCopyright \\(co 2026 the Pitchmore \\- Soccer developers.\n"), std::string::npos);
    EXPECT_NE(manual.find("MIT licence"), std::string::npos);
    const std::string version(versionText());
    EXPECT_NE(version.find("Copyright (c) 2026 the Pitchmore - Soccer developers"), std::string::npos);
    EXPECT_NE(version.find("MIT licence"), std::string::npos);
}

}  // namespace
}  // namespace pm
