#!/usr/bin/env bash
# The game as a prefix install gives it: the files where the desktop looks
# for them and valid, and the installed program started from another
# working folder opening its launcher with its pack read, first in the
# prefix it was installed to and again after the prefix was moved; without
# its pack, one line that names every place looked in.
#   installed_game.sh <build folder>
# Needs a display (the test runs it under its own virtual screen).
set -uo pipefail
build="$1"
work="$(cd "$(mktemp -d)" && pwd -P)"
game=""
cleanup() {
  if [ -n "$game" ]; then
    kill -KILL "$game" 2>/dev/null
    wait "$game" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
fail=0
problem() { echo "$*"; fail=1; }
id=io.tavik.Tavik

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; exit 1; }

for file in games/tavik share/games/tavik/Packed.vxp share/games/tavik/cert.pem \
  share/games/tavik/tavik_icon.png share/games/tavik/tavik.html \
  share/games/tavik/pictures/level.png share/applications/$id.desktop \
  share/metainfo/$id.metainfo.xml share/man/man6/tavik.6.gz \
  share/doc/tavik/copyright share/doc/tavik/changelog.gz; do
  [ -f "$work/prefix/$file" ] || problem "not installed: $file"
done
# Each icon is a PNG of the size its folder names (width and height from
# the header's IHDR chunk).
for size in 32 48 64 128 256; do
  icon="$work/prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  said="$(od -An -tu1 -j16 -N8 "$icon" 2>/dev/null | tr -s ' ')"
  want="$(printf ' 0 0 %d %d 0 0 %d %d' $((size / 256)) $((size % 256)) $((size / 256)) $((size % 256)))"
  [ "$said" = "$want" ] || problem "icon ${size}x${size}: header says$said"
done
desktop-file-validate "$work/prefix/share/applications/$id.desktop" || problem "desktop entry invalid"
appstreamcli validate --no-net "$work/prefix/share/metainfo/$id.metainfo.xml" >"$work/as.log" 2>&1 ||
  { cat "$work/as.log"; problem "metainfo invalid"; }
man -l "$work/prefix/share/man/man6/tavik.6.gz" >/dev/null 2>&1 || problem "manual page unreadable"

mkdir -m 0700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER=dummy

# Starts the installed program from the root folder and waits for its
# launcher's window; the program must still run then, in its data folder.
launches() {
  local prefix="$1"
  (cd / && exec "$prefix/games/tavik" >"$work/out" 2>&1 </dev/null) &
  game=$!
  local shown=""
  for _ in $(seq 150); do
    if xwininfo -root -tree 2>/dev/null | grep -q '"Tavik!"'; then shown=1; break; fi
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$shown" ] || problem "$prefix: no launcher window; said: $(cat "$work/out")"
  kill -0 "$game" 2>/dev/null || problem "$prefix: the program ended: $(cat "$work/out")"
  [ "$(readlink "/proc/$game/cwd")" = "$prefix/share/games/tavik" ] ||
    problem "$prefix: works in $(readlink "/proc/$game/cwd")"
  kill -KILL "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  game=""
}
launches "$work/prefix"
mv "$work/prefix" "$work/moved"
launches "$work/moved"

rm "$work/moved/share/games/tavik/Packed.vxp"
said="$(cd / && "$work/moved/games/tavik" 2>&1 </dev/null)"
status=$?
expected="Packed.vxp not found: looked in $work/moved/games/Packed.vxp, $work/moved/share/games/tavik/Packed.vxp"
[ "$status" -eq 255 ] || problem "without the pack: status $status, not 255"
[ "$said" = "$expected" ] || problem "without the pack said: $said"
exit "$fail"
