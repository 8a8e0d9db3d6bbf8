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
# Needs Xvfb, xdotool, sqlite3 and taskset; exits 77 (skipped) without them.
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
for tool in Xvfb xdotool sqlite3 taskset; do
  command -v "$tool" >/dev/null || { echo "needs $tool"; exit 77; }
done
work="$(mktemp -d)"
game=""
xvfb=""
busy=()
cleanup() {
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; done
  [ -z "$game" ] || kill -KILL "$game" 2>/dev/null
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A screen of our own: Xvfb picks a free display number and tells it.
nice -n 10 Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(cat "$work/display")"

home="$work/home"
mkdir -p -m 0700 "$home/config/tavik" "$home/data" "$home/tmp" "$home/runtime"
printf '%s\r\n' "USERNAME       = CLICKS" "SOUNDLEVEL     = 1" "MUSICLEVEL     = 1" \
  "SCREENMODE     = WINDOWED" "HIGHSCORE      = LOCAL" "GRAPHICSDRIVER = DIRECTX" \
  >"$home/config/tavik/Tavik!.ini"
(cd "$(dirname "$program")" && exec env XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
  TMPDIR="$home/tmp" XDG_RUNTIME_DIR="$home/runtime" SDL_AUDIODRIVER=dummy \
  nice -n 10 "$program" >"$home/out.txt" 2>&1 </dev/null) &
game=$!

launcher="$(timeout 30 xdotool search --sync --onlyvisible --pid "$game" 2>/dev/null | head -n 1)"
[ -n "$launcher" ] || { echo "no launcher window: $(cat "$home/out.txt")"; exit 1; }
. "$(dirname "$0")/game_window.sh"
window=""
for _ in $(seq 120); do
  xdotool mousemove --window "$launcher" 158 169 click 1 2>/dev/null
  sleep 0.5
  window="$(game_window "$game")" && break
done
[ -n "$window" ] || { echo "the game window never opened: $(cat "$home/out.txt")"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y

# The intro gives way to clicks on a spot where the main menu has no
# field; START takes a click once the pointer rests on it.
xdotool mousemove --window "$window" 100 700
for _ in $(seq 30); do
  xdotool click 1
  sleep 0.5
done
sleep 3
xdotool mousemove --window "$window" 512 268
sleep 0.5
xdotool click 1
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
[ "$entry" = 1 ] || { echo "the score entry never opened: $(cat "$home/out.txt")"; exit 1; }
sleep 2

cpus="$(taskset -c -p $$ | sed 's/.*: //')"
# The last two processors this script may use (the list is "0-3,8,...").
cpus="$(echo "$cpus" | tr ',' '\n' | while IFS=- read -r from to; do seq "$from" "${to:-$from}"; done |
  tail -n 2 | paste -sd,)"
taskset -a -c -p "$cpus" "$game" >/dev/null
taskset -a -c -p "$cpus" "$xvfb" >/dev/null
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
