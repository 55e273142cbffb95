#!/bin/sh
# Ends the wine server that start-server.sh started for this test run, and
# every Wine process of the prefix with it; a server of another run is left
# alone. The clean-up of the persistent_wine_server fixture.
#   stop-server.sh PREFIX WINESERVER
set -u
prefix=$1 wineserver=$2
export WINEPREFIX="$prefix"
claim=$prefix/test-run
owner=""
[ -f "$claim" ] && read -r owner server <"$claim"
if [ "$owner" != "$PPID" ]; then
  echo "the prefix's server is not this run's: left alone"
  exit 0
fi
"$wineserver" -k
timeout 60 "$wineserver" -w
rm -f "$claim"
