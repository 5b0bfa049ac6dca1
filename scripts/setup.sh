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
  locales
  python3 python3-pyatspi at-spi2-core dbus dbus-x11
  dpkg-dev file lintian desktop-file-utils systemd
  # the on-screen keyboard and the QML modules it loads; a window manager for its tests
  qt6-virtualkeyboard-plugin qml6-module-qtquick-virtualkeyboard qml6-module-qtquick
  qml6-module-qtquick-layouts qml6-module-qtquick-window qml6-module-qtqml qml6-module-qtqml-models
  qml6-module-qtqml-workerscript qml6-module-qt-labs-folderlistmodel
  openbox xdotool
  # kiosk mode: the website's QR code, the service manager's watchdog, and the tools its tests read windows with
  libqrencode-dev libsystemd-dev zbar-tools
  # the update server the README recommends, which an end-to-end test runs on loopback
  nginx
  # fbase-fleet reads the servers' rotated, gzipped access logs
  zlib1g-dev
  # bench/run_fleet.sh draws its figures with it
  python3-matplotlib
  # signed catalogues: the signatures' library, and minisign, which checks ours in the tests
  libsodium-dev minisign
  # the board in English: lupdate and lrelease, and the CMake module that runs lrelease
  qt6-l10n-tools qt6-tools-dev qt6-tools-dev-tools
  # speech: Qt TextToSpeech over speech-dispatcher and espeak-ng; Qt's CMake files for it need
  # the declarative module's; the end-to-end test records the voice with espeak-ng
  qt6-speech-dev qt6-speech-speechd-plugin qt6-declarative-dev speech-dispatcher speech-dispatcher-espeak-ng
  espeak-ng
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

# The locales whose display formats the tests check (Russian, as on the terminals, and one other).
wanted_locales=(ru_RU.UTF-8 en_US.UTF-8)
generate=()
for l in "${wanted_locales[@]}"; do
  locale -a 2>/dev/null | grep -qix "${l/UTF-8/utf8}" || generate+=("$l")
done
if [ ${#generate[@]} -gt 0 ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(sudo)
  for l in "${generate[@]}"; do
    "${as_root[@]}" sed -i "s/^# *\(${l} UTF-8\)/\1/" /etc/locale.gen
    grep -q "^${l} UTF-8" /etc/locale.gen || echo "${l} UTF-8" | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
  done
  "${as_root[@]}" locale-gen
fi

# The reference reader used as a test oracle.
if [ -f "$here/tests/oracle/package.json" ]; then
  (cd "$here/tests/oracle" && npm ci --no-audit --no-fund --loglevel=error)
fi
