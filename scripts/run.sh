#!/usr/bin/env bash
# `make run`: the app against the project's own backend (tools/backend-emu), which serves
# what the asset generator wrote for it: commentaries, hymnals, confessions, Bible audio,
# translation and asset packs (<build>/generated-assets/packs/<bucket>/) and the rows of
# <build>/generated-assets/seed/*.json. The backend listens on 127.0.0.1 only, on <port>
# or, when that is taken, any free port; it keeps accounts and the users' rows in
# $XDG_DATA_HOME/Vellumar/backend/ and stops when the app ends.
#   scripts/run.sh <build folder> <port> [app arguments...]
# VELLUMAR_BACKEND=none starts the app with no backend at all.
# VELLUMAR_BACKEND_ADMINS=a@example.org,b@example.org: the accounts the backend serves the
# admin dashboard to (none by default).
set -euo pipefail

BUILD="${1:-build}"
PORT="${2:-54321}"
shift $(( $# < 2 ? $# : 2 ))
APP="$BUILD/bin/vellumar"

if [ "${VELLUMAR_BACKEND:-}" = "none" ]; then
  exec "$APP" "$@"
fi

args=(--port "$PORT" --or-any-port --autoconfirm --keep-data)
for seed in "$BUILD/generated-assets/seed/"*.json; do
  [ -f "$seed" ] && args+=(--seed "$seed")
done
IFS=',' read -r -a admins <<< "${VELLUMAR_BACKEND_ADMINS:-}"
for admin in "${admins[@]}"; do
  admin="${admin//[[:space:]]/}"
  [ -n "$admin" ] && args+=(--admin "$admin")
done
PACKS="$BUILD/generated-assets/packs"
if [ -d "$PACKS" ]; then
  for bucket in "$PACKS"/*/; do
    [ -d "$bucket" ] && args+=(--bucket-dir "$(basename "$bucket")=${bucket%/}")
  done
fi

READY="$(mktemp -d)"
# At a lower priority: while it parses its start-up data on every core, the app starting
# beside it comes first.
nice -n 10 "$BUILD/bin/vellumar-backend-emu" "${args[@]}" --ready-file "$READY/ready.json" &
BACKEND=$!
trap 'kill "$BACKEND" 2>/dev/null || true; wait "$BACKEND" 2>/dev/null || true; rm -rf "$READY"' EXIT
# It writes the file as soon as it listens (a few tens of milliseconds) and loads its data
# afterwards; the app's first requests wait for that.
for _ in $(seq 1000); do
  [ -s "$READY/ready.json" ] && break
  kill -0 "$BACKEND" 2>/dev/null || { echo "[run] the local backend did not start (see above)" >&2; exit 1; }
  sleep 0.01
done
[ -s "$READY/ready.json" ] || { echo "[run] the local backend did not listen within 10 s" >&2; exit 1; }

# The emulator writes these fields as plain JSON strings; read in the shell, since a
# Python start would be most of the wait.
READY_JSON="$(< "$READY/ready.json")"
field() {
  if [[ "$READY_JSON" =~ \"$1\":\"([^\"]*)\" ]]; then printf '%s' "${BASH_REMATCH[1]}"; fi
}
URL="$(field url)"
KEY="$(field publishable_key)"
NOTICE="$(field notice)"
if [ -n "$NOTICE" ]; then
  export VELLUMAR_BACKEND_NOTICE="$NOTICE"
fi
status=0
"$APP" "--supabase-url=$URL" "--supabase-publishable-key=$KEY" "$@" || status=$?
exit "$status"
