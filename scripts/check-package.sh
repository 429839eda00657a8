#!/usr/bin/env bash
# The Debian package of a tested build, as a user gets it: made from the build folder,
# installed with apt, its desktop entry and AppStream data validated, `vellumar --version`,
# its plugins found with their libraries,
# and a five-second headless start on a fresh profile (its log must show the KJV loaded
# from the installed assets), then removed again. As root (CI), or with sudo.
#   scripts/check-package.sh [build folder]
set -euo pipefail

BUILD="${1:-build}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

cmake --build "$BUILD" --target package
DEB="$(ls -t "$BUILD"/vellumar_*.deb | head -n 1)"
echo "[package] $DEB: $(du -h "$DEB" | cut -f1)"
dpkg-deb --field "$DEB" Depends | sed 's/^/[package] Depends: /'

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get install -y -qq --no-install-recommends "$(realpath "$DEB")"
removed=0
remove() {
  if [ "$removed" -eq 0 ]; then
    removed=1
    $SUDO apt-get purge -y -qq vellumar > /dev/null
  fi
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

PROFILE="$(mktemp -d)"
trap 'remove; rm -rf "$PROFILE"' EXIT
mkdir -m 700 "$PROFILE/runtime"
status=0
# The installed binary, as the menu starts it; it ends itself on the signal after 5 s.
env -i PATH=/usr/bin:/bin HOME="$PROFILE/home" XDG_DATA_HOME="$PROFILE/data" XDG_CONFIG_HOME="$PROFILE/config" \
  XDG_CACHE_HOME="$PROFILE/cache" XDG_RUNTIME_DIR="$PROFILE/runtime" QT_QPA_PLATFORM=offscreen \
  timeout --preserve-status -s TERM 5 /usr/bin/vellumar > "$PROFILE/log" 2>&1 || status=$?
sed 's/^/[package] | /' "$PROFILE/log"
if [ "$status" -ne 0 ]; then
  echo "[package] the installed app ended with status $status" >&2
  exit 1
fi
if ! grep -q '^\[boot\] KJV loaded' "$PROFILE/log"; then
  echo "[package] the installed app's log does not show the KJV loaded" >&2
  exit 1
fi
echo "[package] installed, started and removed"
