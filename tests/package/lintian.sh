#!/bin/sh
# Runs lintian over the package make_package.py left in $1: every tag is shown, an error fails.
set -eu
for deb in "$1"/vestograd_*.deb; do
    lintian --display-info --pedantic --fail-on error "$deb"
done
echo "ok: lintian reports no error"
