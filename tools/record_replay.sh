#!/usr/bin/env bash
# Records the expected outcome of a replay in tests/replays/NAME (or of every
# replay with --all) from its seed and key files, with the built program:
# screens.gz (and load.screens.gz for a game continued with --load), the
# final SAVEGAME.DAT and the exit statuses. Only for a change that means to
# alter what the game does; its commit says why.
#   tools/record_replay.sh NAME...|--all   [PITCHMORE=path/to/pitchmore]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
exe="${PITCHMORE:-$root/build/pitchmore}"
[ -x "$exe" ] || { echo "no program at $exe (build first, or set PITCHMORE)" >&2; exit 1; }
[ $# -gt 0 ] || { echo "usage: $0 NAME...|--all" >&2; exit 64; }
if [ "$1" = "--all" ]; then
  set -- $(cd "$root/tests/replays" && for d in */; do [ -f "$d/keys" ] && echo "${d%/}"; done)
fi
for name in "$@"; do
  dir="$root/tests/replays/$name"
  [ -f "$dir/keys" ] || { echo "$name: no key file $dir/keys" >&2; exit 1; }
  seed="$(tr -d ' \n' <"$dir/seed")"
  tmp="$(mktemp -d)"
  : >"$tmp/status"
  for step in keys load.keys; do
    [ -f "$dir/$step" ] || continue
    more=""; [ "$step" = load.keys ] && more="--load"
    cp "$dir/$step" "$tmp/$step"
    status=0
    (cd "$tmp" && "$exe" --seed "$seed" --keys "$step" --screens screens.txt $more >stdout.txt 2>stderr.txt) || status=$?
    echo "$status" >>"$tmp/status"
    gzip -9n <"$tmp/screens.txt" >"$dir/${step%keys}screens.gz"
    rm "$tmp/screens.txt"
  done
  cp "$tmp/status" "$dir/status"
  if [ -f "$tmp/SAVEGAME.DAT" ]; then cp "$tmp/SAVEGAME.DAT" "$dir/SAVEGAME.DAT"; else rm -f "$dir/SAVEGAME.DAT"; fi
  echo "$name: seed $seed, exit $(tr '\n' ' ' <"$tmp/status")$(zcat "$dir"/*screens.gz | grep -c $'^\f$') snapshots"
  rm -rf "$tmp"
done
