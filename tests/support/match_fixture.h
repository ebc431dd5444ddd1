// A small match for tests: the user's club in slot 1 of Division Three with a
// 1-4-4-2 eleven and two substitutes, against slot 2 with a 4-3-3 eleven.
#pragma once

#include <cstdio>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "rules/match/match_engine.h"
#include "support/test_game.h"

namespace pm::test {

inline void setUpMatch(GameState& s) {
    s.userDivision = 3;
    s.userSlot = 1;
    s.opponentDivision = 3;
    s.opponentSlot = 2;
    s.homeMatch = true;
    s.cupWeek = false;
    s.attendance = 8421;
    for (int slot = 1; slot <= clubsPerDivision; ++slot) {
        Team& t = s.teams[3][slot];
        char buf[16];
        std::snprintf(buf, sizeof buf, "Club %02d", slot);
        t.name = buf;
        t.colour = static_cast<int16_t>(slot % 15 + 1);
        t.keepingRating = t.defenseRating = t.midfieldRating = t.attackRating = 50;
        t.moraleRating = t.strengthRating = t.aggressionRating = 50;
    }
    s.teams[3][1].name = "United";
    s.teams[3][1].colour = 4;
    s.teams[3][2].name = "Rovers";
    s.teams[3][2].colour = 1;
    const char letters[15] = " GDDDDMMMMAAMD";
    for (int i = 1; i <= 13; ++i) {
        Player& p = s.Squad[i];
        char buf[16];
        std::snprintf(buf, sizeof buf, "Us%02d", i);
        p.name = buf;
        p.position = letters[i];
        p.shooting = p.passing = p.tackling = p.keeping = p.speed = 50;
        p.morale = p.strength = p.aggression = 50;
    }
    s.userDefenders = 4;
    s.userMidfielders = 4;
    s.userAttackers = 2;
    const char theirs[15] = " GDDDDMMMAAADM";
    for (int i = 1; i <= 13; ++i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "Them%02d", i);
        s.OpponentSquad.name[i] = buf;
        s.OpponentSquad.position[i] = theirs[i];
    }
    s.opponentDefenders = 4;
    s.opponentMidfielders = 3;
    s.opponentAttackers = 3;
}

// Keys that arrive at given moments of the virtual clock: a key test sees a
// key only once it has arrived; a blocking read waits for it.
class TimedKeyboard final : public Keyboard {
public:
    explicit TimedKeyboard(VirtualClock& clock) : clock_(clock) {}
    TimedKeyboard& at(int64_t ms, int code) {
        keys_.push_back({ms, code});
        return *this;
    }
    TimedKeyboard& extendedAt(int64_t ms, int scan) { return at(ms, key::extended).at(ms, scan); }
    int readKey() override {
        if (keys_.empty()) throw KeysExhausted{};
        auto [when, code] = keys_.front();
        keys_.pop_front();
        if (when > clock_.now()) clock_.delay(static_cast<int>(when - clock_.now()));
        return code;
    }
    bool keyPressed() override { return !keys_.empty() && keys_.front().first <= clock_.now(); }
    std::size_t remaining() const { return keys_.size(); }

private:
    VirtualClock& clock_;
    std::deque<std::pair<int64_t, int>> keys_;
};

// Passes every draw through and writes it down.
class RecordingRandom final : public Random {
public:
    explicit RecordingRandom(Random& inner) : inner_(inner) {}
    int32_t random(int32_t n) override {
        int32_t v = inner_.random(n);
        draws.push_back({n, v});
        return v;
    }
    void seed(uint64_t value) override { inner_.seed(value); }
    std::vector<std::pair<int32_t, int32_t>> draws;

private:
    Random& inner_;
};

}  // namespace pm::test
