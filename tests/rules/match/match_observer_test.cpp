// The match told to an observer that only writes down what it is told: no
// screen, no keyboard, no clock. The engine's pace and its keys reach it only
// through the observer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/match_fixture.h"
#include "rules/match/match_engine.h"

namespace pm::test {
namespace {

// Writes down every call, and at given calls of readKeys does what a key
// would: a new speed, or the result straight away (Esc).
struct RecordingView final : MatchView {
    struct Call {
        std::string what;
        int value = 0;
        int keyChecks = 0;  // readKeys calls before this one
    };
    std::vector<Call> calls;
    bool callsHeads = true;  // the coin lands heads after an odd number of flips
    int keyChecks = 0;
    std::vector<std::pair<int, int16_t>> speeds;  // (after this many key checks, new speed)
    int resultAt = -1;

    void note(std::string what, int value = 0) { calls.push_back({std::move(what), value, keyChecks}); }
    int count(const std::string& what) const {
        int n = 0;
        for (const Call& c : calls) n += c.what == what;
        return n;
    }

    void pause(int ms) override { note("pause", ms); }
    bool kickOff(const MatchState& m, int flips) override {
        note("kickOff", flips);
        EXPECT_EQ(m.matchSpeed, 3) << "the match screen shows the speed bar before kick-off";
        return callsHeads == (flips % 2 == 1);
    }
    void showMinute(const MatchState& m) override { note("minute", m.minute); }
    void showScore() override { note("score"); }
    void highlight(bool, int shirt, bool on) override { note(on ? "lit" : "unlit", shirt); }
    void readKeys(MatchState& m) override {
        ++keyChecks;
        for (auto [at, speed] : speeds)
            if (keyChecks == at) m.matchSpeed = speed;
        if (keyChecks == resultAt) {
            m.resultOnly = true;
            m.matchSpeed = 0;
        }
    }
    void showAttendance() override { note("attendance"); }
    void listScorers(const MatchState&) override { note("scorers"); }
    void waitForKey() override { note("waitForKey"); }
    void kickOffLine(const MatchState& m) override { note("kickOffLine", m.userHasBall); }
    void possessionLine(const MatchState&) override { note("possession"); }
    void placeCursor(const MatchState&) override { note("cursor"); }
    void startEvent(bool) override { note("event"); }
    void lineBreak() override { note("break"); }
    void passLine(MatchState&, bool, int, int) override { note("pass"); }
    void badPassLine(bool, int) override { note("badPass"); }
    void runLine(bool, int) override { note("run"); }
    void challengeLine(bool, int, int) override { note("challenge"); }
    void ballKept() override { note("kept"); }
    void ballLost() override { note("lost"); }
    void shotLine(bool, int) override { note("shot"); }
    void missLine() override { note("miss"); }
    void saveLine() override { note("save"); }
    void cornerLeadIn() override { note("corner"); }
    void cornerTaker(bool, int) override { note("taker"); }
    void cornerDelivery() override { note("delivery"); }
    void headerLine(bool, int) override { note("header"); }
    void goalLines() override { note("goal"); }
};

struct Played {
    std::unique_ptr<GameState> state = std::make_unique<GameState>();
    std::vector<std::pair<int32_t, int32_t>> draws;
};

Played play(uint64_t seed, MatchView* view) {
    Played p;
    setUpMatch(*p.state);
    GameRandom generator(seed);
    RecordingRandom random(generator);
    playMatch(*p.state, random, 2, view);
    p.draws = random.draws;
    return p;
}

void expectSameMatch(const Played& a, const Played& b) {
    EXPECT_EQ(a.draws, b.draws);
    EXPECT_EQ(a.state->userGoals, b.state->userGoals);
    EXPECT_EQ(a.state->opponentGoals, b.state->opponentGoals);
    EXPECT_TRUE(a.state->Squad == b.state->Squad);
    EXPECT_TRUE(a.state->teams == b.state->teams);
}

TEST(MatchObserver, PausesFollowTheSpeedTheObserverSets) {
    // Speed 3 from the kick-off, 5 from the 200th key check, 0 (as after
    // Enter) from the 400th: the pauses between and inside events shorten and
    // then stop; the two around each goal stay. The rules never change.
    int goals = 0;
    for (uint64_t seed : {2u, 9u, 14u}) {
        RecordingView view;
        view.callsHeads = false;
        view.speeds = {{200, 5}, {400, 0}};
        const Played watched = play(seed, &view);
        RecordingView sameToss;
        sameToss.callsHeads = false;
        expectSameMatch(watched, play(seed, &sameToss));

        std::vector<int> stage[3];
        int goalPauses = 0;
        for (const RecordingView::Call& c : view.calls) {
            if (c.what != "pause") continue;
            stage[c.keyChecks < 200 ? 0 : c.keyChecks < 400 ? 1 : 2].push_back(c.value);
            goalPauses += c.value == 1300;
        }
        auto has = [](const std::vector<int>& v, int ms) { return std::count(v.begin(), v.end(), ms); };
        for (int ms : stage[0]) EXPECT_TRUE(ms == 780 || ms == 816 || ms == 1300) << ms;
        for (int ms : stage[1]) EXPECT_TRUE(ms == 260 || ms == 296 || ms == 1300) << ms;
        for (int ms : stage[2]) EXPECT_EQ(ms, 1300);
        EXPECT_GE(has(stage[0], 780), 200) << "one pause before each event at least";
        EXPECT_GT(has(stage[0], 816), 0);
        EXPECT_GE(has(stage[1], 260), 200);
        EXPECT_GT(has(stage[1], 296), 0);

        const int scored = watched.state->userGoals + watched.state->opponentGoals;
        EXPECT_EQ(goalPauses, 2 * scored);
        EXPECT_EQ(view.count("goal"), scored);
        EXPECT_EQ(view.count("score"), scored);
        EXPECT_EQ(view.count("event"), matchEvents);
        EXPECT_EQ(view.count("minute"), 89);
        EXPECT_EQ(view.calls.front().what, "kickOff");
        EXPECT_EQ(view.calls[1].what, "kickOffLine");
        EXPECT_EQ(view.calls[1].value, view.calls[0].value % 2 == 0) << "tails called: even flips win";
        EXPECT_EQ(view.calls.back().what, "waitForKey");
        goals += scored;
    }
    EXPECT_GT(goals, 0);
}

TEST(MatchObserver, ResultStraightAwayStopsTheTellingButNotTheMatch) {
    for (uint64_t seed : {4u, 21u}) {
        // Heads called, as the result-only match takes it: the same side
        // kicks off in both.
        RecordingView view;
        view.resultAt = 50;
        const Played escaped = play(seed, &view);
        expectSameMatch(escaped, play(seed, nullptr));

        // After the 50th key check only the clock, the score and the final
        // whistle are told; nothing is waited for but the last key.
        for (const RecordingView::Call& c : view.calls) {
            if (c.keyChecks < 50) continue;
            const bool allowed = c.what == "minute" || c.what == "score" || c.what == "attendance" ||
                                 c.what == "scorers" || c.what == "waitForKey";
            EXPECT_TRUE(allowed) << c.what << " after the result was asked for";
        }
        EXPECT_EQ(view.count("minute"), 89);
        EXPECT_EQ(view.count("attendance"), 1) << "a home match";
        EXPECT_EQ(view.calls.back().what, "waitForKey");
    }
}

}  // namespace
}  // namespace pm::test
