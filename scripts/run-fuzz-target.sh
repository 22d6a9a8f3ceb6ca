#!/usr/bin/env bash
# Runs one fuzz target on its seeds (fuzz/corpus/NAME) for SECONDS; fails when it finds a crash, a
# leak or a hang, leaving the input in BUILD_DIR/crashes/. Exits 77 (a skipped test) when the target
# was not built. With --keep the inputs it finds are kept in BUILD_DIR/corpus/NAME for the next run.
# Usage: run-fuzz-target.sh BUILD_DIR NAME SECONDS [--keep] [libFuzzer options...]
set -euo pipefail
dir=$(cd "$1" 2>/dev/null && pwd || echo "$1") name=$2 seconds=$3
shift 3
source_dir=$(cd "$(dirname "$0")/.." && pwd)
program=$dir/fuzz/fuzz_$name
if [ ! -x "$program" ]; then
  echo "fuzz_$name not built (make fuzz-build; it needs clang and libFuzzer): skipped"
  exit 77
fi

if [ "${1:-}" = --keep ]; then
  shift
  corpus=$dir/corpus/$name
  mkdir -p "$corpus"
else
  corpus=$(mktemp -d)
  trap 'rm -rf "$corpus"' EXIT
fi
mkdir -p "$dir/crashes"
options=(-max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -print_final_stats=1
  -artifact_prefix="$dir/crashes/$name-")
dictionary=$source_dir/fuzz/$name.dict
[ -f "$dictionary" ] && options+=(-dict="$dictionary")

# libFuzzer's own failure code is 77, which CTest would take for a skip.
status=0
UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1} \
  "$program" "${options[@]}" -error_exitcode=1 "$@" "$corpus" "$source_dir/fuzz/corpus/$name" || status=$?
[ "$status" -eq 77 ] && status=1
[ "$status" -ne 0 ] && echo "fuzz_$name failed; the input is in $dir/crashes/" >&2
exit "$status"
