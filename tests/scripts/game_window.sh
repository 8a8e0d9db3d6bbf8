# Sourced by the scripts that drive the real game on an X screen.
# game_window <pid>: the id of the game's own window, the process's visible
# window that is not the launcher's (the game's is at least 1024 pixels
# wide); fails while there is none.
game_window() {
  local id WIDTH
  for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ "$WIDTH" -ge 1024 ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
