#!/usr/bin/env bash
# A build made as a clone without the open data sets is made (../shared/data and `make
# data`'s folder both out of reach): the package's Release configuration, so that it shares
# the compiler cache with `make package`, its assets generated from an empty data folder.
# Then it is started headless on a fresh profile for five seconds: it must start, load the
# KJV, and say once, in its log, which data it lacks.
#   scripts/check-no-data.sh [build folder]     (default build-no-data)
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-build-no-data}"
NO_DATA="$(mktemp -d)"
PROFILE="$(mktemp -d)"
trap 'rm -rf "$NO_DATA" "$PROFILE"' EXIT

export CCACHE_BASEDIR="$ROOT" CCACHE_NOHASHDIR=1
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELLUMAR_BUILD_TESTS=OFF -DVELLUMAR_BUILD_BENCH=OFF \
  -DVELLUMAR_SHARED_LIBS=OFF -DVELLUMAR_SHARED_DATA_DIR="$NO_DATA" > /dev/null
cmake --build "$BUILD" -j "$(nproc)" > "$PROFILE/build.log" 2>&1 || { tail -n 40 "$PROFILE/build.log"; exit 1; }

mkdir -p "$PROFILE/runtime" && chmod 700 "$PROFILE/runtime"
status=0
env -i PATH=/usr/bin:/bin HOME="$PROFILE/home" XDG_DATA_HOME="$PROFILE/data" XDG_CONFIG_HOME="$PROFILE/config" \
  XDG_CACHE_HOME="$PROFILE/cache" XDG_RUNTIME_DIR="$PROFILE/runtime" QT_QPA_PLATFORM=offscreen \
  timeout --preserve-status -s TERM 5 "$BUILD/bin/vellumar" > "$PROFILE/log" 2>&1 || status=$?
sed 's/^/[no-data] | /' "$PROFILE/log"
if [ "$status" -ne 0 ]; then
  echo "[no-data] the build without the open data ended with status $status" >&2
  exit 1
fi
if ! grep -q '^\[boot\] KJV loaded' "$PROFILE/log"; then
  echo "[no-data] the build without the open data did not load the KJV" >&2
  exit 1
fi
said="$(grep -c '^\[boot\] built without the open data for ' "$PROFILE/log" || true)"
if [ "$said" -ne 1 ]; then
  echo "[no-data] the build without the open data said $said times which data it lacks (once is right)" >&2
  exit 1
fi
echo "[no-data] started without the open data and said once what it lacks"
