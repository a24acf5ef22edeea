#!/usr/bin/env bash
# Installs what is missing, builds Lotwise and starts it. Arguments go to the program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOTWISE_TESTS=OFF \
  -DLOTWISE_BENCH=OFF >/dev/null
cmake --build "$root/build"
if [ -x "$root/build/app/lotwise" ]; then
  exec "$root/build/app/lotwise" "$@"
fi
# Until the desktop program is built, show the engine at work from the command line.
exec "$root/build/cli/lotwise-cli" "$@"
