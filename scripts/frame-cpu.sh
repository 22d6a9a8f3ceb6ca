#!/usr/bin/env bash
# CPU time per frame of the real program, split into the game's own work and the GL driver's.
#
#   scripts/frame-cpu.sh [--build DIR] [--size WxH] [--frames N] [--short N] [--no-graph] SYSTEM.ssi
#
# Runs `orbavel` headless on SYSTEM twice under `perf record` (task clock, user and kernel, with
# call stacks): N frames (default 300) and SHORT frames (default 30), both with the F3 graph on
# unless --no-graph. The short run's samples are taken from the long run's, so loading the system,
# building shaders and painting the sky drop out and what is left is the cost of the N - SHORT
# frames that follow. scripts/frame_cpu_split.py then puts each sample on one side: the driver
# (Mesa's software renderer, GL/EGL dispatch, its JIT-compiled shaders, and whatever C library or
# kernel work those call) or the game (everything else, including the C library and kernel work
# the game calls). Needs perf (Debian: linux-perf) and permission to record user and kernel
# stacks (perf_event_paranoid <= 1, or root).
set -euo pipefail

build_dir=build
size=1280x720
frames=300
short=30
graph=1
system=
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build_dir=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --short) short=$2; shift 2 ;;
    --no-graph) graph=0; shift ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "frame-cpu: unknown option $1" >&2; exit 2 ;;
    *) system=$1; shift ;;
  esac
done
if [ -z "$system" ] || [ ! -f "$system" ]; then
  echo "frame-cpu: a system file is needed (docs/screenshots/make_systems.py writes some)" >&2
  exit 2
fi
if [ "$frames" -le "$short" ]; then
  echo "frame-cpu: --frames must be more than --short" >&2
  exit 2
fi
program="$build_dir/src/app/orbavel"
[ -x "$program" ] || { echo "frame-cpu: $program not built (make build)" >&2; exit 2; }
command -v perf >/dev/null || { echo "frame-cpu: perf not found (Debian: apt-get install linux-perf)" >&2; exit 2; }
split="$(dirname "$0")/frame_cpu_split.py"

period_ns=2000000  # one sample per 2 ms of a thread's CPU time
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One run of `count` frames; leaves its samples as text in $work/NAME.txt.
record() {
  local name=$1 count=$2
  {
    if [ "$graph" -eq 1 ]; then echo "key f3"; echo "wait $((count - 2))"; else echo "wait $((count - 1))"; fi
  } > "$work/$name.replay"
  local started=$SECONDS
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
    perf record -q -e task-clock -c "$period_ns" --call-graph dwarf,4096 -o "$work/$name.data" -- \
    "$program" --size "$size" --screen GameScene --system "$system" --frames "$count" --replay "$work/$name.replay" \
    > "$work/$name.log" 2>&1 || { cat "$work/$name.log" >&2; echo "frame-cpu: the $name run failed" >&2; exit 1; }
  echo "frame-cpu: $name run, $count frames: $((SECONDS - started)) s wall" >&2
  perf script -i "$work/$name.data" -F pid,tid,comm,ip,sym,dso 2> /dev/null > "$work/$name.txt"
  rm -f "$work/$name.data"
}

load_before=$(cut -d' ' -f1 /proc/loadavg)
record long "$frames"
record short "$short"
load_after=$(cut -d' ' -f1 /proc/loadavg)
echo "$(basename "$system") at $size, frames $((short + 1))-$frames, F3 graph $([ "$graph" -eq 1 ] && echo on || echo off)," \
  "load $load_before -> $load_after (1-minute average)"
python3 "$split" "$work/long.txt" "$work/short.txt" $((frames - short)) "$period_ns"
