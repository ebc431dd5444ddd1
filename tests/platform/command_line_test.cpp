#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pm {
namespace {

bool parse(std::vector<const char*> args, CommandLine& cl, std::string& problem) {
    return parseCommandLine(static_cast<int>(args.size()), args.data(), cl, problem);
}

TEST(CommandLine, ReadsEveryOptionInAnyOrder) {
    CommandLine cl;
    std::string problem;
    ASSERT_TRUE(parse({"--screens", "out.txt", "--seed", "18446744073709551615", "--keys", "-keys.txt"}, cl, problem))
        << problem;
    EXPECT_TRUE(cl.haveSeed);
    EXPECT_EQ(cl.seed, UINT64_MAX);
    EXPECT_TRUE(cl.headless);
    EXPECT_EQ(cl.keysFile, "-keys.txt");
    EXPECT_TRUE(cl.haveScreens);
    EXPECT_EQ(cl.screensFile, "out.txt");
    EXPECT_FALSE(cl.help);
    EXPECT_FALSE(cl.version);

    ASSERT_TRUE(parse({}, cl, problem));
    EXPECT_FALSE(cl.haveSeed || cl.headless || cl.haveScreens || cl.help || cl.version);
    ASSERT_TRUE(parse({"--seed", "0", "--version", "--help"}, cl, problem));
    EXPECT_TRUE(cl.haveSeed && cl.help && cl.version);
    EXPECT_EQ(cl.seed, 0u);
}

TEST(CommandLine, NamesWhatIsWrong) {
    struct Case {
        std::vector<const char*> args;
        std::string problem;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"game.sav"}, "unexpected argument game.sav"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "12a"}, "--seed needs a whole number from 0 to 18446744073709551615, not 12a"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number from 0 to 18446744073709551615, not 18446744073709551616"},
        {{"--keys", "--screens", "x"}, "--keys needs a file name"},
        {{"--keys", ""}, "--keys needs a file name"},
        {{"--screens", "x"}, "--screens needs --keys"},
        {{"--keys", "a", "--keys", "b"}, "--keys given twice"},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        std::string problem;
        EXPECT_FALSE(parse(c.args, cl, problem)) << c.problem;
        EXPECT_EQ(problem, c.problem);
    }
}

TEST(CommandLine, UsageIsOneLineAndHelpOneLinePerOption) {
    EXPECT_EQ(usageLine().find('\n'), std::string_view::npos);
    std::string help(helpText());
    EXPECT_TRUE(help.starts_with(std::string(usageLine()) + "\n"));
    for (std::string_view line : {"  --seed N ", "  --keys FILE ", "  --screens OUT ", "  --load [FILE] ", "  --help ", "  --version "})
        EXPECT_NE(help.find(line), std::string::npos) << line;
    std::size_t width = 0;
    for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        width = std::max(width, end - start);
    EXPECT_LE(width, 80u);
}

}  // namespace
}  // namespace pm
