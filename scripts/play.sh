#!/usr/bin/env bash
# Installs what is missing, builds the game and its resource pack, and
# starts it: launcher, intro, menus and play. Without a desktop ($DISPLAY
# unset) it runs on a virtual screen, so the command works on any machine.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TAVIK_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
cd "$build/bin"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./tavik
fi
echo "No desktop found: running on a virtual screen."
exec xvfb-run -a -s "-screen 0 1024x768x24" ./tavik
