#!/usr/bin/env bash
# Installs the Debian packages that a command needs, and nothing more:
#   scripts/install-deps.sh play     the compiler, CMake and the libraries
#   scripts/install-deps.sh test     play's, plus GoogleTest, Google Benchmark,
#                                    Xvfb and the tools the tests and the
#                                    asset checks use
#   scripts/install-deps.sh assets   test's, plus the speech synthesisers
#                                    and audio tools that remake the sounds
#   scripts/install-deps.sh measure  test's, plus the X input tool with which
#                                    scripts/measure-play.sh plays the game
#                                    and perf, with which it can record it
#   scripts/install-deps.sh package  play's, plus what makes and checks the
#                                    Debian package
# Without an argument it installs what "test" needs. Does nothing when all
# of them are present.
set -euo pipefail

play=(
  cmake g++ make pkg-config
  libsdl2-dev libx11-dev libgl-dev libgl1-mesa-dev libgl1-mesa-dri libglx-mesa0
  zlib1g-dev libpng-dev libvorbis-dev libogg-dev
  libsqlite3-dev libcurl4-openssl-dev libssl-dev ca-certificates
)
test=(
  libgtest-dev libgmock-dev libbenchmark-dev
  openssl sqlite3
  xvfb xauth xdotool
  python3 python3-pil python3-numpy imagemagick vorbis-tools sox
  desktop-file-utils appstream x11-utils man-db
)
assets=(
  espeak-ng festival festvox-us-slt-hts flite
)
measure=(
  xdotool linux-perf
)
packaging=(
  dpkg-dev file lintian xvfb xauth x11-utils
)

case "${1:-test}" in
  play) packages=("${play[@]}") ;;
  test) packages=("${play[@]}" "${test[@]}") ;;
  assets) packages=("${play[@]}" "${test[@]}" "${assets[@]}") ;;
  measure) packages=("${play[@]}" "${test[@]}" "${measure[@]}") ;;
  package) packages=("${play[@]}" "${packaging[@]}") ;;
  *)
    echo "usage: $0 [play|test|assets|measure|package]" >&2
    exit 2
    ;;
esac

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
