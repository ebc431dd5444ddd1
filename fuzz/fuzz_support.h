// What the fuzz targets share: a small sound league to go with the file
// under test, and a world of fakes in which the game runs its screens on a
// bounded supply of keys.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui/game.h"
#include "state/league_files.h"

namespace pm::fuzz {

// 92 clubs "Club 01".. with 14 player names each.
std::vector<uint8_t> soundTeams();
// The circle-method round robin: every slot once in each of weeks 1 to 19.
std::vector<uint8_t> soundFixtures();

// Thrown when the supply of keys is used up, to end a run cleanly.
struct OutOfKeys {};

// Keys for any screen: a short cycle of the answers the screens take (a
// coin call, Enter, Esc, no) that lets every screen be left, for at most
// `limit` keys. Time is virtual.
class CyclingKeys final : public Keyboard, public Clock {
public:
    explicit CyclingKeys(int limit) : limit_(limit) {}
    int readKey() override;
    bool keyPressed() override;
    void delay(int ms) override { now_ += ms > 0 ? ms : 0; }
    int64_t milliseconds() override { return now_; }

private:
    int limit_;
    int read_ = 0;
    int64_t now_ = 0;
    int polls_ = 0;
};

// A game on the given files, the state fresh.
struct World {
    World(std::vector<uint8_t> teams, std::vector<uint8_t> fixtures, uint64_t seed, int keyLimit = 400);
    Game game() { return Game{*state, screen, keys, keys, speaker, random, files}; }
    std::unique_ptr<GameState> state = std::make_unique<GameState>();
    Screen screen;
    CyclingKeys keys;
    SilentSpeaker speaker;
    GameRandom random;
    MemoryLeagueFiles files;
};

// A seed from the input, so each input plays the same game every time.
uint64_t seedOf(const uint8_t* data, size_t size);

}  // namespace pm::fuzz
