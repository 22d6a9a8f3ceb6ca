#!/bin/sh
# Renders the tutorial's eight pages with the game itself: each assets/tutorial/pageN.replay plays
# on the simulation screen of a player past their first runs (so no help texts), draws its finger,
# arrow and caption marks, and the last frame becomes assets/tutorial/TutorialN.png. The player's
# first body completes an achievement: a page that places one waits its banner out (3.4 s).
#   scripts/render-tutorial-pictures.sh [BUILD_DIR]
set -eu
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
game="$build/src/app/orbavel"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ORBAVEL_DATA_DIR="$data"
for page in 1 2 3 4 5 6 7 8; do
    script="$here/assets/tutorial/page$page.replay"
    frames=$(awk '/^wait [0-9]+$/ { n += $2; next } { n += 1 } END { print n }' "$script")
    # A fresh player with two starts through the splash screen: help no longer opens by itself.
    rm -f "$data"/*
    for start in 1 2; do "$game" --size 640x360 --frames 200 2>/dev/null; done
    "$game" --screen GameScene --size 640x360 --frames "$frames" --replay "$script" \
        --screenshot "$here/assets/tutorial/Tutorial$page.png" 2>/dev/null
    echo "Tutorial$page.png"
done
