#!/usr/bin/env bash
# START GAME's settings save in the real game, among what a player's machine
# puts around it:
# 1. The player's own files beside the settings (a backup, the leftovers of
#    earlier builds' saves), and beside the file that a settings link names,
#    outlast the save; only the hidden file that a killed save of the game
#    left goes. A link stays a link.
# 2. Under a file-size limit smaller than the settings, the save says in one
#    line that the file is too large and keeps the old file, and the game
#    opens its display and plays on. A later start without the limit reads
#    those settings and saves a score into the table.
# Each start has a virtual X screen and a player's folders of its own.
#   settings_saves.sh <game program>
# Needs Xvfb, xdotool, ImageMagick's import, sqlite3 and prlimit; exits 77
# (skipped) without them.
set -uo pipefail
program="$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"
for tool in Xvfb xdotool import sqlite3 prlimit; do
  command -v "$tool" >/dev/null || { echo "needs $tool"; exit 77; }
done
. "$(dirname "$0")/real_game.sh"
work="$(mktemp -d)"
cleanup() {
  game_end
  game_screen_end
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "$1"
  [ -f "$home/err.txt" ] && sed 's/^/  game: /' "$home/err.txt"
  exit 1
}
marker=".vexel-unfinished-"

# start_to_display <home> <command...>: the game for that player on a new
# screen, through START GAME until its window shows.
start_to_display() {
  local home="$1"
  shift
  game_end
  game_screen_end
  game_screen_start "$work" 1280x1024 || fail "Xvfb did not start"
  game_start "$home" "$@"
  launcher="$(game_launcher)" || fail "no launcher window"
  window="$(game_open "$launcher")" || fail "the game window never opened"
}

# player_files <folder> <name>: the player's own files beside <name> in
# <folder> (a backup made with cp, what saves of earlier builds left), and
# the hidden file a killed save of the game left there.
player_files() {
  local suffix
  for suffix in .backup .before .orig01 .ab12 .backup1 .a1B2c3; do
    printf 'mine: %s\n' "$2$suffix" >"$1/$2$suffix"
  done
  printf 'USERNAME = HAL\r\n' >"$1/.$2${marker}a1B2c3"
}
# check_player_files <folder> <name>: fails unless every file of the
# player's beside <name> is there as it was, and the killed save's is gone.
check_player_files() {
  local suffix
  for suffix in .backup .before .orig01 .ab12 .backup1 .a1B2c3; do
    [ "$(cat "$1/$2$suffix" 2>/dev/null)" = "mine: $2$suffix" ] || fail "$1/$2$suffix was not kept"
  done
  [ ! -e "$1/.$2${marker}a1B2c3" ] || fail "the leftover of a killed save beside $2 stayed"
}

# 1. In place, and through a link into another folder.
for how in "in place" "through a link"; do
  home="$work/${how// /-}"
  game_folders "$home"
  settings="$home/config/tavik/Tavik!.ini"
  saved="$settings"
  if [ "$how" = "through a link" ]; then
    mkdir -m 0700 "$home/dotfiles"
    saved="$home/dotfiles/tavik.conf"
    ln -s ../../dotfiles/tavik.conf "$settings"
    player_files "$home/dotfiles" tavik.conf
  fi
  game_settings "$saved" DIRECTX WINDOWED KEEPER 4 5
  player_files "$home/config/tavik" "Tavik!.ini"
  # The leftover beside the link is no save's of that file: the save goes
  # beside the file the link names.
  [ "$how" = "through a link" ] && rm "$home/config/tavik/.Tavik!.ini${marker}a1B2c3"
  start_to_display "$home" "$program"
  game_wait_for "$window" intro 30 >/dev/null || fail "$how: the intro never showed"
  check_player_files "$home/config/tavik" "Tavik!.ini"
  if [ "$how" = "through a link" ]; then
    check_player_files "$home/dotfiles" tavik.conf
    [ "$(readlink "$settings")" = ../../dotfiles/tavik.conf ] || fail "the link was replaced"
  fi
  grep -q "^SOUNDLEVEL     = 4"$'\r'"$" "$saved" || fail "$how: the settings were not saved"
  [ ! -s "$home/err.txt" ] || fail "$how: the game said something"
done

# 2. Under a file-size limit, then without it.
home="$work/limited"
game_folders "$home"
settings="$home/config/tavik/Tavik!.ini"
game_settings "$settings" DIRECTX WINDOWED LIMITS 4 5
printf '%s\r\n' "; a comment that makes the file longer than the limit" >>"$settings"
before="$(cat "$settings")"
[ "$(stat -c %s "$settings")" -gt 100 ] || fail "the settings file is too small for the test"
start_to_display "$home" prlimit --fsize=100:100 "$program"
game_wait_for "$window" intro 30 >/dev/null || fail "under the limit the intro never showed"
grep -qx "The settings could not be saved to \"$settings\": File too large." "$home/err.txt" ||
  fail "under the limit START GAME's save did not say why it failed"
[ "$(cat "$settings")" = "$before" ] || fail "under the limit the settings file changed"
[ -z "$(ls -A "$home/config/tavik" | grep -vx 'Tavik!.ini')" ] || fail "the failed save left a file"

start_to_display "$home" "$program"
game_skip_intro "$window" >/dev/null || fail "without the limit the main menu never showed"
grep -q "The settings could not be saved" "$home/err.txt" && fail "without the limit the save failed"
game_start_level "$window" >/dev/null || fail "without the limit no level started"
game_wait_for_score_entry "$window" 300 || fail "the score entry never opened"
# The name the settings hold, saved as it stands.
xdotool key Return
name="$(game_saved_names "$home" 30)"
[ "$name" = limits ] || fail "the score was saved as \"$name\", not under the name the settings hold"
exit 0
