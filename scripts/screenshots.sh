#!/usr/bin/env bash
# Makes the README's pictures in docs/screenshots/ from headless runs of
# the real game (software device, virtual clock, the built pack): the
# screens a new player meets from the start-up on to the escape menu in a
# level, then the game-over lines from the test that shows them. The runs are the same
# every time, so the pictures come out the same bytes.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TAVIK_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh" test
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAVIK_BUILD_TESTS=ON >/dev/null
cmake --build "$build" --parallel "$(nproc 2>/dev/null || echo 2)" --target shell_tests play_tests tavik_pack
rm -rf "$build/screenshots"
run="${TMPDIR:-/tmp}/tavik-pictures-$$"
mkdir -m 0700 "$run"
trap 'rm -rf "$run"' EXIT
cd "$build/tests"
TMPDIR="$run" SDL_AUDIODRIVER=dummy ./shell_tests --gtest_filter='ReadmePicturesTest.*'
TMPDIR="$run" SDL_AUDIODRIVER=dummy ./play_tests --gtest_filter='EndDisplays.PictureOfTheGameOver'
mkdir -p "$root/docs/screenshots"
for picture in launcher intro main_menu options level escape_menu; do
  cp "$build/screenshots/$picture.png" "$root/docs/screenshots/$picture.png"
done
cp "$build/screenshots/19-game-over.png" "$root/docs/screenshots/game_over.png"
echo "Pictures in docs/screenshots/"
