#!/usr/bin/env bash
# Installs what is missing, builds Lotwise and starts the desktop program. Arguments go to the
# program (a document file name opens that document).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOTWISE_TESTS=OFF \
  -DLOTWISE_BENCH=OFF >/dev/null
cmake --build "$root/build"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<MSG
Lotwise is built, but this session has no display to show its window on.
  - On a desktop, run it from a terminal of that desktop:  $root/build/app/lotwise
  - Under a virtual display:  xvfb-run -a $root/build/app/lotwise [FILE]
  - Without any display, the command-line tool computes and draws everything:
      $root/build/cli/lotwise-cli --help
MSG
  exit 1
fi
exec "$root/build/app/lotwise" "$@"
