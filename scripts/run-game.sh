#!/usr/bin/env bash
# Starts the game from a build folder.
set -eu
build_dir=${1:-build}
exec "$build_dir/src/app/orbavel" "${@:2}"
