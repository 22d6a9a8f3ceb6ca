#!/usr/bin/env bash
# Installs the Debian packages Orbavel builds and tests with, only those that are missing.
# Safe to run again: does nothing when everything is present. Works as root or through sudo.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config make
  libsdl2-dev libgl-dev libegl-dev libgl1-mesa-dri libepoxy-dev
  libimgui-dev fonts-dejavu-core
  libglm-dev libcurl4-openssl-dev libssl-dev ca-certificates
  libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev sqlite3 libpng-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev  # the fuzz targets: clang and its libFuzzer runtime
  linux-perf python3  # scripts/frame-cpu.sh: the real program's CPU per frame, game and driver apart
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "install-deps: missing packages (${missing[*]}) and neither root nor sudo available" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${SUDO[@]}" apt-get update -q
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
