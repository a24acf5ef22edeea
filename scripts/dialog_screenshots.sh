#!/usr/bin/env bash
# Pictures of the four plan dialogs (classical and groups/pools), the standard plan dialog, the
# values list, the type of curve dialog and the search dialogs of the design walk-through
# (docs/search-*.png) at 100 % and 200 % scaling, drawn with QWidget::grab on Qt's offscreen
# platform (no display or window manager needed).
# Usage: scripts/dialog_screenshots.sh [BUILD_DIR] [OUTPUT_DIR]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-"$root/build-test"}
out=${2:-"$build/dialog-screenshots"}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
fi
cmake --build "$build" --target dialog_tests
program=$(find "$build" -name dialog_tests -type f -perm -u+x | head -n 1)
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen
for scale in 1 2; do
  QT_SCALE_FACTOR=$scale LOTWISE_DIALOG_SCREENSHOTS="$out" \
    "$program" --gtest_filter='*Screenshots.*' >/dev/null
done
echo "dialog screenshots in $out"
