// Configuring the game as someone building it for themselves would: with
// only a compiler, CMake and ncursesw the game is built alone, and warnings
// stop the build only where the project's own CI or a developer asks.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/program_run.h"

namespace pm {
namespace {

using namespace test;

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(BuildConfiguration, WithoutGoogleTestAndBenchmarkTheGameIsBuiltAloneWithALineForEach) {
    RunDir scratch;
    const fs::path tree = scratch.path() / "build";
    const std::string configure = quoted(PITCHMORE_CMAKE) + " -S " + quoted(PITCHMORE_SOURCE_DIR) + " -B " +
                                  quoted(tree.string());
    ShellRun alone = runShell(scratch.path(), configure +
                                                  " -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON"
                                                  " -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON");
    ASSERT_EQ(alone.status, 0) << alone.out << alone.err;
    EXPECT_EQ(alone.err, "");
    // One line each, and no other word of the missing tools.
    std::istringstream out(alone.out);
    int googleLines = 0;
    for (std::string line; std::getline(out, line);)
        if (line.find("Google") != std::string::npos || line.find("GTest") != std::string::npos) {
            ++googleLines;
            EXPECT_TRUE(line == "-- GoogleTest not found: the tests are not built" ||
                        line == "-- Google Benchmark not found: the benchmarks are not built")
                << line;
        }
    EXPECT_EQ(googleLines, 2) << alone.out;

    // The game and its data generator are built; the tests and benchmarks are
    // not; and a warning is only a warning.
    std::string commands = readFile(tree / "compile_commands.json");
    EXPECT_NE(commands.find("/src/main.cpp\""), std::string::npos);
    EXPECT_NE(commands.find("/tools/make_league_data.cpp\""), std::string::npos);
    EXPECT_EQ(commands.find("/tests/"), std::string::npos);
    EXPECT_EQ(commands.find("/bench/"), std::string::npos);
    const int sources = count(commands, "\"file\":");
    EXPECT_GT(sources, 10);
    EXPECT_EQ(count(commands, " -Wall -Wextra "), sources);
    EXPECT_EQ(count(commands, "-Werror"), 0);

    // Asked for, every source is built with -Werror.
    ShellRun strict = runShell(scratch.path(), configure + " -DPITCHMORE_WERROR=ON");
    ASSERT_EQ(strict.status, 0) << strict.out << strict.err;
    commands = readFile(tree / "compile_commands.json");
    EXPECT_EQ(count(commands, " -Werror "), count(commands, "\"file\":"));

    // Where the tools are required (CI, the dev preset), their absence stops
    // the configuration.
    ShellRun required = runShell(scratch.path(), configure + " -DPITCHMORE_REQUIRE_TEST_TOOLS=ON");
    EXPECT_NE(required.status, 0) << required.out;
    EXPECT_NE(required.err.find("GTest"), std::string::npos) << required.err;
}

}  // namespace
}  // namespace pm
