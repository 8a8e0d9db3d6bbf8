#!/usr/bin/env bash
# Builds the fuzz targets in fuzz/ with clang as libFuzzer programs under
# the address and undefined-behaviour sanitizers, in build-fuzz/ (or
# $TAVIK_FUZZ_BUILD_DIR), and runs each for the given seconds (default 60)
# from its committed corpus. New inputs the fuzzer finds stay in the build
# folder; a crash leaves its input there too and ends the script non-zero.
# Every target runs with its player folders (XDG_CONFIG_HOME, XDG_DATA_HOME)
# and its temporary folder in a scratch folder of its own, and the script
# fails when the player's own settings or scores changed during the run.
#   scripts/fuzz.sh [seconds]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TAVIK_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-60}"

if ! command -v clang++ >/dev/null ||
   ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
  "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    clang libclang-rt-14-dev
fi

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" \
  -DTAVIK_FUZZ=ON -DTAVIK_SANITIZE=ON -DTAVIK_BUILD_TESTS=OFF -DTAVIK_BUILD_BENCH=OFF >/dev/null

targets=()
for source in "$root"/fuzz/fuzz_*.cpp; do
  targets+=("$(basename "$source" .cpp)")
done
cmake --build "$build" --parallel "${TAVIK_FUZZ_JOBS:-4}" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export LSAN_OPTIONS="suppressions=$root/scripts/leak-suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
# The player's own folders, as the game finds them, before any target runs.
player_folders=("${XDG_CONFIG_HOME:-$HOME/.config}/tavik" "${XDG_DATA_HOME:-$HOME/.local/share}/tavik")
fingerprint() {
  local folder
  for folder in "${player_folders[@]}"; do
    if [ -e "$folder" ]; then
      find "$folder" -printf '%p %y %s %T@ %m\n' | sort
      find "$folder" -type f -exec sha256sum {} + | sort
    else
      echo "$folder: none"
    fi
  done
}
player_before="$(fingerprint)"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

failed=0
for target in "${targets[@]}"; do
  name="${target#fuzz_}"
  # Absolute paths throughout: some targets change their working folder.
  work="$build/corpus/$name"
  findings="$build/findings/$name"
  mkdir -p "$work" "$findings"
  echo "== $target for ${seconds}s"
  home="$scratch/$name"
  mkdir -p "$home/config" "$home/data" "$home/tmp"
  if ! XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" TMPDIR="$home/tmp" \
       "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$root/fuzz/corpus/$name"; then
    echo "!! $target failed; its input is in $findings/"
    failed=1
  fi
done
if [ "$(fingerprint)" != "$player_before" ]; then
  echo "!! the player's folders changed during the run: ${player_folders[*]}"
  failed=1
else
  echo "== the player's folders are untouched: ${player_folders[*]}"
fi
exit "$failed"
