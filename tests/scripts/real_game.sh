# shellcheck shell=bash
# Sourced by the scripts that drive the real game: a virtual X screen of
# the script's own, a player's folders and settings, the game started for
# that player, and the walk from the launcher's START GAME past the intro
# to the main menu and into a level. Sets screen_pid and game_pid; the
# caller ends what it started (game_end, game_screen_end), in its trap too.
# Needs Xvfb, xdotool and ImageMagick's import.
. "$(dirname "${BASH_SOURCE[0]}")/game_window.sh"

screen_pid=""
game_pid=""

# game_screen_start <folder> <width>x<height> [Xvfb option...]: a virtual
# screen that the caller can end (a lost display): Xvfb picks a free
# display number and tells it through <folder>/display. Exports DISPLAY;
# fails when no number came within 10 s.
game_screen_start() {
  local folder="$1" size="$2"
  shift 2
  rm -f "$folder/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp "$@" 3>"$folder/display" 2>/dev/null &
  screen_pid=$!
  local _
  for _ in $(seq 100); do
    [ -s "$folder/display" ] && break
    sleep 0.1
  done
  [ -s "$folder/display" ] || return 1
  DISPLAY=":$(cat "$folder/display")"
  export DISPLAY
}

# game_screen_end: ends the screen at once, as a lost X server ends.
game_screen_end() {
  [ -z "$screen_pid" ] || { kill -KILL "$screen_pid" 2>/dev/null; wait "$screen_pid" 2>/dev/null; }
  screen_pid=""
}

# game_folders <home>: a new player's folders under <home>: config (with
# its tavik folder, where the settings live), data, tmp and runtime, each
# the player's alone.
game_folders() {
  mkdir -p -m 0700 "$1/config" "$1/config/tavik" "$1/data" "$1/tmp" "$1/runtime"
}

# game_settings <file> <back end> <screen mode> <player name> [<sound> <music>]:
# a settings file as the game writes it, local scores, sound and music at
# 1 unless given.
game_settings() {
  printf '%s\r\n' "USERNAME       = $4" "SOUNDLEVEL     = ${5:-1}" "MUSICLEVEL     = ${6:-1}" \
    "SCREENMODE     = $3" "HIGHSCORE      = LOCAL" "GRAPHICSDRIVER = $2" >"$1"
}

# game_start [-C <folder>] <home> <command...>: starts the game in the
# background for the player whose folders game_folders made under <home>
# (XDG_CONFIG_HOME, XDG_DATA_HOME, TMPDIR, XDG_RUNTIME_DIR), silent, in the
# folder that holds the program (the command's last word, a full path) or
# in <folder>. The command is the program, or a prefix that ends by
# running it in its own place (nice -n 10, prlimit --fsize=100:100,
# taskset -c 1, env NAME=value), so that game_pid is the game's own
# process. Its standard output goes to <home>/out.txt, its standard error
# to <home>/err.txt.
game_start() {
  local folder=""
  if [ "$1" = -C ]; then
    folder="$2"
    shift 2
  fi
  local home="$1"
  shift
  [ -n "$folder" ] || folder="$(dirname "${@: -1}")"
  (cd "$folder" && exec env XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    TMPDIR="$home/tmp" XDG_RUNTIME_DIR="$home/runtime" SDL_AUDIODRIVER=dummy \
    "$@" >"$home/out.txt" 2> >(exec cat >"$home/err.txt") </dev/null) &
  game_pid=$!
}

# game_end: ends the game at once and reaps it.
game_end() {
  [ -z "$game_pid" ] || { kill -KILL "$game_pid" 2>/dev/null; wait "$game_pid" 2>/dev/null; }
  game_pid=""
}

# game_launcher: the id of the launcher's window once it shows; fails when
# none showed within 30 s or the game ended first.
game_launcher() {
  local id deadline=$((SECONDS + 30))
  while [ "$SECONDS" -le "$deadline" ]; do
    id="$(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | head -n 1)"
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    kill -0 "$game_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# game_press_start_game <launcher>: one click on START GAME. While the
# launcher still loads, its page has no buttons and the click comes to
# nothing.
game_press_start_game() {
  xdotool mousemove --window "$1" 158 169 click 1 2>/dev/null || true
}

# game_open <launcher>: presses START GAME until the game's window shows,
# and gives its id; fails when none showed within 60 s or the game ended.
game_open() {
  local window deadline=$((SECONDS + 60))
  while [ "$SECONDS" -le "$deadline" ]; do
    game_press_start_game "$1"
    sleep 0.25
    if window="$(game_window "$game_pid")"; then
      echo "$window"
      return 0
    fi
    kill -0 "$game_pid" 2>/dev/null || return 1
  done
  return 1
}

# game_skip_intro <window>: the intro's story gives way to a click, its
# logo slide does not: clicks on a spot where the main menu has no field
# until the menu shows; fails when it did not within 60 s, naming what
# showed instead.
game_skip_intro() {
  local shown deadline=$((SECONDS + 60))
  game_point "$1" 100 700
  while [ "$SECONDS" -le "$deadline" ]; do
    shown="$(game_shows "$1")"
    [ "$shown" = menu ] && return 0
    xdotool click 1
    sleep 0.5
  done
  echo "$shown"
  return 1
}

# game_start_level <window>: from the main menu into the first level.
# START takes a click once the pointer rests on it and its field has eased
# in: the click is made again while the menu still shows 5 s after it.
# Fails when no level showed within 60 s, naming what showed instead.
game_start_level() {
  local shown=menu clicked=$((SECONDS - 5)) deadline=$((SECONDS + 60))
  game_point "$1" 512 268
  sleep 0.5
  while [ "$SECONDS" -le "$deadline" ]; do
    if [ "$shown" = menu ] && [ "$SECONDS" -ge $((clicked + 5)) ]; then
      xdotool click 1
      clicked=$SECONDS
    fi
    shown="$(game_shows "$1")"
    [ "$shown" = level ] && return 0
    sleep 0.2
  done
  echo "$shown"
  return 1
}

# game_wait_for_score_entry <window> <seconds>: waits in a level that
# nobody plays until the score entry opens, in a game in a window. The
# level's start puts the pointer on the creature; after that only the
# score entry moves it, to the middle of the frame. Fails when the seconds
# ran out first.
game_wait_for_score_entry() {
  local WINDOW X Y WIDTH HEIGHT SCREEN deadline=$((SECONDS + $2))
  eval "$(xdotool getwindowgeometry --shell "$1")"
  local middle_x=$((X + 512)) middle_y=$((Y + 384))
  sleep 8
  game_point "$1" 900 650
  sleep 1
  while [ "$SECONDS" -lt "$deadline" ]; do
    eval "$(xdotool getmouselocation --shell)"
    [ "$X" = "$middle_x" ] && [ "$Y" = "$middle_y" ] && return 0
    sleep 0.2
  done
  return 1
}

# game_saved_names <home> <seconds>: the names of the player's local score
# table, one a line, once it holds any; empty when the seconds ran out.
game_saved_names() {
  local names="" deadline=$((SECONDS + $2))
  while [ "$SECONDS" -lt "$deadline" ]; do
    names="$(sqlite3 "$1/data/tavik/Tavik!.db" 'SELECT name FROM scores' 2>/dev/null)"
    [ -n "$names" ] && break
    sleep 0.2
  done
  echo "$names"
}
