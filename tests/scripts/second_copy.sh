#!/usr/bin/env bash
# A second copy of the game program while the first still runs: one line on
# standard error, status 0, and the first copy's settings left alone.
set -uo pipefail
program="$1"
work="$(mktemp -d)"
first=""
cleanup() {
  if [ -n "$first" ]; then
    kill -KILL "$first" 2>/dev/null
    wait "$first" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 0700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER=dummy
# The first copy opens its launcher window: on the test's virtual screen
# when there is one.
if [ -z "${DISPLAY:-}" ]; then export SDL_VIDEODRIVER=dummy; fi
"$program" >"$work/first.out" 2>&1 </dev/null &
first=$!
# The first copy holds its guard as soon as it starts.
for _ in $(seq 100); do
  lock="$(ls "$work/run"/*.lock 2>/dev/null | head -n 1)"
  if [ -n "$lock" ] && ! flock -n "$lock" true; then break; fi
  sleep 0.1
done
settings_before="$(cat "$work/config/tavik/Tavik!.ini" 2>/dev/null)"
"$program" >"$work/second.out" 2>"$work/second.err" </dev/null
status=$?
fail=0
[ "$status" -eq 0 ] || { echo "status $status, not 0"; fail=1; }
[ "$(cat "$work/second.err")" = "Tavik! is already running." ] || { echo "said: $(cat "$work/second.err")"; fail=1; }
[ ! -s "$work/second.out" ] || { echo "wrote: $(cat "$work/second.out")"; fail=1; }
kill -0 "$first" 2>/dev/null || { echo "the first copy is gone: $(cat "$work/first.out")"; fail=1; }
[ "$(cat "$work/config/tavik/Tavik!.ini" 2>/dev/null)" = "$settings_before" ] || { echo "settings touched"; fail=1; }
exit "$fail"
