#!/usr/bin/env bash
# Runs every benchmark program once, then repeats the ratio lines they print against their
# targets. Benchmarks report figures; they never fail the build.
set -u -o pipefail
build_dir=${1:-build}
status=0
report=$(mktemp)
trap 'rm -f "$report"' EXIT
for bench in "$build_dir"/bench/bench_*; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench" --benchmark_min_time=0.2 | tee -a "$report" || status=1
done
echo "== ratios"
grep '^ratio ' "$report"
exit $status
