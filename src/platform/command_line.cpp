/*
 * Turns the argument words into a CommandLine by way of one table of options. parseCommandLine
 * splits a long option at its equals sign, finds its row, settles whether the following word is
 * its value, and calls the row's apply function, which checks and stores it. The first problem
 * ends the parse, and out may then hold what was read before it. The rule that ties two options
 * together waits until the last word is read, so their order is free.
 */
#include "platform/command_line.h"

#include <optional>

namespace pm {

namespace {

// Takes decimal digits alone: a sign, a space or a 0x prefix is refused, while leading zeros pass.
// After a failure value may hold the digits read so far.
bool parseSeed(std::string_view text, uint64_t& value) {
    if (text.empty()) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        auto digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, because unsigned arithmetic would wrap unnoticed. With
        // 1844674407370955161 read, a next digit of 5 gives that same number as the limit and
        // passes; a 6 lowers the limit to 1844674407370955160 and is refused.
        if (value > (UINT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

// Whether an option takes a value: never, always (the next word or after
// '='), or when one is given (after '=', or a next word that is not an
// option).
enum class Takes { Nothing, Value, OptionalValue };

// Stores the option, with its value when one was given, or returns false
// with the problem.
using Apply = bool (*)(CommandLine& out, std::optional<std::string_view> value, std::string& problem);

// A file name; one that starts with "--" is taken for a forgotten value.
bool fileName(std::string_view option, std::string_view value, std::string& into, std::string& problem) {
    if (value.empty() || value.starts_with("--")) {
        problem = std::string(option) + " needs a file name";
        return false;
    }
    // Copies the characters, so the stored name does not depend on how long the argument words
    // live.
    into = value;
    return true;
}

struct Option {
    std::string_view name;   // the long form
    std::string_view alias;  // a short form, or empty
    Takes takes;
    Apply apply;
};

// The options, one row each: a new option is a row here and a field of
// CommandLine.
constexpr Option options[] = {
    {"--seed", "", Takes::Value,
     [](CommandLine& out, std::optional<std::string_view> value, std::string& problem) {
         // The optional holds a value here, since parseCommandLine turns away a Takes::Value
         // option without one, but its text can still be empty, as in --seed=.
         if (value->empty()) {
             problem = "--seed needs a value";
             return false;
         }
         if (!parseSeed(*value, out.seed)) {
             problem = "--seed needs a whole number from 0 to 18446744073709551615, not " + std::string(*value);
             return false;
         }
         out.haveSeed = true;
         return true;
     }},
    {"--keys", "", Takes::Value,
     [](CommandLine& out, std::optional<std::string_view> value, std::string& problem) {
         out.headless = true;
         return fileName("--keys", *value, out.keysFile, problem);
     }},
    {"--screens", "", Takes::Value,
     [](CommandLine& out, std::optional<std::string_view> value, std::string& problem) {
         out.haveScreens = true;
         return fileName("--screens", *value, out.screensFile, problem);
     }},
    {"--load", "", Takes::OptionalValue,
     [](CommandLine& out, std::optional<std::string_view> value, std::string& problem) {
         out.load = true;
         // Without a value loadFile keeps its default. --load= does carry a value, an empty one,
         // and fileName refuses it.
         return !value || fileName("--load", *value, out.loadFile, problem);
     }},
    {"--palette", "", Takes::Value,
     [](CommandLine& out, std::optional<std::string_view> value, std::string& problem) {
         if (*value == "classic") {
             out.palette = Palette::classic;
         } else if (*value == "terminal") {
             out.palette = Palette::terminal;
         } else {
             problem = "--palette needs classic or terminal, not " + std::string(*value);
             return false;
         }
         return true;
     }},
    {"--help", "-h", Takes::Nothing,
     [](CommandLine& out, std::optional<std::string_view>, std::string&) {
         out.help = true;
         return true;
     }},
    {"--version", "", Takes::Nothing,
     [](CommandLine& out, std::optional<std::string_view>, std::string&) {
         out.version = true;
         return true;
     }},
};
constexpr int optionCount = static_cast<int>(sizeof options / sizeof options[0]);

// The option spelled `name` (its long form or its alias), or -1.
int findOption(std::string_view name) {
    // An empty alias must not be compared, or an empty argument would match the first row that has
    // no short form.
    for (int i = 0; i < optionCount; ++i)
        if (name == options[i].name || (!options[i].alias.empty() && name == options[i].alias)) return i;
    return -1;
}

}  // namespace

std::string_view usageLine() {
    return "usage: pitchmore [--seed N] [--keys F [--screens O]] [--load [F]] [--palette P] | -h | --help | --version";
}

std::string_view helpText() {
    return "usage: pitchmore [--seed N] [--keys FILE [--screens OUT]] [--load [FILE]]\n"
           "                 [--palette classic|terminal]\n"
           "       pitchmore -h | --help | --version\n"
           "  --seed N        seed the random generator with N instead of the clock\n"
           "  --keys FILE     a headless run: keys from FILE, virtual time, no terminal\n"
           "  --screens OUT   with --keys: a snapshot to OUT before each further key line\n"
           "  --load [FILE]   continue the game saved in FILE (default SAVEGAME.DAT)\n"
           "  --palette P     the colours: classic (the text-mode RGB values) or terminal\n"
           "  -h, --help      show this help\n"
           "  --version       show the version and the licence\n"
           "An option's value may also follow an equals sign: --seed=N, --load=FILE.\n"
           "Teams.Dat and Fixtures.Dat are looked for in the current directory, then in\n"
           "the program's directory, then in ../share/pitchmore/ relative to it. Save\n"
           "writes SAVEGAME.DAT in the current directory. The manual: man pitchmore\n";
}

std::string_view versionText() {
    return "pitchmore " PITCHMORE_VERSION "\n"
           "Copyright (c) 2026 the Pitchmore - Soccer developers\n"
           "Released under the MIT licence (the LICENSE file); it comes with no warranty.\n";
}

bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& problem) {
    // Clears whatever an earlier parse left, so fields not named on this command line have their
    // defaults.
    out = CommandLine{};
    bool seen[optionCount] = {};
    for (int i = 0; i < argc; ++i) {
        std::string_view arg = argv[i] != nullptr ? argv[i] : "";
        // --option=VALUE: the value is everything after the first '='.
        std::string_view name = arg;
        std::optional<std::string_view> value;
        // Only a long form is split: -h=x stays whole and is unknown. As the first equals sign
        // counts, --load=a=b gives the name --load and the value a=b.
        if (std::size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            value = arg.substr(equals + 1);
        }
        int which = findOption(name);
        if (which < 0) {
            problem = arg.starts_with("-") ? "unknown option " + std::string(name)
                                           : "unexpected argument " + std::string(arg);
            return false;
        }
        const Option& option = options[which];
        // Marked by row, not by spelling, so -h followed by --help counts as a repeat.
        if (seen[which]) {
            problem = std::string(option.name) + " given twice";
            return false;
        }
        seen[which] = true;
        if (!value) {
            bool nextIsValue = i + 1 < argc && argv[i + 1] != nullptr;
            // An optional value must not swallow an option. In --load --seed 5 the next word
            // starts with "--", and in --load -h it is a known alias, so --load goes without a
            // value; an unknown word such as -x is taken as the file name.
            if (option.takes == Takes::OptionalValue && nextIsValue) {
                std::string_view next = argv[i + 1];
                nextIsValue = !next.starts_with("--") && findOption(next) < 0;
            }
            // A required value is the next word whatever it looks like: --seed --load hands
            // "--load" to parseSeed, which refuses it. Only the end of the words, or a null one,
            // gives this message.
            if (option.takes == Takes::Value && !nextIsValue) {
                problem = std::string(option.name) + " needs a value";
                return false;
            }
            // Moves i past the value, so that the loop does not read it again as an option.
            if (option.takes != Takes::Nothing && nextIsValue) value = argv[++i];
        } else if (option.takes == Takes::Nothing) {
            problem = std::string(option.name) + " takes no value";
            return false;
        }
        if (!option.apply(out, value, problem)) return false;
    }
    // Checked after the loop, so --screens may come before --keys.
    if (out.haveScreens && !out.headless) {
        problem = "--screens needs --keys";
        return false;
    }
    return true;
}

}  // namespace pm
