#!/usr/bin/env bash
# Runs the app against the local backend emulator: `make run-local`.
#   scripts/run-local.sh <build folder> <port>
# The emulator serves the translation packs the asset generator wrote below
# <build folder>/generated-assets/packs/<bucket>/, holds the table rows of
# <build folder>/generated-assets/seed/*.json and their reply scripts (the canned AI
# replies), and stops when the app ends.
set -euo pipefail

BUILD="${1:-build-local}"
PORT="${2:-54321}"
PACKS="$BUILD/generated-assets/packs"

args=(--port "$PORT" --autoconfirm)
# Rows of the dictionary, encyclopedia and Latin tables the generator wrote.
for seed in "$BUILD/generated-assets/seed/"*.json; do
  [ -f "$seed" ] && args+=(--seed "$seed")
done
if [ -d "$PACKS" ]; then
  for bucket in "$PACKS"/*/; do
    [ -d "$bucket" ] && args+=(--bucket-dir "$(basename "$bucket")=${bucket%/}")
  done
fi

READY="$(mktemp -d)"
"$BUILD/bin/vellumar-backend-emu" "${args[@]}" --ready-file "$READY/ready.json" &
EMU=$!
trap 'kill "$EMU" 2>/dev/null || true; rm -rf "$READY"' EXIT
# Loading the dictionary seeds takes several seconds (longer on a busy machine); the app
# starts only once the emulator answers, or its first requests would fail.
for i in $(seq 1200); do
  [ -s "$READY/ready.json" ] && break
  kill -0 "$EMU" 2>/dev/null || { echo "[run-local] the backend emulator did not start" >&2; exit 1; }
  [ "$i" = 50 ] && echo "[run-local] waiting for the backend emulator to load its seed rows..." >&2
  sleep 0.1
done
[ -s "$READY/ready.json" ] || { echo "[run-local] the backend emulator was not ready after 120 s" >&2; exit 1; }
"$BUILD/bin/vellumar"
