#!/usr/bin/env bash
# Installs what building and testing need on Debian 12; skips what is present.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth x11-utils libxtst6 imagemagick
  fonts-wine fonts-dejavu-core fontconfig
  mdbtools
  python3 python3-pyatspi at-spi2-core dbus dbus-x11
  dpkg-dev file lintian desktop-file-utils systemd
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

# Node.js may come from elsewhere than Debian (with its own npm); take Debian's only when absent.
command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)

if [ ${#missing[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${as_root[@]}" apt-get update
  "${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The reference reader used as a test oracle.
if [ -f "$here/tests/oracle/package.json" ]; then
  (cd "$here/tests/oracle" && npm ci --no-audit --no-fund --loglevel=error)
fi
