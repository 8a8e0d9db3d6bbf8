#!/usr/bin/env bash
# The game program in a folder without its resource pack: one line that
# names the pack and every place it was looked for, status 255.
set -uo pipefail
program="$1"
work="$(cd "$(mktemp -d)" && pwd -P)"
trap 'rm -rf "$work"' EXIT
mkdir -m 0700 "$work/run"
cp "$program" "$work/tavik"
said="$(cd / && env XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$work/tavik" 2>&1 </dev/null)"
status=$?
expected="Packed.vxp not found: looked in $work/Packed.vxp, $(dirname "$work")/share/games/tavik/Packed.vxp"
fail=0
[ "$status" -eq 255 ] || { echo "status $status, not 255"; fail=1; }
[ "$said" = "$expected" ] || { echo "said: $said"; echo "not:  $expected"; fail=1; }
exit "$fail"
