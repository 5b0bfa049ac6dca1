#!/usr/bin/env bash
# Fresh Debian 12: installs what is missing, builds, makes the demo catalogue and starts the board,
# with a local update server publishing the demo catalogue so the refresh can be seen working
# (--no-update-server: without it; the refresh then reports that the server cannot be reached).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
# Only what runs here: the board and its tools, not the tests.
cmake -S "$here" -B "$here/build" -G Ninja
cmake --build "$here/build" --parallel --target vestograd fbase-build fbase-dump fbase-fleet
work="$here/build/demo-run"
mkdir -p "$work/data" "$work/update-server"
# From the working directory, so the catalogue gets the password the board will read there.
cd "$work"
# The demo's own key pair, made once in the build folder and left unsealed, as a demo has no
# operator to type a password; a real operator's key is sealed and kept off the boards.
if [ ! -e "$work/keys/demo.key" ]; then
  mkdir -p "$work/keys"
  "$here/build/bin/fbase-build" --new-key "$work/keys/demo.key" --no-key-password --quiet >/dev/null
fi
key=$(sed -n 2p "$work/keys/demo.pub")
# The category tiles search here and the details panels offer their cards to take away, so a
# newcomer sees what they do, and the board installs only catalogues signed by the demo key; an
# operator's own vestograd.ini in this folder is left as it is (one an older version of this
# script wrote is replaced).
ini=$(cat "$work/vestograd.ini" 2>/dev/null || true)
if [ ! -e "$work/vestograd.ini" ] || [ "$ini" = "$(printf '[General]\nCategoryTiles=1')" ] ||
  [ "$ini" = "$(printf '[General]\nCategoryTiles=1\nCatalogueKey=%s' "$key")" ]; then
  printf '[General]\nCategoryTiles=1\nTakeAway=1\nCatalogueKey=%s\n' "$key" >"$work/vestograd.ini.new"
  mv "$work/vestograd.ini.new" "$work/vestograd.ini"
fi
"$here/build/bin/fbase-build" --out "$work/data/fbase.mdb" "$here/demo"
if [ "${1:-}" = "--no-update-server" ]; then
  exec "$here/build/bin/vestograd"
fi
# Published as an operator would: a signed catalogue under /fbase.mdb, its signature beside it,
# on a static web server at the build's default UpdateServerUrl (http://127.0.0.1:8080/fbase.mdb).
"$here/build/bin/fbase-build" --sign "$work/keys/demo.key" --out "$work/update-server/fbase.mdb" "$here/demo"
python3 -m http.server 8080 --bind 127.0.0.1 --directory "$work/update-server" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
"$here/build/bin/vestograd"
