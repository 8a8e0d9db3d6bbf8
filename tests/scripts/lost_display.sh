#!/usr/bin/env bash
# The game's screen goes away (a logout, a restarted X server): in the
# intro, the main menu and a level, the real game on a virtual screen of its
# own whose server is then ended must end within 2 s, with one line on
# standard error, the settings it saved left whole and its single-copy
# guard free, so that a new start on a new screen with the same player
# folders opens the launcher. Each state on another back end or screen
# mode, so that every way of showing frames meets the lost server.
#   lost_display.sh <game program>
set -uo pipefail
program="$(realpath "$1")"
work="$(mktemp -d)"
xvfb=""
game=""
end_both() {
  [ -z "$game" ] || { kill -KILL "$game" 2>/dev/null; wait "$game" 2>/dev/null; }
  [ -z "$xvfb" ] || { kill -KILL "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; }
  game="" xvfb=""
}
cleanup() {
  end_both
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
problem() { echo "$*"; fail=1; }

home="$work/home"
mkdir -p -m 0700 "$home/config/tavik" "$home/data" "$home/tmp" "$home/runtime"
settings="$home/config/tavik/Tavik!.ini"
screen_width=1280 screen_height=1024

# A screen of our own, so that it can be ended: Xvfb picks a free display
# number and tells it.
start_screen() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -nolisten tcp 3>"$work/display" 2>/dev/null &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(cat "$work/display")"
}

start_game() {
  (cd "$(dirname "$program")" && exec env XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    TMPDIR="$home/tmp" XDG_RUNTIME_DIR="$home/runtime" SDL_AUDIODRIVER=dummy \
    "$program" >"$home/out.txt" 2>"$home/err.txt" </dev/null) &
  game=$!
}

. "$(dirname "$0")/game_window.sh"

# Moves the pointer to a point of the 1024x768 frame: full screen, the frame
# is scaled to fit the screen and centred.
point() {
  local window="$1" x="$2" y="$3"
  if [ "$mode" = FULLSCREEN ]; then
    local span=$((screen_width * 768 <= screen_height * 1024 ? screen_width : screen_height))
    local frame=$((screen_width * 768 <= screen_height * 1024 ? 1024 : 768))
    x=$(((x * span + span - 1) / frame + (screen_width - 1024 * span / frame) / 2))
    y=$(((y * span + span - 1) / frame + (screen_height - 768 * span / frame) / 2))
  fi
  xdotool mousemove --window "$window" "$x" "$y"
}

# Starts the game and brings it to the state named.
reach() {
  local state="$1" launcher window=""
  launcher="$(timeout 30 xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -n 1)"
  [ -n "$launcher" ] || return 1
  [ "$state" != launcher ] || return 0
  # START GAME takes the click once the load is done.
  for _ in $(seq 120); do
    xdotool mousemove --window "$launcher" 158 169 click 1 2>/dev/null
    sleep 0.25
    if window="$(game_window "$game")"; then break; fi
  done
  [ -n "$window" ] || return 1
  sleep 1
  [ "$state" != intro ] || return 0
  # The intro's story gives way to clicks on a spot where the main menu has
  # no field, until the menu stands.
  point "$window" 100 700
  for _ in $(seq 20); do
    xdotool click 1
    sleep 0.5
  done
  sleep 2
  [ "$state" != menu ] || return 0
  # START takes a click once the pointer rests on it.
  point "$window" 512 268
  sleep 0.5
  xdotool click 1
  sleep 6
}

for run in intro,DIRECTX,WINDOWED menu,OPENGL,WINDOWED level,DIRECTX,FULLSCREEN; do
  IFS=, read -r state driver mode <<<"$run"
  printf '%s\r\n' "USERNAME       = SCREEN" "SOUNDLEVEL     = 1" "MUSICLEVEL     = 1" \
    "SCREENMODE     = $mode" "HIGHSCORE      = LOCAL" "GRAPHICSDRIVER = $driver" >"$settings"
  start_screen
  start_game
  if ! reach "$state"; then
    problem "$run: the game never got there: $(cat "$home/err.txt")"
    end_both
    continue
  fi
  kill -0 "$game" 2>/dev/null || {
    problem "$run: the game ended before its screen: $(cat "$home/err.txt")"
    end_both
    continue
  }
  saved="$(cat "$settings")"
  said="$(wc -l <"$home/err.txt")"
  kill -KILL "$xvfb"
  wait "$xvfb" 2>/dev/null
  xvfb=""
  ended=no
  for _ in $(seq 20); do
    if ! kill -0 "$game" 2>/dev/null; then
      ended=yes
      break
    fi
    sleep 0.1
  done
  if [ "$ended" = no ]; then
    problem "$run: the game still runs 2 s after its screen went away"
    kill -KILL "$game" 2>/dev/null
  fi
  wait "$game" 2>/dev/null
  status=$?
  game=""
  [ "$status" -ne 0 ] || problem "$run: status 0 after the screen went away"
  last="$(tail -n +$((said + 1)) "$home/err.txt")"
  [ -z "${LOST_DISPLAY_SHOW:-}" ] || echo "$run: $last"
  [[ "$last" =~ ^"Tavik! lost its display :"[0-9]+": the game ends."$ ]] ||
    problem "$run: said as the screen went away: $last"
  [ "$(cat "$settings")" = "$saved" ] || problem "$run: the settings changed as the game ended"
  leftovers="$(ls -A "$home/config/tavik" | grep -v -x 'Tavik!.ini')"
  [ -z "$leftovers" ] || problem "$run: left beside the settings: $leftovers"

  # The guard is free again: a new start on a new screen opens the launcher.
  start_screen
  start_game
  reach launcher || problem "after the $run: no launcher on a new screen: $(cat "$home/err.txt")"
  end_both
done
exit "$fail"
