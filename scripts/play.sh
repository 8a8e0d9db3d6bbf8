#!/usr/bin/env bash
# Installs what playing needs, builds the game and its resource pack (no
# tests, no benchmarks) and starts the game. The game opens a window, so it
# needs a desktop session: without one this says so and stops.
set -euo pipefail
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Tavik! needs a desktop session (no DISPLAY or WAYLAND_DISPLAY is set)." >&2
  exit 1
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TAVIK_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh" play
# A first build leaves the tests and benchmarks out, so it needs neither
# their packages nor their compile time; a build folder that already has
# them (scripts/test.sh ran) keeps them.
options=()
if [ ! -f "$build/CMakeCache.txt" ]; then
  options=(-DTAVIK_BUILD_TESTS=OFF -DTAVIK_BUILD_BENCH=OFF)
fi
TAVIK_TARGET=tavik_game "$root/scripts/build.sh" "${options[@]}"
cd "$build/bin"
exec ./tavik
