# shellcheck shell=bash
# Sourced by the scripts that drive the real game on an X screen: the
# game's own window, the points of its 1024x768 frame, and what it shows.
# Needs xdotool, and ImageMagick's import to read the window's pixels.

# game_window <pid>: the id of the game's own window, the process's visible
# window that is not the launcher's (the game's is at least 1024 pixels
# wide); fails while there is none.
game_window() {
  local id WINDOW X Y WIDTH HEIGHT SCREEN
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ "$WIDTH" -ge 1024 ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

# game_frame <window>: where the 1024x768 frame lies in the window, as
# "<scale numerator> <scale denominator> <left> <top>". A window of
# another size (full screen) shows the frame scaled to fit and centred.
game_frame() {
  # shellcheck disable=SC2034 # the geometry's other values, kept from the caller
  local WINDOW X Y WIDTH HEIGHT SCREEN span frame
  eval "$(xdotool getwindowgeometry --shell "$1")" || return 1
  span=$((WIDTH * 768 <= HEIGHT * 1024 ? WIDTH : HEIGHT))
  frame=$((WIDTH * 768 <= HEIGHT * 1024 ? 1024 : 768))
  echo "$span $frame $(((WIDTH - 1024 * span / frame) / 2)) $(((HEIGHT - 768 * span / frame) / 2))"
}

# game_point <window> <x> <y>: moves the pointer to a point of the frame.
game_point() {
  local span frame left top
  read -r span frame left top <<<"$(game_frame "$1")" || return 1
  xdotool mousemove --window "$1" $((($2 * span + span - 1) / frame + left)) \
    $((($3 * span + span - 1) / frame + top))
}

# game_shows <window>: names what the frame shows now: "intro" (the logo
# slide's white screen, or a story page: magenta between black bars),
# "menu" (the main menu's pink), "level" (the first world's lilac stone)
# or "other" (a fade, the black of loading, a window that cannot be read).
# The frame is read as 16x12 blocks of 64x64 pixels, each the mean of its
# pixels, so that the bubbles, the texts and the player cover too few
# blocks to change the answer.
game_shows() {
  local span frame left top
  read -r span frame left top <<<"$(game_frame "$1")" || { echo other; return 0; }
  timeout 10 import -silent -window "$1" \
    -crop "$((1024 * span / frame))x$((768 * span / frame))+$left+$top" \
    -resize '16x12!' -depth 8 txt:- 2>/dev/null | awk '
    NR > 1 {
      split($1, at, /[,:]/)
      gsub(/[()]/, "", $2)
      split($2, c, ",")
      r = c[1]; g = c[2]; b = c[3]
      if (r > 230 && g > 230 && b > 230) white++
      else if (r < 30 && g < 30 && b < 30) { if (at[2] == 0 || at[2] == 11) bars++ }
      else if (r > 150 && g < r - 80 && b > r - 30) magenta++
      else if (r > 150 && g < r - 40 && b > g && b < r - 25) pink++
      else if (r > 100 && b > r + 15 && r - g < 30) lilac++
    }
    END {
      if (white >= 150 || (bars >= 28 && magenta >= 48)) print "intro"
      else if (pink >= 120) print "menu"
      else if (lilac >= 120) print "level"
      else print "other"
    }'
}

# game_wait_for <window> <state> <seconds>: polls what the frame shows
# until it is <state>; fails when the seconds run out first, naming on
# standard output what the frame showed last.
game_wait_for() {
  local shown="" deadline=$((SECONDS + $3))
  while [ "$SECONDS" -lt "$deadline" ]; do
    shown="$(game_shows "$1")"
    [ "$shown" = "$2" ] && return 0
    sleep 0.2
  done
  echo "$shown"
  return 1
}
