#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the asset generator need, and the
# npm data packages the generator converts. Idempotent: apt-get and npm run only when
# something is missing.
set -euo pipefail

PACKAGES=(
  build-essential ccache cmake ninja-build pkg-config mold lld
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite
  qt6-svg-dev qt6-multimedia-dev qt6-speech-dev qt6-pdf-dev qt6-declarative-dev
  qcoro-qt6-dev qtkeychain-qt6-dev nlohmann-json3-dev zlib1g-dev libyaml-cpp-dev libtomlplusplus-dev
  libsodium-dev postgresql-15
  libgtest-dev libgmock-dev libbenchmark-dev
  libsword-dev sword-text-kjv sword-dict-naves sword-text-web sword-comm-mhcc sword-comm-tdavid sword-comm-scofield
  sword-text-sparv
  bibledit-data wordnet-base whitakers-words whitakers-words-data marble-qt-data
  xvfb xauth xdotool imagemagick valgrind
  espeak-ng sox lame sound-theme-freedesktop
  qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng
  abcm2ps abcmidi fluidsynth fluid-soundfont-gm
  fonts-dejavu-core fonts-cardo fonts-noto-core fonts-ebgaramond fonts-inter fonts-sil-ezra
  fonts-material-design-icons-iconfont fonts-noto-color-emoji
  python3
  git desktop-file-utils appstream file
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

# npm comes with the machine's Node.js; Debian's packages only when there is none.
if ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "[setup] installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
  fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Data packages from npm, pinned by their lockfile; installed again when the lockfile
# changes.
DATA_PACKAGES="$(cd "$(dirname "$0")/../tools/data-packages" && pwd)"
if [ ! -f "$DATA_PACKAGES/node_modules/.package-lock.json" ] \
  || [ "$DATA_PACKAGES/package-lock.json" -nt "$DATA_PACKAGES/node_modules/.package-lock.json" ]; then
  echo "[setup] installing the npm data packages in $DATA_PACKAGES"
  npm ci --prefix "$DATA_PACKAGES" --no-audit --no-fund --loglevel=error
fi

# Deno, pinned by its lockfile, for the tests of the hosted backend's edge functions
# (backend/functions/). The npm package carries the binary for this platform; the check
# below proves it runs here, and a machine where it cannot skips that suite, saying so.
DENO_PACKAGE="$(cd "$(dirname "$0")/../tools/deno" && pwd)"
if [ ! -f "$DENO_PACKAGE/node_modules/.package-lock.json" ] \
  || [ "$DENO_PACKAGE/package-lock.json" -nt "$DENO_PACKAGE/node_modules/.package-lock.json" ]; then
  echo "[setup] installing Deno in $DENO_PACKAGE"
  npm ci --prefix "$DENO_PACKAGE" --no-audit --no-fund --loglevel=error
fi
if ! "$DENO_PACKAGE/node_modules/.bin/deno" --version >/dev/null 2>&1; then
  echo "[setup] the Deno of $DENO_PACKAGE does not run on this machine; the edge-function tests will be skipped"
fi
