#!/usr/bin/env bash
# scripts/play.sh without a desktop session: one line that says so, status
# 1, and nothing installed or built (the build folder it is given stays
# unmade).
set -uo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
said="$(env -u DISPLAY -u WAYLAND_DISPLAY TAVIK_BUILD_DIR="$work/build" "$root/scripts/play.sh" 2>&1)"
status=$?
expected="Tavik! needs a desktop session (no DISPLAY or WAYLAND_DISPLAY is set)."
fail=0
[ "$status" -eq 1 ] || { echo "status $status, not 1"; fail=1; }
[ "$said" = "$expected" ] || { echo "said: $said"; fail=1; }
[ ! -e "$work/build" ] || { echo "it configured or built something"; fail=1; }
exit "$fail"
