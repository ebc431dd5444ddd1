/*
 * Times one full redraw of the main screen on a hand-filled state, with no data files or season
 * bot. The stubs answer at once, so neither input nor waiting enters the timing. All set-up is
 * done before the timed loop, which redraws the same state each time.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "ui/game.h"
#include "platform/keys.h"
#include "screens/main/main_screen.h"
#include "ui/toolkit.h"

namespace {

struct NoKeys final : pm::Keyboard {
    int readKey() override { return pm::key::enter; }
    bool keyPressed() override { return false; }
};
struct NoClock final : pm::Clock {
    void delay(int) override {}
    int64_t milliseconds() override { return 0; }
};
struct NoSpeaker final : pm::Speaker {
    void sound(int) override {}
    void noSound() override {}
};

}  // namespace

// What the main loop draws every time it comes round: the backdrop and the
// whole main screen, standings included.
static void BM_MainScreen(benchmark::State& state) {
    auto st = std::make_unique<pm::GameState>();
    pm::initMenuItems(*st);
    for (int d = 0; d < pm::divisionCount; ++d)
        for (int k = 1; k <= pm::clubsPerDivision; ++k) {
            // Figures vary by slot, so the rows differ: slot 12 gets 5 wins, 3 goals for (36 % 11)
            // and ratings of 60.
            pm::Team& t = st->teams[d][k];
            t.name = "Some Club";
            t.won = static_cast<int16_t>(k % 7);
            t.goalsFor = static_cast<int16_t>(k * 3 % 11);
            t.keepingRating = t.attackRating = t.moraleRating = static_cast<int16_t>(5 * k);
        }
    st->userSlot = 7;
    st->opponentSlot = 12;
    pm::Screen screen;
    NoKeys keys;
    NoClock clock;
    NoSpeaker speaker;
    pm::GameRandom random(1);
    pm::MemoryLeagueFiles files;
    pm::Game g{*st, screen, keys, clock, speaker, random, files};
    for (auto _ : state) {
        pm::drawBackdrop(screen);
        pm::drawMainScreen(g);
        // Drops the change marks, so each pass starts with none left from the last.
        screen.clearChanges();
        benchmark::DoNotOptimize(screen.cell(40, 12));
    }
}
BENCHMARK(BM_MainScreen);
