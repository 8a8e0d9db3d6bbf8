#!/usr/bin/env bash
# What a player sees after START GAME on the real system: the screen is
# read back from the launcher's last frame on (frame_watch). The game
# window is never black before the please-wait picture, which shows from
# the first frame drawn into it until the intro's logo slide begins
# (black, then its white screen). A bare X server may show the window
# unpainted between its mapping and that first frame (the desktop shows
# through it; full screen, SDL first waits for a window manager that is
# not there). Each back end in a window, and the software device full
# screen.
#   start_game_frames.sh <game program> <frame_watch program>
# Needs a virtual X screen of its own whose root is not black (-wr), so
# that an unpainted window is told from a black one.
set -uo pipefail
program="$1"
watch="$2"
work="$(mktemp -d)"
. "$(dirname "$0")/real_game.sh"
cleanup() {
  game_end
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
problem() { echo "$*"; fail=1; }

for run in DIRECTX,WINDOWED OPENGL,WINDOWED DIRECTX,FULLSCREEN; do
  driver="${run%,*}" mode="${run#*,}"
  home="$work/$driver-$mode"
  game_folders "$home"
  game_settings "$home/config/tavik/Tavik!.ini" "$driver" "$mode" FRAMES
  game_start "$home" "$program"
  if ! launcher="$(game_launcher)"; then
    problem "$driver $mode: no launcher window: $(cat "$home/out.txt" "$home/err.txt")"
    game_end
    continue
  fi
  "$watch" 60 >"$home/seen.txt" &
  watcher=$!
  # START GAME takes the click once the load is done; the loading page has
  # no buttons, so earlier clicks come to nothing.
  for _ in $(seq 120); do
    grep -q '^[0-9]* none$' "$home/seen.txt" && break
    game_press_start_game "$launcher"
    sleep 0.25
  done
  wait "$watcher"
  game_end
  # What showed after the launcher, one word a change.
  seen="$(awk '$2 == "launcher" { s = ""; next } { s = s " " $2 } END { print s }' "$home/seen.txt")"
  expected=" none( picture)? please-wait black picture"
  if ! [[ "$seen" =~ ^$expected ]]; then
    problem "$driver $mode: after the launcher came$seen, not$expected; the watch saw:"
    sed 's/^/  /' "$home/seen.txt"
  fi
done
exit "$fail"
