#!/usr/bin/env bash
# Renders screenshots of the desktop program under a virtual display (Xvfb): the main window
# for a single, a double, a nine-step multiple and a progressive plan, each chart printed to
# PDF and as a page image. Usage: scripts/screenshots.sh [BUILD_DIR] [OUTPUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-"$root/build-test"}
out=${2:-"$build/screenshots"}
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "screenshots.sh: xvfb-run is missing (apt-get install xvfb xauth)" >&2
  exit 2
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$build" --target lotwise_screenshots
program=$(find "$build" -name lotwise_screenshots -type f -perm -u+x | head -n 1)
mkdir -p "$out"
# A fixed screen size gives comparable pictures; no window manager runs, so nothing decorates.
unset QT_QPA_PLATFORM
# The X11 platform libraries (D-Bus) keep allocations to the end; only matters in sanitizer builds.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
xvfb-run -a -s "-screen 0 1280x800x24" "$program" "$out"
echo "screenshots in $out"
