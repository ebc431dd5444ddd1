#!/usr/bin/env bash
# The web edition's browser test as CTest runs it: the web edition is built
# (emcmake, in WEB_BUILD), then web/test/browser_test.mjs drives Chromium
# against the headless executable EXE, keeping its screenshot in OUT.
#
#   browser_test.sh EXE WEB_BUILD OUT
#
# Without emscripten, Chromium, Node.js or the npm packages of web/ (npm ci
# --prefix web) one line says what is missing and the test is skipped (status
# 77); under CI=true that fails it instead.
set -uo pipefail
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
exe=$1
build=$2
out=$3

missing=()
command -v emcmake >/dev/null 2>&1 || missing+=("emscripten")
command -v node >/dev/null 2>&1 || missing+=("Node.js")
chromium=${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}
[[ -n $chromium && -x $chromium ]] || missing+=("chromium")
for package in puppeteer-core @xterm/xterm @xterm/addon-webgl; do
  [[ -f $source_dir/web/node_modules/$package/package.json ]] || missing+=("$package (npm ci --prefix web)")
done
if ((${#missing[@]} > 0)); then
  if [[ "${CI:-}" == true ]]; then
    echo "ci: the browser test cannot run without ${missing[*]}, so it fails"
    exit 1
  fi
  echo "the browser test is skipped: ${missing[*]} missing"
  exit 77
fi

# Debian's emscripten finds the Node.js modules it needs through NODE_PATH.
if [[ -z ${NODE_PATH:-} ]] && command -v dpkg >/dev/null 2>&1; then
  acorn=$(dpkg -L node-acorn 2>/dev/null | grep -m1 '/acorn$' || true)
  [[ -n $acorn ]] && export NODE_PATH=${acorn%/acorn}
fi

mkdir -p "$out"
if ! emcmake cmake -S "$source_dir" -B "$build" -DPITCHMORE_WERROR=ON >"$out/web-configure.log" 2>&1; then
  tail -30 "$out/web-configure.log"
  exit 1
fi
if ! cmake --build "$build" -j 2 >"$out/web-build.log" 2>&1; then
  tail -50 "$out/web-build.log"
  exit 1
fi
exec node "$source_dir/web/test/browser_test.mjs" --exe "$exe" --site "$build/site" --out "$out" --chromium "$chromium"
