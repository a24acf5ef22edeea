#!/usr/bin/env bash
# Runs the document loader fuzz target: run_document_loader_fuzz.sh <build dir> [seconds].
# Build it first (see fuzz/CMakeLists.txt). New inputs go to a scratch corpus, so the seeds in
# fuzz/corpus/document stay as committed; crashes are written as *.fuzz-crash files.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?usage: $0 <build dir> [seconds]}"
seconds="${2:-600}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$build/fuzz/document_loader_fuzz" "$work" "$here/corpus/document" \
  -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
  -exact_artifact_path="$PWD/document_loader.fuzz-crash" -print_final_stats=1
