#include <benchmark/benchmark.h>

#include "platform/screen.h"
#include "ui/toolkit.h"

// The backdrop is redrawn before every main-menu visit and most screens.
static void BM_DrawBackdrop(benchmark::State& state) {
    pm::Screen screen;
    for (auto _ : state) {
        pm::drawBackdrop(screen);
        screen.clearChanges();
        benchmark::DoNotOptimize(screen.cell(40, 12));
    }
}
BENCHMARK(BM_DrawBackdrop);
