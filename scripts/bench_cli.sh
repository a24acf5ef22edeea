#!/usr/bin/env bash
# Times lotwise-cli as a process: its start-up (the version, a single plan's curves over its
# fitted range), then curve commands over 361 lot qualities (350 grid intervals and 10 specific
# values); the mean wall time of many runs of each command.
# Usage: scripts/bench_cli.sh [build-dir] [runs]   (default: a Release build in build-cli-rel)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(realpath -m "${1:-$root/build-cli-rel}")
runs=${2:-50}
if [[ ! -x "$build/cli/lotwise-cli" ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$build" --target lotwise-cli >/dev/null
fi
tool="$build/cli/lotwise-cli"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
range="--min 0 --max 20 --points 350 --at 0.5,1,1.5,2,2.5,3,3.5,4,4.5,5"
commands=(
  "curves single --sample-size 125 --rejection 4 $range --format csv"
  "curves double --n1 80 --ac1 1 --re1 4 --n2 80 --re2 5 $range --format csv"
  "curves multiple --step 50,-1,3 --step 50,1,4 --step 50,2,5 --step 50,3,6 --step 50,4,7 --step 50,6,9 --step 50,8,10 --step 50,10,12 --step 50,13 $range --format csv"
  "curves progressive --ha -1.363856 --hr 1.751018 --slope 0.024985 --nmax 214 --rmax 5 $range --format csv"
  "curves single --sample-size 125 --rejection 4 --lot single --lot-size 2000 $range --format csv"
  "curves single --sample-size 40 --rejection 3 --groups 13 --fp 1 --fn 2 $range --format csv"
)
mean_ms() {
  local start end
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do
    # shellcheck disable=SC2086
    "$tool" $1 >/dev/null
  done
  end=$(date +%s%N)
  echo "($end - $start) / $runs / 1000000" | bc -l
}
printf '%-12s %s\n' "mean ms" "start-up"
for command in "--version" "curves single --sample-size 125 --rejection 4"; do
  printf '%-12.2f %s\n' "$(mean_ms "$command")" "$command"
done
printf '\n%-12s %10s  %s\n' "mean ms" "records" "command"
for command in "${commands[@]}"; do
  # shellcheck disable=SC2086
  records=$("$tool" $command | wc -l)
  printf '%-12.2f %10s  %s\n' "$(mean_ms "$command")" "$((records - 1))" "${command%% --min*}"
done
