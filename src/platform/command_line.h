// The options of the pitchmore command. Without any the game runs in the
// terminal exactly as always.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/palette.h"

namespace pm {

struct CommandLine {
    bool help = false;
    bool version = false;
    bool haveSeed = false;
    uint64_t seed = 0;
    bool headless = false;    // --keys FILE
    std::string keysFile{};
    bool haveScreens = false;  // --screens OUT
    std::string screensFile{};
    bool load = false;  // --load [FILE]: continue a saved game
    std::string loadFile = "SAVEGAME.DAT";
    Palette palette = Palette::automatic;  // --palette classic|terminal
};

// Reads the arguments after the program name. An option's value is the next
// word or follows an equals sign (--seed=N); -h is --help. On an unknown
// option, a missing or malformed value, a value for an option that takes
// none, a repeated option or --screens without --keys it returns false with
// the problem in one short phrase.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& problem);

// The one-line usage message, without a line break.
std::string_view usageLine();
// The usage (two lines, as the one line would not fit), one line per
// option, then where the game's files are; each line ends in a line break
// and is at most 80 columns wide.
std::string_view helpText();
// What --version prints: the version, the copyright and the licence, each
// line ending in a line break.
std::string_view versionText();

}  // namespace pm
