#!/usr/bin/env bash
# Configures and builds the project into build/ (or $TAVIK_BUILD_DIR).
# Extra arguments go to the configure step (for example -DTAVIK_SANITIZE=ON).
# With $TAVIK_TARGET set, only that target is built (scripts/play.sh builds
# "tavik_game": the game and its resource pack).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TAVIK_BUILD_DIR:-$root/build}"
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
target=()
if [ -n "${TAVIK_TARGET:-}" ]; then
  target=(--target "$TAVIK_TARGET")
fi
cmake --build "$build" --parallel "$jobs" "${target[@]}"
