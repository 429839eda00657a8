#!/usr/bin/env bash
# The Debian packages as a user gets them: the two that `make package` made in the Release
# folder (vellumar and vellumar-data), installed with apt, their fields, desktop entry and
# AppStream data validated, `vellumar --version`, the plugins found with their libraries,
# a five-second headless start on a fresh profile (its log must show the KJV loaded from the
# installed assets), the same profile kept through a reinstall, and the start-up figures of
# the installed app (bench/startup_probe.py under Xvfb: first frame, beside an empty Qt
# window's, window mapped, John 3 on screen, resident memory there), then removed again. As root (CI), or with sudo.
#   scripts/check-package.sh [Release build folder]     (make package first)
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
BUILD="${1:-build-release}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

APP_DEB="$(ls -t "$BUILD"/vellumar_*.deb 2>/dev/null | head -n 1 || true)"
DATA_DEB="$(ls -t "$BUILD"/vellumar-data_*.deb 2>/dev/null | head -n 1 || true)"
if [ -z "$APP_DEB" ] || [ -z "$DATA_DEB" ]; then
  echo "[package] no packages in $BUILD: run \`make package\` first" >&2
  exit 1
fi
for deb in "$APP_DEB" "$DATA_DEB"; do
  echo "[package] $deb: $(du -h "$deb" | cut -f1), $(( $(dpkg-deb --field "$deb" Installed-Size) / 1024 )) MB installed"
done
dpkg-deb --field "$APP_DEB" Depends | sed 's/^/[package] Depends: /'
if [ "$(dpkg-deb --field "$DATA_DEB" Architecture)" != "all" ]; then
  echo "[package] vellumar-data is not Architecture: all" >&2
  exit 1
fi
if ! dpkg-deb --field "$APP_DEB" Depends | grep -q 'vellumar-data (>= '; then
  echo "[package] vellumar does not depend on vellumar-data" >&2
  exit 1
fi
# The program package holds no data and the data package no program.
if dpkg-deb --contents "$APP_DEB" | grep -q '/usr/share/vellumar/'; then
  echo "[package] vellumar carries data that belongs to vellumar-data" >&2
  exit 1
fi
if dpkg-deb --contents "$DATA_DEB" | grep -qE '/usr/(bin|lib)/'; then
  echo "[package] vellumar-data carries programs" >&2
  exit 1
fi
# Stripped, as the package promises: no program carries a symbol table of its own.
UNPACKED="$(mktemp -d)"
dpkg-deb --extract "$APP_DEB" "$UNPACKED"
if file "$UNPACKED/usr/bin/vellumar" | grep -q "not stripped"; then
  echo "[package] /usr/bin/vellumar is not stripped" >&2
  exit 1
fi
rm -rf "$UNPACKED"

export DEBIAN_FRONTEND=noninteractive
install_packages() {
  $SUDO apt-get install -y -qq --no-install-recommends "$@" "$(realpath "$DATA_DEB")" "$(realpath "$APP_DEB")" > /dev/null
}
install_packages
removed=0
PROFILE="$(mktemp -d)"
remove() {
  if [ "$removed" -eq 0 ]; then
    removed=1
    $SUDO apt-get purge -y -qq vellumar vellumar-data > /dev/null
  fi
  rm -rf "$PROFILE"
}
trap remove EXIT

desktop-file-validate /usr/share/applications/vellumar.desktop
appstreamcli validate --no-net /usr/share/metainfo/app.vellumar.Vellumar.metainfo.xml

vellumar --version

# The sound and speech plugins the app loads on first use: there, and every library they
# need installed (the package depends on them).
for plugin in vellumar-media vellumar-speech; do
  file="/usr/lib/vellumar/$plugin.so"
  if [ ! -f "$file" ]; then
    echo "[package] $file is missing" >&2
    exit 1
  fi
  if ldd "$file" | grep -q "not found"; then
    ldd "$file" | grep "not found" | sed 's/^/[package] /' >&2
    echo "[package] $file needs libraries the package does not bring" >&2
    exit 1
  fi
done

mkdir -m 700 "$PROFILE/runtime"
# The installed binary, as the menu starts it; it ends itself on the signal after 5 s.
start_installed() {
  local log="$1" status=0
  env -i PATH=/usr/bin:/bin HOME="$PROFILE/home" XDG_DATA_HOME="$PROFILE/data" XDG_CONFIG_HOME="$PROFILE/config" \
    XDG_CACHE_HOME="$PROFILE/cache" XDG_RUNTIME_DIR="$PROFILE/runtime" QT_QPA_PLATFORM=offscreen \
    timeout --preserve-status -s TERM 5 /usr/bin/vellumar > "$log" 2>&1 || status=$?
  sed 's/^/[package] | /' "$log"
  if [ "$status" -ne 0 ]; then
    echo "[package] the installed app ended with status $status" >&2
    exit 1
  fi
  if ! grep -q '^\[boot\] KJV loaded' "$log"; then
    echo "[package] the installed app's log does not show the KJV loaded" >&2
    exit 1
  fi
}
start_installed "$PROFILE/log"

# Installing over an installed package leaves the user's profile as it was.
PREFERENCES="$PROFILE/data/Vellumar/preferences.sqlite"
if [ ! -f "$PREFERENCES" ]; then
  echo "[package] the first start wrote no preferences at $PREFERENCES" >&2
  exit 1
fi
before="$(sha256sum "$PREFERENCES" | cut -d' ' -f1)"
install_packages --reinstall
after="$(sha256sum "$PREFERENCES" | cut -d' ' -f1)"
if [ "$before" != "$after" ]; then
  echo "[package] reinstalling changed the user's preferences" >&2
  exit 1
fi
start_installed "$PROFILE/log-again"

# The start-up figures of the installed app, as a returning reader at John 3 meets them.
# They are printed, not judged (timing on a shared machine is not a test); only a start
# that never comes fails.
echo "[package] start-up of the installed app (fresh profile at John 3):"
# The empty Qt window the Release build made beside the app is the floor its first frame is
# compared with.
FLOOR=()
if [ -x "$BUILD/bench/startup_empty_window" ]; then
  FLOOR=(--frame-only empty "empty=$BUILD/bench/startup_empty_window")
fi
xvfb-run -a -s '-screen 0 1400x900x24' python3 "$ROOT/bench/startup_probe.py" --rounds 3 "${FLOOR[@]}" installed=/usr/bin/vellumar \
  | sed 's/^/[package] /'
echo "[package] installed, started, reinstalled and removed"
