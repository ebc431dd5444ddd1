// Random keys for the whole game, in process: long streams weighted towards
// the keys the screens use (arrows, Enter, Esc, y/n, h/t, letters, now and
// then a key held down or a hidden code), typed a few at a time whenever the
// game waits for a key or has looked for one for an hour of game time. A
// watchdog fails the run when the game neither asks for a key nor lets time
// pass; the state's invariants are checked whenever the main menu waits.
#pragma once

#include <cstdint>
#include <string>

#include "state/game_state.h"
#include "support/invariants.h"

namespace pm::test {

struct FuzzOptions {
    uint64_t seed = 1;
    int64_t keys = 20000;   // keys to type in all; games that end are started afresh
    int quitPercent = 5;    // chance that a "y" at the quit question stays a "y"
};

struct FuzzReport {
    int64_t keys = 0;
    int64_t lines = 0;      // moments the keys were typed in
    int games = 0;          // games started
    int weeks = 0;          // weeks played (seen from the main menu)
    int seasons = 0;
    int menuChecks = 0;     // times the invariants were checked at the main menu
    int wormGames = 0;      // the hidden worm game started
    int sponsorCodes = 0;   // the sponsor's code typed on the help pages
    Findings findings;
    std::string stopped;    // a hang or a busy loop, or empty
    std::string lastScreen;
    std::string summary() const;
};

// Types random keys into games: the first one continues from start if given
// (as a saved game would), the others are new games from the title.
FuzzReport fuzzKeys(const FuzzOptions& options, const GameState* start = nullptr);

}  // namespace pm::test
