#!/usr/bin/env bash
# Runs every benchmark program once. Benchmarks report figures; they never fail the build.
set -u
build_dir=${1:-build}
status=0
for bench in "$build_dir"/bench/bench_*; do
  [ -x "$bench" ] || continue
  echo "== $(basename "$bench")"
  "$bench" --benchmark_min_time=0.2 || status=1
done
exit $status
