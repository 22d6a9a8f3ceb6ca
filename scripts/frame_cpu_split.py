#!/usr/bin/env python3
"""Splits `perf script` samples of two runs of orbavel into game and driver time per frame.

    frame_cpu_split.py LONG.txt SHORT.txt FRAMES PERIOD_NS

LONG.txt and SHORT.txt are `perf script -F pid,tid,comm,ip,sym,dso` output of a task-clock
recording with call stacks; FRAMES is how many more frames the long run drew; PERIOD_NS the
recording's sample period. Each sample is one period of CPU time on one thread. It belongs to the driver when the first frame of its stack that
is neither the kernel nor a shared helper library (C and C++ runtime, maths) is in the GL stack
or in code without a library (the driver's JIT-compiled shaders); otherwise to the game. A stack
that cannot be followed past the helpers counts as the game's, so the game's figure errs high.
"""
import collections
import re
import sys

DRIVER = re.compile(r"(dri/|libgallium|libGL|libEGL|libglapi|libLLVM|libepoxy|libdrm|libgbm|"
                    r"perf-\d+\.map|\[unknown\]|\[JIT\])")
HELPER = re.compile(r"(\[kernel|libc\.so|libm\.so|libstdc\+\+|libgcc_s|ld-linux|libpthread|"
                    r"\[vdso\]|\[vsyscall\])")
# The part of the frame a game sample belongs to: the innermost of these found on its stack.
PARTS = [
    ("model step", r"PlanetsModel::calculateGravity|GravityKernels::|GravityWorkers::"),
    ("merges", r"PlanetsModel::applyPendingMerges"),
    ("contacts", r"Contacts::runPass"),
    ("timeline", r"SystemTimeline::|SystemState::|Timeline::"),
    ("forecasts", r"ForesightPath::|PathForecaster::|SystemForecast::"),
    ("interface", r"gatherUi|UiRenderer::|FrameGraph::|FrameRateCounter::|FontAtlas::"),
    ("draw preparation", r"SceneGatherer::|SceneRenderer::prepare"),
    ("draw submission", r"SceneRenderer::submit"),
    ("input", r"Input::sample|UiPointer::route"),
    ("scene callbacks", r"World::startComponents|World::updateComponents|Routines::resumeWaiting|World::runCompletions"),
    ("end of frame", r"Routines::resumeEndOfFrame|World::destroyPending|World::compact"),
    ("frame loop", r"runGameWindow"),
]
PART_PATTERNS = [(name, re.compile(pattern)) for name, pattern in PARTS]
HEADER = re.compile(r"^\s*(\S.*?)\s+(\d+)/(\d+)\s*$")
FRAME = re.compile(r"^\s+[0-9a-f]+\s+(.*)\s+\((.*)\)\s*$")


def side_of(stack):
    """'driver' or 'game', and the game function the sample is charged to."""
    for sym, dso in stack:
        # An inlined call is listed above the frame it was inlined into, which names the library.
        if dso == "inlined" or HELPER.search(dso):
            continue
        if DRIVER.search(dso):
            return "driver", None
        return "game", sym if sym and sym != "[unknown]" else dso
    return "game", "(stack not followed) " + (stack[0][0] if stack else "?")


def part_of(stack):
    for sym, _ in stack:
        for name, pattern in PART_PATTERNS:
            if pattern.search(sym):
                return name
    return "(stack not followed)"


def load(path):
    """Samples per (thread kind, side), and per part and game function on the main thread."""
    sides = collections.Counter()
    parts = collections.Counter()
    functions = collections.Counter()
    header, stack = None, []

    def flush():
        if header is None:
            return
        comm, pid, tid = header
        thread = "main thread" if pid == tid else "driver threads" if comm.startswith("llvmpipe") else "other game threads"
        side, function = side_of(stack)
        sides[(thread, side)] += 1
        if thread == "main thread" and side == "game":
            parts[part_of(stack)] += 1
            functions[function] += 1

    with open(path, errors="replace") as samples:
        for line in samples:
            if not line.strip():
                flush()
                header, stack = None, []
                continue
            if line[0] not in " \t" or header is None:
                match = HEADER.match(line)
                if match:
                    flush()
                    header, stack = (match.group(1), match.group(2), match.group(3)), []
                continue
            match = FRAME.match(line)
            if match:
                stack.append((match.group(1), match.group(2)))
    flush()
    return sides, parts, functions


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    frames = int(sys.argv[3])
    period_ms = int(sys.argv[4]) / 1.0e6
    long_sides, long_parts, long_functions = load(sys.argv[1])
    short_sides, short_parts, short_functions = load(sys.argv[2])

    def per_frame(long_count, short_count):
        return max(long_count - short_count, 0) * period_ms / frames

    print("CPU per frame, ms          game   driver")
    for thread in ("main thread", "other game threads", "driver threads"):
        game = per_frame(long_sides[(thread, "game")], short_sides[(thread, "game")])
        driver = per_frame(long_sides[(thread, "driver")], short_sides[(thread, "driver")])
        print("  %-22s %7.2f %8.2f" % (thread, game, driver))
    print_top("main thread, game work by part of the frame (ms per frame):", long_parts, short_parts, per_frame, 20)
    print_top("main thread, game work by function (ms per frame):", long_functions, short_functions, per_frame, 20)


def print_top(title, long_counts, short_counts, per_frame, rows):
    print(title)
    charged = {name: per_frame(count, short_counts.get(name, 0)) for name, count in long_counts.items()}
    for name, ms in sorted(charged.items(), key=lambda item: -item[1])[:rows]:
        if ms < 0.05:
            break
        print("  %6.2f  %s" % (ms, name[:110]))


if __name__ == "__main__":
    main()
