// The Debian package made by cpack -G DEB from this build: what it holds,
// what it depends on, that the game plays from where it unpacks, and that
// lintian finds nothing wrong with it.
#include <gtest/gtest.h>

#include <algorithm>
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

bool haveCommand(const RunDir& dir, const std::string& name) {
    return runShell(dir.path(), "command -v " + name).status == 0;
}

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

// Every file of an unpacked tree, relative to its root, sorted.
std::vector<std::string> filesUnder(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory()) files.push_back(fs::relative(entry.path(), root).string());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Package, TheDebHoldsTheGameItsDataManualAndLicenceAndLintianFindsNoFault) {
    RunDir scratch;
    for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps", "gzip"}) {
        if (!haveCommand(scratch, tool))
            PM_SKIP_OR_FAIL_UNDER_CI(tool << " is not installed: the Debian package is not built");
    }

    // cpack -G DEB, as the README has it, with the package put in scratch.
    const fs::path out = scratch.path() / "package";
    ShellRun cpack = runShell(scratch.path(), quoted(PITCHMORE_CPACK) + " -G DEB --config " +
                                                  quoted(std::string(PITCHMORE_BUILD_DIR) + "/CPackConfig.cmake") +
                                                  " -B " + quoted(out.string()));
    ASSERT_EQ(cpack.status, 0) << cpack.out << cpack.err;
    std::vector<fs::path> debs;
    for (const auto& entry : fs::directory_iterator(out))
        if (entry.path().extension() == ".deb") debs.push_back(entry.path());
    ASSERT_EQ(debs.size(), 1u) << cpack.out;
    const fs::path deb = debs[0];
    EXPECT_TRUE(deb.filename().string().starts_with("pitchmore_" PITCHMORE_VERSION "_")) << deb;

    // The control fields: the shared libraries the game links come from
    // dpkg-shlibdeps, with their versions.
    auto field = [&](const std::string& name) {
        ShellRun f = runShell(scratch.path(), "dpkg-deb -f " + quoted(deb.string()) + " " + name);
        EXPECT_EQ(f.status, 0) << f.err;
        return f.out;
    };
    EXPECT_EQ(field("Package"), "pitchmore\n");
    EXPECT_EQ(field("Version"), PITCHMORE_VERSION "\n");
    EXPECT_EQ(field("Section"), "games\n");
    const std::string depends = field("Depends");
    for (const char* library : {"libc6 (>= ", "libncursesw6 (>= ", "libstdc++6 (>= "})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
    for (const std::string& line : lines(field("Description"))) EXPECT_LE(line.size(), 80u) << line;

    // What it unpacks: the game in games/ beside share/, so that it finds
    // its data in ../share/pitchmore/, and nothing else but its documents.
    const fs::path root = scratch.path() / "root";
    ShellRun unpack = runShell(scratch.path(), "dpkg-deb -x " + quoted(deb.string()) + " " + quoted(root.string()));
    ASSERT_EQ(unpack.status, 0) << unpack.err;
    const std::vector<std::string> expected = {
        "usr/games/pitchmore",
        "usr/share/doc/pitchmore/changelog.gz",
        "usr/share/doc/pitchmore/copyright",
        "usr/share/man/man6/pitchmore.6.gz",
        "usr/share/pitchmore/Fixtures.Dat",
        "usr/share/pitchmore/Teams.Dat",
    };
    EXPECT_EQ(filesUnder(root), expected);
    for (const char* name : {"Teams.Dat", "Fixtures.Dat"})
        EXPECT_TRUE(readFile(root / "usr/share/pitchmore" / name) == readFile(fs::path(PITCHMORE_BUILD_DIR) / name))
            << name;
    ShellRun page = runShell(scratch.path(), "gzip -dc " + quoted((root / "usr/share/man/man6/pitchmore.6.gz").string()));
    EXPECT_EQ(page.out, readFile(fs::path(PITCHMORE_SOURCE_DIR) / "doc/pitchmore.6"));

    // The copyright file in Debian's machine-readable form, with the whole
    // licence of LICENSE in it.
    const std::string copyright = readFile(root / "usr/share/doc/pitchmore/copyright");
    EXPECT_TRUE(copyright.starts_with("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"))
        << copyright;
    EXPECT_NE(copyright.find("\nFiles: *\nCopyright: 2026 the Pitchmore - Soccer developers\nLicense: Expat\n"),
              std::string::npos)
        << copyright;
    const std::vector<std::string> licence = lines(readFile(fs::path(PITCHMORE_SOURCE_DIR) / "LICENSE"));
    ASSERT_GT(licence.size(), 4u);
    std::string terms;
    for (std::size_t i = 4; i < licence.size(); ++i) terms += (licence[i].empty() ? " ." : " " + licence[i]) + "\n";
    EXPECT_NE(copyright.find("License: Expat\n" + terms), std::string::npos) << copyright;

    // The unpacked game plays from a directory that holds none of its files.
    const std::string game = (root / "usr/games/pitchmore").string();
    RunDir elsewhere;
    Outcome version = elsewhere.run("--version", game);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, versionText());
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

    if (!haveCommand(scratch, "lintian"))
        PM_SKIP_OR_FAIL_UNDER_CI("lintian is not installed: the Debian package is not checked");
    ShellRun lintian = runShell(scratch.path(), "lintian --fail-on error,warning " + quoted(deb.string()));
    EXPECT_EQ(lintian.status, 0) << lintian.out << lintian.err;
    for (const std::string& line : lines(lintian.out))
        EXPECT_FALSE(line.starts_with("E: ") || line.starts_with("W: ")) << line;
}

}  // namespace
}  // namespace pm
