#!/usr/bin/env bash
# Long runs of random keys through the whole game, for anyone to start and
# leave running. Each run types KEYS random keys in process (games that end
# are started afresh), from new games and from states deep into a career,
# then feeds the real program FILES random key files of LINES lines. Any
# crash, sanitizer report, hang (no key asked for and no time passed for a
# minute) or broken invariant fails the run with its seed.
#
#   tools/fuzz_keys.sh [BUILD_DIR]        default: build (use build-asan for the sanitizers)
#
# Environment: RUNS (10), KEYS (1000000 per run), SEED (first seed, from the
# clock), FILES (20), LINES (20000).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -x "$build/pitchmore_tests" ]; then
  cmake -S . -B "$build" -DPITCHMORE_BENCH=OFF >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target pitchmore_tests >/dev/null

runs=${RUNS:-10}
seed=${SEED:-$(date +%s)}
echo "random keys: $runs runs from seed $seed, ${KEYS:-1000000} keys each"
log=$(mktemp "${TMPDIR:-/tmp}/pitchmore-fuzz-XXXXXX.log")
status=0
PITCHMORE_FUZZ_RUNS=$runs PITCHMORE_FUZZ_SEED=$seed PITCHMORE_FUZZ_KEYS=${KEYS:-1000000} \
PITCHMORE_FUZZ_FILES=${FILES:-20} PITCHMORE_FUZZ_LINES=${LINES:-20000} \
  "$build/pitchmore_tests" --gtest_filter='KeyFuzz.*' >"$log" 2>&1 || status=$?
grep -E '^(key fuzz|key file)|^\[ +(OK|FAILED) |Failure' "$log" || true
if [ "$status" -ne 0 ]; then
  echo "FAILED (status $status); the whole output, screens included, is in $log"
else
  rm -f "$log"
  echo "all runs clean"
fi
exit "$status"
