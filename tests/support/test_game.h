// A Game built from fakes: scripted keys, a virtual clock, a recording
// speaker, a seeded or scripted Random and data files held in memory.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/game.h"
#include "platform/keys.h"

namespace pm::test {

// Thrown when a screen asks for a key and the script has none left, so a test
// can drive a screen up to a point and stop there.
struct KeysExhausted {};

class ScriptedKeyboard final : public Keyboard {
public:
    // Ordinary keys, one per character.
    ScriptedKeyboard& type(std::string_view text) {
        for (char c : text) keys_.push_back(static_cast<unsigned char>(c));
        return *this;
    }
    ScriptedKeyboard& press(int code) {
        keys_.push_back(code);
        return *this;
    }
    ScriptedKeyboard& enter() { return press(key::enter); }
    ScriptedKeyboard& esc() { return press(key::esc); }
    // An extended key: 0 and then its scan code.
    ScriptedKeyboard& extended(int scan, int times = 1) {
        for (int i = 0; i < times; ++i) {
            keys_.push_back(key::extended);
            keys_.push_back(scan);
        }
        return *this;
    }
    ScriptedKeyboard& up(int n = 1) { return extended(key::up, n); }
    ScriptedKeyboard& down(int n = 1) { return extended(key::down, n); }
    ScriptedKeyboard& left(int n = 1) { return extended(key::left, n); }
    ScriptedKeyboard& right(int n = 1) { return extended(key::right, n); }

    // A new moment, like a new line of a headless key file: the keys after it
    // are seen by keyPressed only once a blocking read has asked for them.
    ScriptedKeyboard& moment() {
        keys_.push_back(barrier);
        return *this;
    }

    int readKey() override {
        ++reads_;
        while (!keys_.empty() && keys_.front() == barrier) keys_.pop_front();
        if (keys_.empty()) throw KeysExhausted{};
        int k = keys_.front();
        keys_.pop_front();
        return k;
    }
    bool keyPressed() override { return !keys_.empty() && keys_.front() != barrier; }

    std::size_t remaining() const {
        std::size_t n = 0;
        for (int k : keys_) n += k != barrier;
        return n;
    }
    int reads() const { return reads_; }

private:
    static constexpr int barrier = -1;
    std::deque<int> keys_;
    int reads_ = 0;
};

class VirtualClock final : public Clock {
public:
    void delay(int ms) override {
        if (ms > 0) now_ += ms;
        ++delays_;
    }
    int64_t milliseconds() override { return now_; }
    int64_t now() const { return now_; }
    int delays() const { return delays_; }

private:
    int64_t now_ = 0;
    int delays_ = 0;
};

class RecordingSpeaker final : public Speaker {
public:
    void sound(int hz) override { tones.push_back(hz); }
    void noSound() override { ++offs; }
    std::vector<int> tones;
    int offs = 0;
};

// A Random fed the draws a rule is expected to make, as (range, value) pairs.
// A draw with another range, or after the script has ended, fails the test.
class ScriptedRandom final : public Random {
public:
    ScriptedRandom& expect(int32_t range, int32_t value) {
        draws_.push_back({range, value});
        return *this;
    }
    int32_t random(int32_t n) override {
        if (draws_.empty()) {
            ADD_FAILURE() << "unexpected draw random(" << n << ") after the script ended";
            return 0;
        }
        auto [range, value] = draws_.front();
        draws_.pop_front();
        EXPECT_EQ(range, n) << "draw " << made_ << " asked for another range";
        ++made_;
        return value;
    }
    void seed(uint64_t) override {}
    bool done() const { return draws_.empty(); }
    std::size_t left() const { return draws_.size(); }

private:
    std::deque<std::pair<int32_t, int32_t>> draws_;
    int made_ = 0;
};

// A broken generator that gives the same value for every draw (the highest
// of the range for a value beyond it): the rules that draw until something
// comes must still come to an end. A rule that keeps drawing long past any
// bound of its own is stopped with NeverEnds, so the test fails instead of
// hanging.
struct NeverEnds : std::runtime_error {
    NeverEnds() : std::runtime_error("a rule kept drawing from a stuck generator") {}
};

class StuckRandom final : public Random {
public:
    explicit StuckRandom(int32_t value) : value_(value) {}
    int32_t random(int32_t n) override {
        if (++made_ > drawLimit) throw NeverEnds();
        return n <= 0 ? 0 : std::min(value_, n - 1);
    }
    void seed(uint64_t) override {}

    static constexpr int64_t drawLimit = 100'000'000;

private:
    int32_t value_;
    int64_t made_ = 0;
};

// The values a StuckRandom is tried with: always the lowest, always the highest.
inline constexpr int32_t stuckValues[] = {0, INT32_MAX};

// A small league for tests: 92 clubs named "Club 01".."Club 92" with 14 player
// names each, and a simple valid fixture grid (the circle method).
std::vector<uint8_t> sampleTeamsFile(int records = teamRecordCount);
std::vector<uint8_t> sampleFixturesFile();

// Hands every draw to the seeded or the scripted generator, whichever the
// test has chosen, so a Game can be made before the choice.
class SwitchRandom final : public Random {
public:
    SwitchRandom(Random& a, Random& b) : seeded_(a), scripted_(b) {}
    int32_t random(int32_t n) override { return (useScripted ? scripted_ : seeded_).random(n); }
    void seed(uint64_t v) override { (useScripted ? scripted_ : seeded_).seed(v); }
    bool useScripted = false;

private:
    Random& seeded_;
    Random& scripted_;
};

struct TestGame {
    explicit TestGame(uint64_t seed = 1) : seeded(seed), files(sampleTeamsFile(), sampleFixturesFile()) {}

    // Switches the game's draws to the scripted generator (also for a Game
    // made earlier).
    ScriptedRandom& script() {
        useScripted = true;
        chooser.useScripted = true;
        return scripted;
    }
    Game game() { return Game{*state, screen, keys, clock, speaker, chooser, files}; }

    std::unique_ptr<GameState> state = std::make_unique<GameState>();
    Screen screen;
    ScriptedKeyboard keys;
    VirtualClock clock;
    RecordingSpeaker speaker;
    GameRandom seeded;
    ScriptedRandom scripted;
    SwitchRandom chooser{seeded, scripted};
    bool useScripted = false;
    MemoryLeagueFiles files;
};

// Text of a screen row without its trailing blanks, for readable failures.
std::string trimmedRow(const Screen& s, int y);

}  // namespace pm::test
