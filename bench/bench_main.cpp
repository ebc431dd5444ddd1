// The benchmarks, and two errands for the measuring scripts:
//   pitchmore_bench --terminal-bytes
// prints what the terminal backend writes for the screens seen most, against
// the floor of each (see terminal_bytes.cpp);
//   pitchmore_bench --record-keys FILE [SEASONS [SEED [watch]]]
// plays a new game for SEASONS seasons (default 1) with the season bot, the
// matches sent to their results (or watched), then quits, and writes the key lines it
// typed to FILE: `pitchmore --seed SEED --keys FILE` plays the same game;
//   pitchmore_bench --simulations [MATCHES [WEEKS]]
// plays the simulations of a season alone (World::playSimulations, default 39
// matches and 38 weeks), for counting their instructions under callgrind;
//   pitchmore_bench --season N [SEED]
// plays seasons 1 to N-1 of a career with the season bot (matches sent to
// their results), then season N on from its main menu in
// World::continueSeasons, the function to count under callgrind:
//   valgrind --tool=callgrind --collect-atstart=no
//     --toggle-collect='pm::bench::World::continueSeasons*' pitchmore_bench --season 12
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench_world.h"
#include "terminal_bytes.h"

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "--record-keys") == 0) {
        const int seasons = argc >= 4 ? std::atoi(argv[3]) : 1;
        const uint64_t seed = argc >= 5 ? std::strtoull(argv[4], nullptr, 10) : pm::bench::benchSeed;
        std::FILE* out = std::fopen(argv[2], "w");
        if (out == nullptr) {
            std::perror(argv[2]);
            return 1;
        }
        pm::bench::World w(seed);
        const bool watch = argc >= 6 && std::strcmp(argv[5], "watch") == 0;
        pm::bench::Run run = w.playSeasons(seasons, watch, out);
        std::fclose(out);
        std::printf("%d seasons, %d weeks, %d user matches, %d key lines\n", run.seasons, run.weeks, run.matches,
                    run.lines);
        return run.status == 0 && run.seasons == seasons ? 0 : 1;
    }
    if (argc >= 2 && std::strcmp(argv[1], "--terminal-bytes") == 0) return pm::bench::terminalBytesReport();
    if (argc >= 2 && std::strcmp(argv[1], "--simulations") == 0) {
        const int matches = argc >= 3 ? std::atoi(argv[2]) : 39;
        const int weeks = argc >= 4 ? std::atoi(argv[3]) : 38;
        pm::bench::World w;
        *w.state = w.newGameAtMainMenu();
        const long goals = w.playSimulations(matches, weeks);
        std::printf("%d matches, %d weeks of other results, %ld goals\n", matches, weeks, goals);
        return 0;
    }
    if (argc >= 3 && std::strcmp(argv[1], "--season") == 0) {
        const int season = std::atoi(argv[2]);
        const uint64_t seed = argc >= 4 ? std::strtoull(argv[3], nullptr, 10) : pm::bench::benchSeed;
        pm::bench::World w(seed);
        w.playSeasons(season - 1, false);
        w.state->gameOver = false;
        const pm::bench::Run run = w.continueSeasons(1, false);
        std::printf("season %d: %d weeks, %d user matches\n", season, run.weeks, run.matches);
        return run.status == 0 && run.seasons == 1 ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
