// Simulation throughput: the user's match as a result only, a week of every
// other league result, and whole seasons played through the real screens of a
// headless run (virtual time), driven by the season bot.
#include <benchmark/benchmark.h>

#include <istream>
#include <memory>

#include "bench_world.h"
#include "rules/match/opponent_squad.h"
#include "app/main_loop.h"
#include "rules/match/match_engine.h"
#include "rules/competitions/week_results.h"
#include "rules/match/quick_results.h"
#include "platform/headless/headless.h"

namespace {

using namespace pm;

// How often a benchmark that plays on one state starts again from the new
// game, so the records and counters stay in the ranges of a real season.
constexpr int64_t refreshEvery = 500;

void BM_ResultOnlyMatch(benchmark::State& state) {
    bench::World w;
    const GameState start = w.newGameAtMainMenu();
    int64_t played = 0;
    for (auto _ : state) {
        if (++played % refreshEvery == 0) {
            state.PauseTiming();
            *w.state = start;
            state.ResumeTiming();
        }
        GameState& s = *w.state;
        loadOpponentSquad(s, w.game.random, w.game.files, s.opponentSlot, s.opponentDivision);
        playMatch(s, w.game.random, s.opponentSlot, nullptr);
        benchmark::DoNotOptimize(s.userGoals);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ResultOnlyMatch);

void BM_WeekOfOtherResults(benchmark::State& state) {
    bench::World w;
    const GameState start = w.newGameAtMainMenu();
    WeekResults results{};
    int week = 0;
    int64_t played = 0;
    for (auto _ : state) {
        if (++played % refreshEvery == 0) {
            state.PauseTiming();
            *w.state = start;
            state.ResumeTiming();
        }
        week = week % seasonWeeks + 1;
        results = playOtherMatches(*w.state, w.game.random, week);
        benchmark::DoNotOptimize(results);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WeekOfOtherResults);

void BM_QuickResult(benchmark::State& state) {
    bench::World w;
    const GameState start = w.newGameAtMainMenu();
    int64_t played = 0;
    int home = 0;
    for (auto _ : state) {
        if (++played % refreshEvery == 0) {
            state.PauseTiming();
            *w.state = start;
            state.ResumeTiming();
        }
        home = home % clubsPerDivision + 1;
        Score sc = quickResult(*w.state, w.random, home, 1, clubsPerDivision + 1 - home, 1);
        benchmark::DoNotOptimize(sc);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QuickResult);

// One whole season through every screen, timed from the first main menu of
// a new game to the Quit after the season's end. The counters tell what the
// season held.
void seasonThroughTheScreens(benchmark::State& state, bool watch) {
    int64_t matches = 0, weeks = 0, seasons = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::World w;
        bench::Run run = w.playSeasons(1, watch, nullptr, [](void* s) { static_cast<benchmark::State*>(s)->ResumeTiming(); },
                                       &state);
        if (run.seasons != 1) state.SkipWithError("the season did not finish");
        matches += run.matches;
        weeks += run.weeks;
        seasons += run.seasons;
    }
    state.counters["seasons_per_s"] = benchmark::Counter(static_cast<double>(seasons), benchmark::Counter::kIsRate);
    state.counters["user_matches"] = static_cast<double>(matches) / static_cast<double>(state.iterations());
    state.counters["weeks"] = static_cast<double>(weeks) / static_cast<double>(state.iterations());
}

void BM_SeasonWatched(benchmark::State& state) { seasonThroughTheScreens(state, true); }
void BM_SeasonToResults(benchmark::State& state) { seasonThroughTheScreens(state, false); }
BENCHMARK(BM_SeasonWatched)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SeasonToResults)->Unit(benchmark::kMillisecond);

// Season 12 of the seed-7 career, through every screen with the matches sent
// to their results: by then most (club, squad number) pairs of the transfer
// list have been credited, and each new listed player takes many candidates.
// The eleven seasons before it are played once, untimed.
void BM_TwelfthSeasonOfACareer(benchmark::State& state) {
    bench::World career;
    career.playSeasons(11, false);
    GameState start = *career.state;
    start.gameOver = false;
    int64_t seasons = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench::World w;
        *w.state = start;
        w.random = career.random;
        state.ResumeTiming();
        if (w.continueSeasons(1, false).seasons != 1) state.SkipWithError("the season did not finish");
        ++seasons;
    }
    state.counters["seasons_per_s"] = benchmark::Counter(static_cast<double>(seasons), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TwelfthSeasonOfACareer)->Unit(benchmark::kMillisecond);

// Start-up in virtual time: the title, the fixtures and the new game's
// dialogs, up to the first main menu.
void BM_NewGameToMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        bench::World w;
        w.playSeasons(0, false);
        benchmark::DoNotOptimize(w.state->week);
    }
}
BENCHMARK(BM_NewGameToMainMenu)->Unit(benchmark::kMicrosecond);

}  // namespace
