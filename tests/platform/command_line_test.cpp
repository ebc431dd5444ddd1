/*
 * Checks how parseCommandLine turns a list of words into a CommandLine, or refuses the list with a
 * message for the player. The tests go through parse, which supplies the count and the array, and
 * then compare the fields or the exact text of the problem. Accepted spellings come first, then
 * the palette, then the refusals, and last the usage and help texts, which are checked for their
 * wording and their layout.
 */
#include "platform/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace pm {
namespace {

// The words are passed without a program name in front, so the parser must treat the first one as
// an argument. The vector is gone after the return, but its pointers lead to string literals,
// which last as long as the program.
bool parse(std::vector<const char*> args, CommandLine& cl, std::string& problem) {
    return parseCommandLine(static_cast<int>(args.size()), args.data(), cl, problem);
}

TEST(CommandLine, ReadsEveryOptionInAnyOrder) {
    CommandLine cl;
    std::string problem;
    // 18446744073709551615 is 2^64 - 1, the largest seed that fits. The word -keys.txt starts with
    // a dash and is still taken as a file name, while --screens in the same place is refused in
    // NamesWhatIsWrong.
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

    // The same cl is used again, so parsing has to reset every field first; otherwise the seed and
    // files of the call above would still be set.
    ASSERT_TRUE(parse({}, cl, problem));
    EXPECT_FALSE(cl.haveSeed || cl.headless || cl.haveScreens || cl.help || cl.version || cl.load);
    // A seed of 0 is a real choice, and only haveSeed tells it from no seed at all.
    ASSERT_TRUE(parse({"--seed", "0", "--version", "--help"}, cl, problem));
    EXPECT_TRUE(cl.haveSeed && cl.help && cl.version);
    EXPECT_EQ(cl.seed, 0u);
}

// Each way of writing the options, and what it comes to.
TEST(CommandLine, TakesEachValueAfterAnEqualsSignAsWellAsAsTheNextWord) {
    struct Case {
        std::vector<const char*> args;
        CommandLine expected;
    };
    // Fields that a case does not name keep their defaults, so the comparisons also catch an
    // option that sets something it should not. A value starts after the first equals sign, which
    // is why --keys=a=b.txt gives a=b.txt; a value in a word of its own is taken whole, so "=s"
    // keeps its sign. The value of --load may be left out: -old.sav is taken as the name, but -h
    // and --seed=3 are read as options.
    const Case cases[] = {
        {{"-h"}, CommandLine{.help = true}},
        {{"--seed=42"}, CommandLine{.haveSeed = true, .seed = 42}},
        {{"--seed=18446744073709551615", "--version"},
         CommandLine{.version = true, .haveSeed = true, .seed = UINT64_MAX}},
        {{"--keys=k.txt", "--screens=s.txt"},
         CommandLine{.headless = true, .keysFile = "k.txt", .haveScreens = true, .screensFile = "s.txt"}},
        {{"--keys=a=b.txt", "--screens", "=s"},
         CommandLine{.headless = true, .keysFile = "a=b.txt", .haveScreens = true, .screensFile = "=s"}},
        {{"--keys=-k", "--seed", "7"}, CommandLine{.haveSeed = true, .seed = 7, .headless = true, .keysFile = "-k"}},
        {{"--load"}, CommandLine{.load = true}},
        {{"--load=old.sav"}, CommandLine{.load = true, .loadFile = "old.sav"}},
        {{"--load", "old.sav"}, CommandLine{.load = true, .loadFile = "old.sav"}},
        {{"--load", "-old.sav"}, CommandLine{.load = true, .loadFile = "-old.sav"}},
        // An option after --load is the next option, not the save's name.
        {{"--load", "-h"}, CommandLine{.help = true, .load = true}},
        {{"--load", "--seed=3"}, CommandLine{.haveSeed = true, .seed = 3, .load = true}},
        {{"--seed", "3", "--load"}, CommandLine{.haveSeed = true, .seed = 3, .load = true}},
    };
    for (const Case& c : cases) {
        // Adds the words of the case to each failure below, since the checks themselves show only
        // the field.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        CommandLine cl;
        std::string problem;
        ASSERT_TRUE(parse(c.args, cl, problem)) << problem;
        const CommandLine& e = c.expected;
        EXPECT_EQ(cl.help, e.help);
        EXPECT_EQ(cl.version, e.version);
        EXPECT_EQ(cl.haveSeed, e.haveSeed);
        EXPECT_EQ(cl.seed, e.seed);
        EXPECT_EQ(cl.headless, e.headless);
        EXPECT_EQ(cl.keysFile, e.keysFile);
        EXPECT_EQ(cl.haveScreens, e.haveScreens);
        EXPECT_EQ(cl.screensFile, e.screensFile);
        EXPECT_EQ(cl.load, e.load);
        EXPECT_EQ(cl.loadFile, e.loadFile);
    }
}

// With no --palette the field stays automatic, so a caller can tell that nothing was chosen.
TEST(CommandLine, PaletteIsClassicOrTerminalInEitherForm) {
    struct Case {
        std::vector<const char*> args;
        Palette palette;
    } cases[] = {
        {{}, Palette::automatic},
        {{"--palette", "classic"}, Palette::classic},
        {{"--palette=classic"}, Palette::classic},
        {{"--palette", "terminal"}, Palette::terminal},
        {{"--seed", "3", "--palette=terminal", "--load"}, Palette::terminal},
    };
    for (const Case& c : cases) {
        CommandLine cl;
        std::string problem;
        ASSERT_TRUE(parse(c.args, cl, problem)) << problem;
        EXPECT_EQ(cl.palette, c.palette);
    }
    CommandLine cl;
    std::string problem;
    // The value in its own word must be used up with its option, so that --seed after it is read
    // as the next option.
    ASSERT_TRUE(parse({"--palette", "classic", "--seed", "3"}, cl, problem)) << problem;
    EXPECT_TRUE(cl.haveSeed);
}

// The message is compared word for word, so a change to the parser's wording has to be made here
// too.
TEST(CommandLine, NamesWhatIsWrong) {
    struct Case {
        std::vector<const char*> args;
        std::string problem;
    };
    // An unknown long option is named without its value, but -h=1 is named whole. A missing value
    // and an empty one differ for --keys: alone it "needs a value", with an empty word it "needs a
    // file name". 18446744073709551616 is one more than the largest seed and must be refused, not
    // wrapped round to 0. -h and --help count as one option, so giving both is a repeat, reported
    // under the long name in either order.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--bogus=1"}, "unknown option --bogus"},
        {{"-x"}, "unknown option -x"},
        {{"-h=1"}, "unknown option -h=1"},
        {{"--Seed=1"}, "unknown option --Seed"},
        {{"game.sav"}, "unexpected argument game.sav"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed="}, "--seed needs a value"},
        {{"--seed", ""}, "--seed needs a value"},
        {{"--seed", "12a"}, "--seed needs a whole number from 0 to 18446744073709551615, not 12a"},
        {{"--seed=12a"}, "--seed needs a whole number from 0 to 18446744073709551615, not 12a"},
        {{"--seed=-1"}, "--seed needs a whole number from 0 to 18446744073709551615, not -1"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number from 0 to 18446744073709551615, not 18446744073709551616"},
        {{"--keys"}, "--keys needs a value"},
        {{"--keys", "--screens", "x"}, "--keys needs a file name"},
        {{"--keys", ""}, "--keys needs a file name"},
        {{"--keys="}, "--keys needs a file name"},
        {{"--keys=--screens"}, "--keys needs a file name"},
        {{"--keys", "k", "--screens="}, "--screens needs a file name"},
        {{"--load="}, "--load needs a file name"},
        {{"--help=yes"}, "--help takes no value"},
        {{"--version="}, "--version takes no value"},
        {{"--screens", "x"}, "--screens needs --keys"},
        {{"--screens=x"}, "--screens needs --keys"},
        {{"--keys", "a", "--keys", "b"}, "--keys given twice"},
        {{"--seed=1", "--seed", "2"}, "--seed given twice"},
        {{"--load", "--load=b"}, "--load given twice"},
        {{"-h", "--help"}, "--help given twice"},
        {{"--help", "-h"}, "--help given twice"},
        {{"--palette"}, "--palette needs a value"},
        {{"--palette", "mono"}, "--palette needs classic or terminal, not mono"},
        {{"--palette="}, "--palette needs classic or terminal, not "},
        {{"--palette=Classic"}, "--palette needs classic or terminal, not Classic"},
        {{"--palette=classic", "--palette", "classic"}, "--palette given twice"},
    };
    for (const Case& c : cases) {
        // Both are new for each case, so a message from the case before cannot pass for this
        // one's.
        CommandLine cl;
        std::string problem;
        EXPECT_FALSE(parse(c.args, cl, problem)) << c.problem;
        EXPECT_EQ(problem, c.problem);
    }
}

TEST(CommandLine, UsageIsOneLineAndHelpOneLinePerOptionWithinEightyColumns) {
    const std::string usage(usageLine());
    EXPECT_EQ(usage.find('\n'), std::string::npos);
    for (const char* option : {"--seed N", "--keys F", "--screens O", "--load [F]", "--palette P", "-h", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;

    const std::string help(helpText());
    EXPECT_TRUE(help.starts_with("usage: pitchmore [--seed N] [--keys FILE [--screens OUT]] [--load [FILE]]\n"
                                 "                 [--palette classic|terminal]\n"
                                 "       pitchmore -h | --help | --version\n"))
        << help;
    // The newline put before each entry in the search makes it match only at the start of a line,
    // and the space at its end keeps a longer name from matching.
    for (std::string_view line : {"  --seed N ", "  --keys FILE ", "  --screens OUT ", "  --load [FILE] ", "  --palette P ",
                                  "  -h, --help ", "  --version "})
        EXPECT_NE(help.find(std::string("\n") + std::string(line)), std::string::npos) << line;
    EXPECT_NE(help.find("--seed=N"), std::string::npos) << "the equals form is named";
    std::size_t width = 0;
    // Each step measures from start to the next newline, without counting it: "ab\n" gives 2. Text
    // after the last newline would not be measured, so the check that the help ends with one also
    // makes sure that no line escapes the limit.
    for (std::size_t start = 0, end; (end = help.find('\n', start)) != std::string::npos; start = end + 1)
        width = std::max(width, end - start);
    EXPECT_LE(width, 80u);
    EXPECT_TRUE(help.ends_with("\n"));
}

}  // namespace
}  // namespace pm
