#!/usr/bin/env bash
# Measures the real game as a player meets it, by hand (not in CI): builds
# the game, then for each back end and screen mode starts the real binary
# on a virtual 1920x1080 screen with a fresh settings file that chooses
# them, clicks START GAME in the launcher, skips the intro and waits in the
# main menu; then starts a game and plays it with the fire button held and
# the mouse circling. For the menu and the level it prints the process's
# share of one core (from /proc over $TAVIK_MEASURE_SECONDS, 10 by
# default), its peak resident memory over that span, its threads and the
# frames it showed a second (the game logs them when TAVIK_LOG_FPS is set).
# With TAVIK_MEASURE_PERF set to a folder, each span is also recorded there
# by "perf record -g" (linux-perf, which install-deps.sh measure installs)
# as <back end>-<mode>-<menu|level>.data, and with TAVIK_MEASURE_SHOTS set
# to a folder the screen at each span's end is kept there as
# <back end>-<mode>-<span>.png.
# Usage: scripts/measure-play.sh [DIRECTX|OPENGL ...]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TAVIK_BUILD_DIR:-$root/build}"
seconds="${TAVIK_MEASURE_SECONDS:-10}"
drivers=("$@")
[ ${#drivers[@]} -gt 0 ] || drivers=(DIRECTX OPENGL)

"$root/scripts/install-deps.sh" measure
TAVIK_TARGET=tavik_game "$root/scripts/build.sh" >/dev/null

run="$(mktemp -d "${TMPDIR:-/tmp}/tavik-measure-XXXXXX")"
. "$root/tests/scripts/real_game.sh"
cleanup() {
  game_end
  game_screen_end
  rm -rf "$run"
}
trap cleanup EXIT

game_screen_start "$run" 1920x1080 || { echo "Xvfb did not start" >&2; exit 1; }
ticks="$(getconf CLK_TCK)"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
status_kb() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$game_pid/status"; }

# One span of measuring: "cpu% peak-MB threads fps", the mouse circling
# meanwhile when asked.
measure() {
  local window="$1" circle="$2" log="$3" name="$4"
  local perf_pid=""
  if [ -n "${TAVIK_MEASURE_PERF:-}" ]; then
    mkdir -p "$TAVIK_MEASURE_PERF"
    perf record -q -g -o "$TAVIK_MEASURE_PERF/$name.data" -p "$game_pid" 2>/dev/null &
    perf_pid=$!
  fi
  # Writing 5 starts the peak resident size afresh.
  echo 5 >"/proc/$game_pid/clear_refs"
  local lines_before start_ticks start_ns
  lines_before="$(grep -c '^frames shown' "$log" || true)"
  start_ticks="$(cpu_ticks)"
  start_ns="$(date +%s%N)"
  local end=$((start_ns + seconds * 1000000000)) step=0
  while [ "$(date +%s%N)" -lt "$end" ]; do
    if [ "$circle" = yes ]; then
      step=$((step + 1))
      local angle=$((step % 36))
      # A circle of radius about 200 round the field's middle, ten steps a second.
      local x y
      x="$(awk -v a="$angle" 'BEGIN { printf "%d", 512 + 200 * cos(a * 3.14159 / 18) }')"
      y="$(awk -v a="$angle" 'BEGIN { printf "%d", 384 + 200 * sin(a * 3.14159 / 18) }')"
      game_point "$window" "$x" "$y"
    fi
    sleep 0.1
  done
  local end_ticks end_ns
  end_ticks="$(cpu_ticks)"
  end_ns="$(date +%s%N)"
  if [ -n "$perf_pid" ]; then
    kill -INT "$perf_pid" 2>/dev/null || true
    wait "$perf_pid" 2>/dev/null || true
  fi
  if [ -n "${TAVIK_MEASURE_SHOTS:-}" ]; then
    mkdir -p "$TAVIK_MEASURE_SHOTS"
    import -window root "$TAVIK_MEASURE_SHOTS/$name.png" 2>/dev/null || true
  fi
  awk -v t=$((end_ticks - start_ticks)) -v hz="$ticks" -v ns=$((end_ns - start_ns)) \
    -v hwm="$(status_kb VmHWM)" -v threads="$(status_kb Threads)" \
    -v fps="$(tail -n +$((lines_before + 1)) "$log" | awk '/^frames shown/ { s += $3; n++ } END { if (n) printf "%.0f", s / n; else print "-" }')" \
    'BEGIN { printf "%.0f %% | %.0f MB | %d | %s", 100 * t / hz / (ns / 1e9), hwm / 1024, threads, fps }'
}

echo "| back end, mode | menu: CPU of one core | RSS | threads | fps | level: CPU of one core | RSS | threads | fps |"
echo "|---|---|---|---|---|---|---|---|---|"
for driver in "${drivers[@]}"; do
  for mode in WINDOWED FULLSCREEN; do
    home="$run/$driver-$mode"
    game_folders "$home"
    game_settings "$home/config/tavik/Tavik!.ini" "$driver" "$mode" MEASURE 10 10
    log="$home/err.txt"
    game_start "$home" env TAVIK_LOG_FPS=1 "$build/bin/tavik"
    # The launcher loads everything, then START GAME takes the click.
    launcher="$(game_launcher)" || { echo "$driver $mode: no launcher window" >&2; exit 1; }
    window="$(game_open "$launcher")" || { echo "$driver $mode: the game window never opened" >&2; exit 1; }
    game_skip_intro "$window" >/dev/null || { echo "$driver $mode: the main menu never showed" >&2; exit 1; }
    # The menu's fields ease in.
    sleep 3
    menu="$(measure "$window" no "$log" "$driver-$mode-menu")"
    game_start_level "$window" >/dev/null || { echo "$driver $mode: no level started" >&2; exit 1; }
    xdotool mousedown 1
    # The world's and the level's banners come first.
    sleep 8
    level="$(measure "$window" yes "$log" "$driver-$mode-level")"
    xdotool mouseup 1
    kill "$game_pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=""
    echo "| $driver, $mode | $menu | $level |"
    grep -v '^frames shown' "$log" | sed "s/^/  $driver $mode says: /" >&2 || true
  done
done
echo "($(date -u +%Y-%m-%d), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), $(nproc) processors, $(uname -r))"
