#!/usr/bin/env bash
# Builds the Debian package of the game: a release build without tests or
# benchmarks in build-package/ (or $TAVIK_PACKAGE_BUILD_DIR), then
# `cpack -G DEB`, which leaves tavik_<version>_<arch>.deb there.
#   [TAVIK_PACKAGE_MAINTAINER="Name <address>"] scripts/package.sh [--check]
# $TAVIK_PACKAGE_MAINTAINER names the package's maintainer in its control
# file and changelog; without it the package has the build's dummy default,
# "The Tavik! team <tavik@example.org>".
# --check then runs lintian on the package, prints what it says and fails
# on an error; then it installs the package on this machine, starts `tavik`
# as the menu entry does on a virtual screen, removes the package and fails
# when anything it installed is left under /usr. Run by hand, as root or
# with sudo; it changes the machine's installed packages.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TAVIK_PACKAGE_BUILD_DIR:-$root/build-package}"
"$root/scripts/install-deps.sh" package
# Unset, the maintainer is the default again, not what an earlier run set.
maintainer=(-UTAVIK_PACKAGE_MAINTAINER)
if [ -n "${TAVIK_PACKAGE_MAINTAINER:-}" ]; then
  maintainer=(-DTAVIK_PACKAGE_MAINTAINER="$TAVIK_PACKAGE_MAINTAINER")
fi
TAVIK_BUILD_DIR="$build" "$root/scripts/build.sh" -DCMAKE_BUILD_TYPE=Release \
  -DTAVIK_BUILD_TESTS=OFF -DTAVIK_BUILD_BENCH=OFF "${maintainer[@]}"
(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls -t "$build"/tavik_*.deb | head -n 1)"
echo "$deb"
[ "${1:-}" = "--check" ] || exit 0

# Errors fail the check; warnings and notes are shown for the packager.
lintian --display-info --fail-on error "$deb" || { echo "lintian found errors"; exit 1; }
echo "lintian: no errors"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
dpkg-deb --info "$deb" | tee "$work/info"
grep -q '^ Depends: .*libsdl2' "$work/info" || { echo "no worked-out dependencies"; exit 1; }

find /usr | sort >"$work/before"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "$deb" >/dev/null
# The menu entry's command, as a desktop session's PATH finds it.
command="$(sed -n 's/^Exec=//p' /usr/share/applications/io.tavik.Tavik.desktop)"
mkdir -m 0700 "$work/run"
started=0
(
  cd /
  export PATH="/usr/games:$PATH" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/config"
  export XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy
  # The launcher's window on the virtual screen, the program still running.
  xvfb-run -a sh -c "$command & game=\$!
    for i in \$(seq 150); do xwininfo -root -tree | grep -q '\"Tavik!\"' && break; sleep 0.1; done
    xwininfo -root -tree | grep -q '\"Tavik!\"' && kill -0 \$game && kill \$game"
) && started=1
"${sudo_cmd[@]}" dpkg -r tavik >/dev/null
find /usr | sort >"$work/after"
left="$(comm -13 "$work/before" "$work/after")"
[ "$started" -eq 1 ] || { echo "the installed game did not open its launcher"; exit 1; }
[ -z "$left" ] || { echo "left behind under /usr:"; echo "$left"; exit 1; }
echo "installed, started from the menu's command and removed cleanly"
