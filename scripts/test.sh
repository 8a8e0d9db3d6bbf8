#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless: the tests
# that need a real OpenGL context or window get a virtual X screen, and
# sound goes to SDL's dummy driver. Exits non-zero when any test fails.
#   scripts/test.sh [--sanitize] [configure arguments...]
# --sanitize builds with the address and undefined-behaviour sanitizers in
# a folder of its own (build-asan/, or $TAVIK_SANITIZE_BUILD_DIR) and runs
# the suite there; any report fails its test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TAVIK_BUILD_DIR:-$root/build}"
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build="${TAVIK_SANITIZE_BUILD_DIR:-$root/build-asan}"
  export TAVIK_BUILD_DIR="$build"
  set -- -DTAVIK_SANITIZE=ON "$@"
  # The runtime's __tls_get_addr interceptor takes a block of dynamic TLS
  # (Mesa's driver has some) for an old glibc's now and then, and the leak
  # checker's tracer then dies on the way out without a report.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:intercept_tls_get_addr=0}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
  # Without the tally of suppressed leaks, which would be the only words of
  # a program whose standard error a test reads.
  export LSAN_OPTIONS="suppressions=$root/scripts/leak-suppressions.txt:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
fi
"$root/scripts/install-deps.sh" test
# The includes keep the layers before anything is built on them.
/usr/bin/python3 "$root/tools/check_layers.py" "$root"
"$root/scripts/build.sh" -DTAVIK_BUILD_TESTS=ON -DTAVIK_BUILD_BENCH=ON "$@"
export SDL_AUDIODRIVER=dummy
jobs="$(nproc 2>/dev/null || echo 2)"
# Lower case, because the resource loader keeps plain paths lower-cased.
run="${TMPDIR:-/tmp}/tavik-tests-$$"
mkdir -m 0700 "$run"
trap 'rm -rf "$run"' EXIT
# TEST_TMPDIR is where GoogleTest keeps the streams it captures.
export TMPDIR="$run" TEST_TMPDIR="$run" XDG_CONFIG_HOME="$run/config" XDG_DATA_HOME="$run/data"
cd "$build"
status=0
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure --parallel "$jobs" --timeout 300 || status=$?
# ctest runs every test in a process of its own, which hides what one test
# leaves behind for the next: each program also runs whole, in one process.
cd "$build/tests"
for program in ./*_tests; do
  echo "Running $program whole"
  xvfb-run -a -s "-screen 0 1280x1024x24" timeout 1800 "$program" --gtest_brief=1 || status=1
done
exit "$status"
