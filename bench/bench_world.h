// What the benchmarks play on: a game state, its screen and generator, the
// data files beside the benchmark program, and headless runs driven by the
// season bot.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>

#include "state/disk_league_files.h"
#include "ui/game.h"
#include "platform/random.h"
#include "platform/screen.h"

namespace pm::bench {

inline constexpr uint64_t benchSeed = 7;

struct Run {
    int seasons = 0;
    int weeks = 0;
    int matches = 0;
    int lines = 0;
    int status = 0;  // 0: the game ended; 9: the bot found a screen it did not know
};

// Plays nothing and waits for nothing: for rules run without their screens.
struct QuietKeys final : Keyboard {
    int readKey() override { return 27; }
    bool keyPressed() override { return false; }
};
struct QuietClock final : Clock {
    void delay(int ms) override { now += ms > 0 ? ms : 0; }
    int64_t milliseconds() override { return now; }
    int64_t now = 0;
};

class World {
public:
    explicit World(uint64_t seed = benchSeed);
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new game through the title and the set-up screens, up to the main
    // menu; returns the state there (the game in `state` has quit).
    GameState newGameAtMainMenu();
    // A new game, `seasons` seasons played and Quit, through every screen.
    // When record is given, the key lines typed are written to it: with the
    // same seed and data files `pitchmore --keys` replays the same game.
    // atMainMenu, when given, is called the first time the main menu waits.
    Run playSeasons(int seasons, bool watchMatches, std::FILE* record = nullptr, void (*atMainMenu)(void*) = nullptr,
                    void* context = nullptr);
    // The game in `state` and `random` carried on from its main menu, as a
    // loaded save is, for `seasons` more seasons, then Quit.
    Run continueSeasons(int seasons, bool watchMatches);

    // The simulations of a season alone, without a screen: `matches` matches
    // of the user's club sent straight to their results (as the ResultOnlyMatch
    // benchmark plays them) and the other league results of weeks 1..weeks,
    // from the new game at the main menu. Returns a sum of the goals.
    long playSimulations(int matches, int weeks);

    std::unique_ptr<GameState> state = std::make_unique<GameState>();
    Screen screen;
    GameRandom random;
    DiskLeagueFiles files;
    QuietKeys keys;
    QuietClock clock;
    SilentSpeaker speaker;
    // A game without screens' keys or time, for the rules alone.
    Game game{*state, screen, keys, clock, speaker, random, files};
};

}  // namespace pm::bench
