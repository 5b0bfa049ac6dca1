#!/bin/sh
# dpkg-shlibdeps, leaving out libsystemd0: its symbols carry no version, so it would be named a
# second time, without the version the package names it with.
exec dpkg-shlibdeps -xlibsystemd0 "$@"
