#!/usr/bin/env bash
# Prints every performance figure of the game: simulation throughput, the
# terminal's bytes, CPU use while idle and during a match, start-up CPU and
# peak memory. Needs a built tree (default: build/) and tmux.
#
#   bench/measure.sh [BUILD_DIR]
#
# CPU figures are read from /proc/PID/stat (utime + stime, in clock ticks) and,
# where the kernel keeps them, from /proc/PID/schedstat (nanoseconds on CPU).
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
game="$build/pitchmore"
bench="$build/pitchmore_bench"
for f in "$game" "$bench"; do
  [[ -x "$f" ]] || { echo "measure.sh: $f is missing: build the tree first" >&2; exit 1; }
done
command -v tmux >/dev/null || { echo "measure.sh: tmux is needed" >&2; exit 1; }

work="$(mktemp -d)"
sock="$work/tmux.sock"
cleanup() {
  tmux -S "$sock" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

tick="$(getconf CLK_TCK)"
echo "Machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//'), $(uname -sr)"
echo "Load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo

# CPU time of a process so far, in milliseconds: "stat_ms schedstat_ms".
cpu_ms() {
  local pid=$1 stat sched
  stat="$(awk -v t="$tick" '{ printf "%.0f", ($14 + $15) * 1000 / t }' "/proc/$pid/stat")"
  if [[ -r "/proc/$pid/schedstat" ]]; then
    sched="$(awk '{ printf "%.1f", $1 / 1e6 }' "/proc/$pid/schedstat")"
  else
    sched="-"
  fi
  echo "$stat $sched"
}

pane() { tmux -S "$sock" capture-pane -p -t game; }
wait_for() {  # text, timeout in tenths of a second
  local text=$1 n=${2:-100}
  for ((i = 0; i < n; i++)); do
    if pane | grep -qF -- "$text"; then return 0; fi
    sleep 0.1
  done
  echo "measure.sh: the screen never showed '$text'" >&2
  pane >&2
  return 1
}
keys() { tmux -S "$sock" send-keys -t game "$@"; }

echo "== Simulation throughput (Google Benchmark, the fastest of 10 repetitions) =="
# The machine may be shared: the fastest repetition is the one least disturbed.
for filter in 'ResultOnlyMatch|WeekOfOtherResults|QuickResult|MainScreen|DrawBackdrop' SeasonToResults SeasonWatched TwelfthSeason NewGame; do
  "$bench" --benchmark_filter="$filter" --benchmark_repetitions=10 --benchmark_format=csv 2>/dev/null |
    awk -F, 'NR > 1 && $1 !~ /_(mean|median|stddev|cv)"$/ {
      gsub(/"/, "", $1); t = $3 + 0
      if (!($1 in best) || t < best[$1]) { best[$1] = t; unit[$1] = $5 }
    } END { for (b in best) printf "%-26s %10.3f %s\n", b, best[b], unit[b] }' | sort
done
echo

echo "== Instruction counts (callgrind; repeatable where times are not) =="
if command -v valgrind >/dev/null; then
  # Instructions of the main loop (first main menu to Quit) of the benchmark
  # season, and of the same number of matches and weeks simulated alone.
  irs() { valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect="$1" "${@:2}" 2>&1 |
    awk '/Collected :/ { print $NF } / user matches/ { print $5 > "/dev/stderr" }'; }
  for mode in results watch; do
    extra=(); [[ $mode == watch ]] && extra=(watch)
    season_ir="$(irs 'pm::mainLoop*' "$bench" --record-keys /dev/null 1 7 "${extra[@]}" 2>"$work/matches")"
    matches="$(cat "$work/matches")"
    sims_ir="$(irs 'pm::bench::World::playSimulations*' "$bench" --simulations "$matches" 38 2>/dev/null)"
    awk -v m="$mode" -v s="$season_ir" -v t="$sims_ir" -v n="$matches" 'BEGIN {
      printf "season (%s): %.1f M instructions; its %d matches and 38 weeks of other results alone: %.1f M; ratio %.2f\n",
        m == "watch" ? "every match watched" : "matches sent to their results", s / 1e6, n, t / 1e6, s / t }'
  done
  # Season 12 of the same career, from its first main menu to Quit: the
  # transfer list's candidates by then mostly land on credited pairs.
  late_ir="$(irs 'pm::bench::World::continueSeasons*' "$bench" --season 12 7 2>/dev/null)"
  awk -v s="$late_ir" 'BEGIN { printf "season 12 of the career (matches sent to their results): %.1f M instructions\n", s / 1e6 }'
