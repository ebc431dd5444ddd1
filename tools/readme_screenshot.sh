#!/usr/bin/env bash
# The picture of the main screen in README.md, taken from a headless run of
# the built game so that it always shows what the game really draws.
#
#   tools/readme_screenshot.sh [BUILD_DIR]            print the main screen
#   tools/readme_screenshot.sh --update [BUILD_DIR]   put it into README.md
#   tools/readme_screenshot.sh --check [BUILD_DIR]    exit 1 if README.md differs
#
# BUILD_DIR defaults to build/. The run starts a new game with a fixed seed and
# answers every screen before the main menu with Enter (Normal difficulty,
# the first club of the list), in an empty directory, so only the game's own
# data files are used.
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
mode=print
case "${1:-}" in
  --update) mode=update; shift ;;
  --check) mode=check; shift ;;
esac
build=${1:-$here/build}
game=$(cd "$build" && pwd)/pitchmore
[ -x "$game" ] || { echo "readme_screenshot: no game at $game: build it first" >&2; exit 2; }

seed=1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One more Enter each time until the run stops at the main menu: the menu
# bars are on rows 1 and 25.
shot=
keys=
for _ in $(seq 1 30); do
  keys+=$'<enter>\n'
  printf '%s' "$keys" >"$work/keys.txt"
  status=0
  (cd "$work" && "$game" --seed "$seed" --keys keys.txt --screens screens.txt >shot.txt 2>err.txt) || status=$?
  if [ "$status" -ne 9 ]; then
    echo "readme_screenshot: the game stopped with status $status before the main menu:" >&2
    cat "$work/err.txt" >&2
    exit 1
  fi
  # The snapshot's 25 rows, without the form feed line that ends it.
  top=$(sed -n 1p "$work/shot.txt")
  bottom=$(sed -n 25p "$work/shot.txt")
  if [[ $top == *Squad*Play* && $bottom == *Bank*Quit* ]]; then
    shot=$(head -n 25 "$work/shot.txt")
    break
  fi
done
[ -n "$shot" ] || { echo "readme_screenshot: the main menu never showed" >&2; exit 1; }

if [ "$mode" = print ]; then
  printf '%s\n' "$shot"
  exit 0
fi

# README.md holds the picture in a code block between two marker lines.
readme=$here/README.md
begin='<!-- main screen: made by tools/readme_screenshot.sh -->'
end='<!-- end of main screen -->'
grep -qxF "$begin" "$readme" && grep -qxF "$end" "$readme" ||
  { echo "readme_screenshot: README.md lacks the marker lines" >&2; exit 1; }
printf '%s\n' '```text' "$shot" '```' >"$work/block.txt"
awk -v begin="$begin" -v end="$end" -v block="$work/block.txt" '
  $0 == begin { print; while ((getline line < block) > 0) print line; skip = 1; next }
  $0 == end { skip = 0 }
  !skip { print }
' "$readme" >"$work/README.md"

if [ "$mode" = check ]; then
  if cmp -s "$readme" "$work/README.md"; then exit 0; fi
  echo "readme_screenshot: the picture in README.md is out of date; run tools/readme_screenshot.sh --update" >&2
  diff "$readme" "$work/README.md" >&2 || true
  exit 1
fi
cp "$work/README.md" "$readme"
