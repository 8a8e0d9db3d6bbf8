#!/usr/bin/env bash
# Ten letters clicked into the real game's score entry while the game gets
# little of the processor: each letter is pointed at with one jump of the
# pointer and clicked 150 ms later, as a quick player does, and the name
# saved is the ten letters clicked, in order.
# The game runs in a window on a virtual X screen of its own, with a fresh
# local score table, so that the score of a game played by nobody (the
# creature sits still until the bubbles have used up its energy) is kept
# and the entry opens. Once it is open the game and the X server, both at
# nice 10, share two processors with six busy processes.
#   score_entry_clicks.sh <game program>
# Needs Xvfb, xdotool, ImageMagick's import, sqlite3 and taskset; exits 77
# (skipped) without them.
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
for tool in Xvfb xdotool import sqlite3 taskset; do
  command -v "$tool" >/dev/null || { echo "needs $tool"; exit 77; }
done
work="$(mktemp -d)"
. "$(dirname "$0")/real_game.sh"
busy=()
cleanup() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
  game_end
  game_screen_end
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

game_screen_start "$work" 1280x1024 || { echo "Xvfb did not start"; exit 1; }
renice -n 10 -p "$screen_pid" >/dev/null
home="$work/home"
game_folders "$home"
game_settings "$home/config/tavik/Tavik!.ini" DIRECTX WINDOWED CLICKS
game_start "$home" nice -n 10 "$program"
said() { cat "$home/out.txt" "$home/err.txt"; }

launcher="$(game_launcher)" || { echo "no launcher window: $(said)"; exit 1; }
window="$(game_open "$launcher")" || { echo "the game window never opened: $(said)"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y
shown="$(game_skip_intro "$window")" || { echo "the main menu never showed, $shown did: $(said)"; exit 1; }
shown="$(game_start_level "$window")" || { echo "no level started, $shown showed: $(said)"; exit 1; }
# The level's start puts the pointer on the creature; after that only the
# score entry moves it, to the middle of the screen.
sleep 8
xdotool mousemove --window "$window" 900 650
sleep 1
entry=0
for _ in $(seq 1500); do
  eval "$(xdotool getmouselocation --shell)"
  if [ "$X" = $((left + 512)) ] && [ "$Y" = $((top + 384)) ]; then
    entry=1
    break
  fi
  sleep 0.2
done
[ "$entry" = 1 ] || { echo "the score entry never opened: $(said)"; exit 1; }
sleep 2

cpus="$(taskset -c -p $$ | sed 's/.*: //')"
# The last two processors this script may use (the list is "0-3,8,...").
cpus="$(echo "$cpus" | tr ',' '\n' | while IFS=- read -r from to; do seq "$from" "${to:-$from}"; done |
  tail -n 2 | paste -sd,)"
taskset -a -c -p "$cpus" "$game_pid" >/dev/null
taskset -a -c -p "$cpus" "$screen_pid" >/dev/null
for _ in 1 2 3 4 5 6; do
  taskset -c "$cpus" yes >/dev/null &
  busy+=($!)
done
sleep 1

# The stored name goes letter by letter, typed.
xdotool key --delay 50 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
sleep 3
letters=ABCDEFGHIJ
for i in $(seq 0 9); do
  xdotool mousemove --window "$window" $((292 + (i % 9) * 55)) $(((i / 9) * 55 + 500)) sleep 0.15 click 1
done
# OK, typed: it waits its turn behind the clicks.
xdotool key Return
name=""
for _ in $(seq 300); do
  name="$(sqlite3 "$home/data/tavik/Tavik!.db" 'SELECT name FROM scores' 2>/dev/null)"
  [ -n "$name" ] && break
  sleep 0.2
done
if [ "$name" != "${letters,,}" ]; then
  echo "the clicks on $letters saved the name \"$name\""
  exit 1
fi
exit 0
