#!/bin/sh
# Starts a persistent wine server for the prefix and boots the prefix, so
# that every test after it starts in milliseconds.
set -e
prefix=$1 wineserver=$2 wine=$3
mkdir -p "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d
# Fails when a server for the prefix is up already, which is as good.
"$wineserver" -p </dev/null >/dev/null 2>&1 || true
"$wine" wineboot </dev/null >/dev/null 2>&1
