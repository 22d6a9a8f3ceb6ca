#!/usr/bin/env bash
# Starts the game from a build folder. When no online store is configured, it first starts a local
# orbavel-store on loopback, points the game at it through store.conf and stops it when the game ends.
set -eu
build_dir=${1:-build}
game=("$build_dir/src/app/orbavel" "${@:2}")

data_dir=${ORBAVEL_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/orbavel}
store_conf="$data_dir/store.conf"
store_data="$data_dir/store"
# Marks a store.conf this script wrote, so later runs refresh it instead of taking it for the
# player's own configuration.
managed_mark="$store_data/store.conf.managed"

if [ -n "${ORBAVEL_API_HOST:-}" ] || { [ -f "$store_conf" ] && [ ! -f "$managed_mark" ]; }; then
  exec "${game[@]}"
fi

umask 077
mkdir -p "$store_data"
store_log="$store_data/orbavel-store.out"
# Emptied here, not only by the store's own redirection: that happens in the background child, and
# until it does, the wait below could read the last run's "listening on" and take its stale address.
: >"$store_log"
"$build_dir/store/orbavel-store" --data "$store_data" --listen 127.0.0.1:0 \
  --access-log "$store_data/access.log" >"$store_log" 2>&1 &
store_pid=$!
stop_store() {
  kill -TERM "$store_pid" 2>/dev/null || true
  wait "$store_pid" 2>/dev/null || true
}
trap stop_store EXIT

for _ in $(seq 1 100); do
  grep -q "listening on" "$store_log" 2>/dev/null && break
  if ! kill -0 "$store_pid" 2>/dev/null; then
    echo "run-game: the local store did not start; see $store_log" >&2
    exit 1
  fi
  sleep 0.1
done
if ! grep -q "listening on" "$store_log"; then
  echo "run-game: the local store did not start in time; see $store_log" >&2
  exit 1
fi

# The settings hold the store's secrets: written straight to the private file, never printed.
"$build_dir/store/orbavel-store" --data "$store_data" --print-config >"$store_conf.tmp"
mv "$store_conf.tmp" "$store_conf"
touch "$managed_mark"
echo "run-game: local store on $(sed -n 's/.*listening on //p' "$store_log"), settings in $store_conf"

status=0
"${game[@]}" || status=$?
exit $status
