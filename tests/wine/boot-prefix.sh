#!/bin/sh
# Makes and boots the tests' Wine prefix at build time, in the locale of the
# environment, so that no test program, its discovery included, is the first
# to start Wine there. Waits for the prefix's server and its helpers to end,
# so that the prefix is whole on disk when the build goes on. The mark
# "booted" is written last.
#   boot-prefix.sh PREFIX WINESERVER WINE
set -eu
prefix=$1 wineserver=$2 wine=$3
export WINEPREFIX="$prefix"
rm -f "$prefix/booted"
mkdir -p "$prefix"
if ! "$wine" wineboot </dev/null >"$prefix/boot.log" 2>&1; then
  cat "$prefix/boot.log"
  echo "wineboot failed for the prefix $prefix"
  exit 1
fi
"$wineserver" -w
: >"$prefix/booted"
