#!/bin/sh
# Makes a fresh place for one timed run, outside the timing:
#
#   prepare.sh SOURCE DEST [TOOL]
#
# DEST becomes a copy of SOURCE (an empty folder when SOURCE is "-", nothing
# at all when SOURCE is "none"), with TOOL copied into it when given. Then
# everything is flushed to disk, so that no earlier run's write-back falls
# into the next timing.
set -e
source=$1 dest=$2 tool=$3
rm -rf "$dest"
case $source in
  none) ;;
  -) mkdir -p "$dest" ;;
  *) cp -a "$source" "$dest" ;;
esac
if [ -n "$tool" ]; then cp "$tool" "$dest/"; fi
sync
