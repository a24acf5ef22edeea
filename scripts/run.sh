#!/usr/bin/env bash
# Installs what is missing, builds Lotwise, puts the desktop program lotwise and the command-line
# tool lotwise-cli on the PATH and starts the desktop program. Arguments go to the program (a
# document file name opens that document).
#
# The programs go to /usr/local/bin as root and to ~/.local/bin otherwise, the directories
# Debian's PATH holds; LOTWISE_PREFIX=DIR installs under DIR instead, LOTWISE_PREFIX=none
# installs nothing (the programs stay in build/app and build/cli).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOTWISE_TESTS=OFF \
  -DLOTWISE_BENCH=OFF >/dev/null
cmake --build "$root/build"

if [ "$(id -u)" -eq 0 ]; then
  prefix=${LOTWISE_PREFIX:-/usr/local}
else
  prefix=${LOTWISE_PREFIX:-$HOME/.local}
fi
program="$root/build/app/lotwise"
cli="$root/build/cli/lotwise-cli"
if [ "$prefix" != none ]; then
  bindir="$prefix/bin"
  first_install=1
  [ -x "$bindir/lotwise-cli" ] && first_install=0
  cmake --install "$root/build" --prefix "$prefix" >/dev/null
  program="$bindir/lotwise"
  cli=lotwise-cli
  case ":$PATH:" in
    *":$bindir:"*)
      if [ "$first_install" = 1 ]; then
        echo "lotwise and lotwise-cli are installed in $bindir." >&2
      fi
      ;;
    *)
      cli="$bindir/lotwise-cli"
      cat >&2 <<MSG
lotwise and lotwise-cli are installed in $bindir, which this shell's PATH does not hold yet.
To call them by name, as the README does, run:
    export PATH="$bindir:\$PATH"
(Debian's ~/.profile adds ~/.local/bin to the PATH from the next login on, once it exists.)
MSG
      ;;
  esac
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat >&2 <<MSG
Lotwise is built, but this session has no display to show its window on.
  - On a desktop, run it from a terminal of that desktop:  $program
  - Under a virtual display:  xvfb-run -a $program [FILE]
  - Without any display, the command-line tool computes and draws everything:
      $cli --help
MSG
  exit 1
fi
exec "$program" "$@"
