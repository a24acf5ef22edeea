#!/usr/bin/env bash
# Installs what is missing, builds Lotwise with warnings as errors and runs the whole test suite.
#
#   scripts/test.sh [CTEST ARGS...]            Debug, under AddressSanitizer and
#                                              UndefinedBehaviorSanitizer, in build-test
#   scripts/test.sh --release [CTEST ARGS...]  optimised as scripts/run.sh builds, in
#                                              build-release (benchmarks left out: the first
#                                              build compiles them)
#
# Further arguments go to ctest (-R Pattern, --repeat until-fail:3...).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
release=0
if [ "${1:-}" = --release ]; then
  release=1
  shift
fi
"$root/scripts/setup.sh"
if [ "$release" = 1 ]; then
  build="$root/build-release"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOTWISE_WERROR=ON \
    -DLOTWISE_BENCH=OFF >/dev/null
else
  build="$root/build-test"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLOTWISE_WERROR=ON \
    -DLOTWISE_SANITIZE=ON >/dev/null
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
