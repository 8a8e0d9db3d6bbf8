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
. "$(dirname "$0")/real_game.sh"
cleanup() {
  game_end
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

player="$work/player"
game_folders "$player"
said() { cat "$player/out.txt" "$player/err.txt"; }

# Starts the installed program from the root folder and waits for its
# launcher's window; the program must still run then, in its data folder.
launches() {
  local prefix="$1"
  game_start -C / "$player" "$prefix/games/tavik"
  game_launcher >/dev/null || problem "$prefix: no launcher window; said: $(said)"
  kill -0 "$game_pid" 2>/dev/null || problem "$prefix: the program ended: $(said)"
  [ "$(readlink "/proc/$game_pid/cwd")" = "$prefix/share/games/tavik" ] ||
    problem "$prefix: works in $(readlink "/proc/$game_pid/cwd")"
  game_end
}
launches "$work/prefix"
mv "$work/prefix" "$work/moved"
launches "$work/moved"

rm "$work/moved/share/games/tavik/Packed.vxp"
game_start -C / "$player" "$work/moved/games/tavik"
wait "$game_pid"
status=$?
game_pid=""
expected="Packed.vxp not found: looked in $work/moved/games/Packed.vxp, $work/moved/share/games/tavik/Packed.vxp"
[ "$status" -eq 255 ] || problem "without the pack: status $status, not 255"
[ "$(said)" = "$expected" ] || problem "without the pack said: $(said)"
exit "$fail"
