#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in a build folder of their own.
# Usage: build-fuzz.sh BUILD_DIR JOBS [--optional]
# With --optional a machine without clang's libFuzzer is told so and nothing fails (the tests then skip
# the fuzz runs); without it that is an error.
set -euo pipefail
dir=$1 jobs=$2 optional=${3:-}

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' >"$probe/probe.cpp"
if ! command -v clang++ >/dev/null 2>&1 || ! clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  echo "fuzz: clang++ with libFuzzer is not installed (scripts/install-deps.sh installs it); fuzz targets not built" >&2
  [ "$optional" = --optional ] && exit 0
  exit 1
fi

cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DORBAVEL_FUZZ=ON >/dev/null
cmake --build "$dir" -j "$jobs" --target fuzz_targets
