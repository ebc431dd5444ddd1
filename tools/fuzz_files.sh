#!/usr/bin/env bash
# libFuzzer runs of the game's readers: Teams.Dat, Fixtures.Dat, the save
# file and the key language, each built with clang under the address and
# undefined-behaviour sanitizers (the game's own build uses g++, so these
# have a small CMake project of their own in fuzz/).
#
#   tools/fuzz_files.sh [SECONDS]     seconds per target (default 60)
#
# Seeds: the league data of the build, saved games made by the real program
# and a few key lines. A crash, sanitizer report or hang fails the run and
# leaves the input that caused it in the work directory it names. Without
# clang the run is skipped with one line saying so; under CI=true that line
# fails the run instead (status 1), as nothing may be skipped there.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
secs=${1:-${FUZZ_SECONDS:-60}}

cannot_fuzz() {
  if [[ "${CI:-}" == true ]]; then
    echo "file fuzzing cannot run under CI: $1"
    exit 1
  fi
  echo "file fuzzing skipped: $1"
  exit 0
}

if ! command -v clang++ >/dev/null 2>&1; then
  cannot_fuzz "clang++ is not installed"
fi
probe=$(mktemp -d)
printf '#include <cstddef>\n#include <cstdint>\nextern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }\n' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  rm -rf "$probe"
  cannot_fuzz "clang++ cannot link libFuzzer (the compiler-rt libraries are missing)"
fi
rm -rf "$probe"

cmake -S fuzz -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build build-fuzz -j "$(nproc)" >/dev/null

# The game's own build gives the league data and the program that writes
# the saved games used as seeds.
if [ ! -x build/pitchmore ] || [ ! -f build/Teams.Dat ]; then
  cmake -S . -B build -DPITCHMORE_BENCH=OFF >/dev/null
  cmake --build build -j "$(nproc)" --target pitchmore league_data >/dev/null
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/pitchmore-fuzz-files-XXXXXX")
for t in teams_dat fixtures_dat save_file key_language; do mkdir -p "$work/$t" "$work/$t-seeds"; done
cp build/Teams.Dat "$work/teams_dat-seeds/"
cp build/Fixtures.Dat "$work/fixtures_dat-seeds/"
# A game saved at once, and one saved after a few weeks.
(
  cd "$work/save_file-seeds"
  printf '<enter>\n<enter>\n<enter>\n<enter>\n<right*2> <enter>\n<enter>\n' >keys.txt
  "$root/build/pitchmore" --keys keys.txt --seed 3 >/dev/null 2>&1 || true
  mv SAVEGAME.DAT new-game.dat
  { printf '<enter>\n<enter>\n<enter>\n<enter>\n'
    for _ in 1 2 3 4 5 6; do printf '<right*6> <enter>\nh\n<enter> <esc>\n<esc>\n<esc>\n<left*6>\n'; done
    printf '<right*2> <enter>\n<enter>\n'; } >keys.txt
  "$root/build/pitchmore" --keys keys.txt --seed 5 >/dev/null 2>&1 || true
  [ -f SAVEGAME.DAT ] && mv SAVEGAME.DAT later.dat
  rm -f keys.txt
)
printf '<enter>\n<down*3> <enter>\n' >"$work/key_language-seeds/a"
printf 'h <wait:500> <enter> <esc>  # a match skipped\n<left> <right*2>\n' >"$work/key_language-seeds/b"
printf 'plonk\n<up*1000000000> <wait:1000000000000>\n\n# only a comment\nquillbarnacrest <space>\n' >"$work/key_language-seeds/c"

declare -A maxlen=([teams_dat]=24000 [fixtures_dat]=1000 [save_file]=40000 [key_language]=2048)
failed=0
total=0
for t in teams_dat fixtures_dat save_file key_language; do
  log="$work/$t.log"
  if build-fuzz/fuzz_$t -max_total_time="$secs" -timeout=20 -rss_limit_mb=2560 -max_len="${maxlen[$t]}" \
      -artifact_prefix="$work/$t-" -print_final_stats=1 "$work/$t" "$work/$t-seeds" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$t: ${runs:-?} runs in ${secs} s, clean"
    total=$((total + ${runs:-0}))
  else
    failed=1
    echo "fuzz_$t: FAILED, see $log and the crash input beside it:"
    grep -E 'ERROR|SUMMARY|runtime error|==[0-9]+==' "$log" | head -5 || true
  fi
done
echo "file fuzzing: $total runs in all"
if [ "$failed" -eq 0 ]; then rm -rf "$work"; else echo "inputs and logs kept in $work"; fi
exit "$failed"