else
  echo "(valgrind is not installed: skipped)"
fi
echo

echo "== Terminal output =="
"$bench" --terminal-bytes
echo

echo "== Start-up: exec to the first title picture (terminal in tmux) =="
cd "$work"
tmux -S "$sock" -f /dev/null new-session -d -s game -x 80 -y 25 \
  "exec env TERM=xterm-256color LC_ALL=C.UTF-8 '$game' --seed 7"
pid="$(tmux -S "$sock" display -p -t game '#{pane_pid}')"
# The first picture is the title's header line; it is read as soon as it is
# there, so the figure is an upper bound (the title goes on drawing).
for ((i = 0; i < 2000; i++)); do
  if pane | grep -qF "Pitchmore - Soccer"; then break; fi
done
read -r s_ms sched_ms <<<"$(cpu_ms "$pid")"
echo "CPU from exec to the first title picture: ${sched_ms} ms (schedstat), ${s_ms} ms (stat)   budget 20 ms"

echo
echo "== Idle at the main menu, 10 s =="
keys Enter
wait_for "Choose" 200
keys Enter
wait_for "Choose Your Team" 50
keys Enter
wait_for "Press Any Key" 50
keys Space
wait_for "Bank Balance" 50
sleep 1
read -r a_stat a_sched <<<"$(cpu_ms "$pid")"
sleep 10
read -r b_stat b_sched <<<"$(cpu_ms "$pid")"
idle_sched="$(awk -v a="$a_sched" -v b="$b_sched" 'BEGIN { if (a == "-") print "-"; else printf "%.2f", b - a }')"
echo "CPU over 10 s at the main menu: ${idle_sched} ms (schedstat), $((b_stat - a_stat)) ms (stat)   budget 20 ms"
echo "Resident memory of the terminal game at the main menu: $(awk '/VmHWM/ { print $2, $3 }' "/proc/$pid/status") peak"

echo
echo "== A match watched at speed 3 =="
keys Right Right Right Right Right Right
sleep 0.3
keys Enter
wait_for "eads or" 50
keys h
wait_for "Hit <Enter>" 50
keys Enter
sleep 0.5
read -r a_stat a_sched <<<"$(cpu_ms "$pid")"
t0="$(date +%s.%N)"
sleep 10
read -r b_stat b_sched <<<"$(cpu_ms "$pid")"
t1="$(date +%s.%N)"
awk -v a="$a_sched" -v b="$b_sched" -v sa="$a_stat" -v sb="$b_stat" -v t0="$t0" -v t1="$t1" 'BEGIN {
  wall = (t1 - t0) * 1000
  if (a == "-") printf "CPU during 10 s of the match: %.2f %% (stat)   budget 2 %%\n", (sb - sa) * 100 / wall
  else printf "CPU during 10 s of the match: %.2f %% (schedstat), %.2f %% (stat)   budget 2 %%\n", (b - a) * 100 / wall, (sb - sa) * 100 / wall
}'
pane | grep -q "Esc - Result" || echo "(the match screen had gone before the end of the 10 s)"
tmux -S "$sock" kill-server 2>/dev/null || true

echo
echo "== Peak memory of a whole headless career =="
seasons=3
"$bench" --record-keys "$work/career.keys" "$seasons" 7 >/dev/null || echo "(the career ended before $seasons seasons)"
/usr/bin/env time -f "%M" -o "$work/rss" "$game" --seed 7 --keys "$work/career.keys" >/dev/null
echo "Peak resident size of a $seasons-season career (pitchmore --seed 7 --keys, matches to results): $(cat "$work/rss") KB   budget 8192 KB"
"$bench" --record-keys "$work/watched.keys" 1 7 watch >/dev/null || true
/usr/bin/env time -f "%M" -o "$work/rss" "$game" --seed 7 --keys "$work/watched.keys" --screens "$work/screens" >/dev/null || true
echo "Peak resident size of a season with every match watched and every screen written out: $(cat "$work/rss") KB   budget 8192 KB"
