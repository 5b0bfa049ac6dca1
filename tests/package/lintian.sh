#!/bin/sh
# Runs lintian over the package make_package.py left in $1: every tag is shown; an error or any
# hardening tag (the programs are built with Debian's hardening flags) fails.
set -eu
status=0
for deb in "$1"/vestograd_*.deb; do
    report=$(lintian --display-info --pedantic --fail-on error "$deb") || status=1
    [ -z "$report" ] || printf '%s\n' "$report"
    if printf '%s\n' "$report" | grep -q ' hardening-'; then
        echo "FAIL: hardening tags in $deb"
        status=1
    fi
done
[ $status -eq 0 ] && echo "ok: lintian reports no error and no hardening tag"
exit $status
