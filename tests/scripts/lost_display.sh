#!/usr/bin/env bash
# The game's screen goes away (a logout, a restarted X server): in the
# intro, the main menu and a level, the real game on a virtual screen of its
# own whose server is then ended must end within 2 s, with one line on
# standard error, the settings it saved left whole and its single-copy
# guard free, so that a new start on a new screen with the same player
# folders opens the launcher. Each state on another back end or screen
# mode, so that every way of showing frames meets the lost server. The
# window's pixels must show the state named before its screen ends.
#   lost_display.sh <game program>
# Needs Xvfb, xdotool and ImageMagick's import; exits 77 (skipped) without
# them.
set -uo pipefail
program="$(realpath "$1")"
for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "needs $tool"; exit 77; }
done
work="$(mktemp -d)"
. "$(dirname "$0")/real_game.sh"
cleanup() {
  game_end
  game_screen_end
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
problem() { echo "$*"; fail=1; }

home="$work/home"
game_folders "$home"
settings="$home/config/tavik/Tavik!.ini"

# Starts the game on a screen of its own and walks it towards the state
# named; the game's window, once open, in window.
reach() {
  local state="$1" launcher
  window=""
  game_screen_start "$work" 1280x1024 || return 1
  game_start "$home" "$program"
  launcher="$(game_launcher)" || return 1
  [ "$state" != launcher ] || return 0
  window="$(game_open "$launcher")" || return 1
  [ "$state" != intro ] || return 0
  game_skip_intro "$window" >/dev/null || return 1
  [ "$state" != menu ] || return 0
  game_start_level "$window" >/dev/null
}

for run in intro,DIRECTX,WINDOWED menu,OPENGL,WINDOWED level,DIRECTX,FULLSCREEN; do
  IFS=, read -r state driver mode <<<"$run"
  game_settings "$settings" "$driver" "$mode" SCREEN
  reach "$state"
  shown=""
  if [ -z "$window" ] || ! shown="$(game_wait_for "$window" "$state" 60)"; then
    problem "$run: the game never got there${window:+, it shows ${shown:-other}}: $(cat "$home/err.txt")"
    game_end
    game_screen_end
    continue
  fi
  kill -0 "$game_pid" 2>/dev/null || {
    problem "$run: the game ended before its screen: $(cat "$home/err.txt")"
    game_end
    game_screen_end
    continue
  }
  saved="$(cat "$settings")"
  said="$(wc -l <"$home/err.txt")"
  game_screen_end
  ended=no
  for _ in $(seq 20); do
    if ! kill -0 "$game_pid" 2>/dev/null; then
      ended=yes
      break
    fi
    sleep 0.1
  done
  if [ "$ended" = no ]; then
    problem "$run: the game still runs 2 s after its screen went away"
    kill -KILL "$game_pid" 2>/dev/null
  fi
  wait "$game_pid" 2>/dev/null
  status=$?
  game_pid=""
  [ "$status" -ne 0 ] || problem "$run: status 0 after the screen went away"
  last="$(tail -n +$((said + 1)) "$home/err.txt")"
  [ -z "${LOST_DISPLAY_SHOW:-}" ] || echo "$run: $last"
  [[ "$last" =~ ^"Tavik! lost its display :"[0-9]+": the game ends."$ ]] ||
    problem "$run: said as the screen went away: $last"
  [ "$(cat "$settings")" = "$saved" ] || problem "$run: the settings changed as the game ended"
  leftovers="$(ls -A "$home/config/tavik" | grep -v -x 'Tavik!.ini')"
  [ -z "$leftovers" ] || problem "$run: left beside the settings: $leftovers"

  # The guard is free again: a new start on a new screen opens the launcher.
  reach launcher || problem "after the $run: no launcher on a new screen: $(cat "$home/err.txt")"
  game_end
  game_screen_end
done
exit "$fail"
