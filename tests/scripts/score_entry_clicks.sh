#!/usr/bin/env bash
# Ten letters pressed into the real game's score entry while the game gets
# little of the processor, and the name saved is the ten letters in the
# order pressed. A letter clicked is pointed at with one jump of the
# pointer and clicked 150 ms later, as a quick player does; a letter typed
# is one key press.
#   clicks: all ten clicked, then OK typed (it waits its turn behind them).
#   presses: clicked and typed in turn, at full speed, and OK clicked at
#   once after the last typed one.
# The game runs in a window on a virtual X screen of its own, with a fresh
# local score table, so that the score of a game played by nobody (the
# creature sits still until the bubbles have used up its energy) is kept
# and the entry opens. Once it is open the game and the X server, both at
# nice 10, share two processors with six busy processes.
#   score_entry_clicks.sh <game program> [clicks|presses]
# Needs Xvfb, xdotool, ImageMagick's import, sqlite3 and taskset; exits 77
# (skipped) without them.
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
mode="${2:-clicks}"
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
shown="$(game_skip_intro "$window")" || { echo "the main menu never showed, $shown did: $(said)"; exit 1; }
shown="$(game_start_level "$window")" || { echo "no level started, $shown showed: $(said)"; exit 1; }
game_wait_for_score_entry "$window" 300 || { echo "the score entry never opened: $(said)"; exit 1; }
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
click_letter() {
  xdotool mousemove --window "$window" $((292 + ($1 % 9) * 55)) $((($1 / 9) * 55 + 500)) sleep 0.15 click 1
}
for i in $(seq 0 9); do
  if [ "$mode" = clicks ] || [ $((i % 2)) = 0 ]; then
    click_letter "$i"
  else
    letter="${letters:i:1}"
    xdotool key "${letter,,}"
  fi
done
if [ "$mode" = clicks ]; then
  xdotool key Return
else
  xdotool mousemove --window "$window" 512 718 click 1
fi
name="$(game_saved_names "$home" 60)"
if [ "$name" != "${letters,,}" ]; then
  echo "the $mode on $letters saved the name \"$name\""
  exit 1
fi
exit 0
