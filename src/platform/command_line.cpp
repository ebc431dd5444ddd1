#include "platform/command_line.h"

namespace pm {

namespace {

bool parseSeed(std::string_view text, uint64_t& value) {
    if (text.empty()) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        auto digit = static_cast<uint64_t>(c - '0');
        if (value > (UINT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    return true;
}

}  // namespace

std::string_view usageLine() {
    return "usage: pitchmore [--seed N] [--keys F [--screens O]] [--load [F]] | --help";
}

std::string_view helpText() {
    return "usage: pitchmore [--seed N] [--keys F [--screens O]] [--load [F]] | --help\n"
           "  --seed N        seed the random generator with N instead of the clock\n"
           "  --keys FILE     a headless run: keys from FILE, virtual time, no terminal\n"
           "  --screens OUT   with --keys: a snapshot to OUT before each further key line\n"
           "  --load [FILE]   continue the game saved in FILE (default SAVEGAME.DAT)\n"
           "  --help          show this help\n"
           "  --version       show the version and the licence\n"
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
    out = CommandLine{};
    bool seen[6] = {};
    for (int i = 0; i < argc; ++i) {
        std::string_view arg = argv[i] != nullptr ? argv[i] : "";
        int which = arg == "--seed" ? 0 : arg == "--keys" ? 1 : arg == "--screens" ? 2 : arg == "--help" ? 3
                  : arg == "--version" ? 4 : arg == "--load" ? 5 : -1;
        if (which < 0) {
            problem = arg.starts_with("-") ? "unknown option " + std::string(arg)
                                           : "unexpected argument " + std::string(arg);
            return false;
        }
        if (seen[which]) {
            problem = std::string(arg) + " given twice";
            return false;
        }
        seen[which] = true;
        if (which == 5) {
            // The file is optional: a following word that is not an option.
            out.load = true;
            if (i + 1 < argc && argv[i + 1] != nullptr && !std::string_view(argv[i + 1]).starts_with("--")) {
                std::string_view value = argv[++i];
                if (value.empty()) {
                    problem = "--load needs a file name";
                    return false;
                }
                out.loadFile = value;
            }
            continue;
        }
        if (which >= 3) {
            (which == 3 ? out.help : out.version) = true;
            continue;
        }
        if (i + 1 >= argc || argv[i + 1] == nullptr) {
            problem = std::string(arg) + " needs a value";
            return false;
        }
        std::string_view value = argv[++i];
        if (which == 0) {
            if (!parseSeed(value, out.seed)) {
                problem = "--seed needs a whole number from 0 to 18446744073709551615, not " + std::string(value);
                return false;
            }
            out.haveSeed = true;
        } else if (value.empty() || value.starts_with("--")) {
            problem = std::string(arg) + " needs a file name";
            return false;
        } else if (which == 1) {
            out.headless = true;
            out.keysFile = value;
        } else {
            out.haveScreens = true;
            out.screensFile = value;
        }
    }
    if (out.haveScreens && !out.headless) {
        problem = "--screens needs --keys";
        return false;
    }
    return true;
}

}  // namespace pm
