#!/bin/sh
# Makes a fresh place for one timed run, outside the timing:
#
#   prepare.sh SOURCE DEST MIB [TOOL]
#
# DEST becomes a copy of SOURCE (an empty folder when SOURCE is "-", nothing
# at all when SOURCE is "none"), with TOOL copied into it when given. Then
# everything is flushed to disk, so that no earlier run's write-back falls
# into the next timing, and MIB MiB of memory are touched (see below).
set -e
source=$1 dest=$2 mib=$3 tool=$4
rm -rf "$dest"
case $source in
  none) ;;
  -) mkdir -p "$dest" ;;
  *) cp -a "$source" "$dest" ;;
esac
if [ -n "$tool" ]; then cp "$tool" "$dest/"; fi
sync

# A virtual machine may hand memory that has been free for a few seconds
# back to its host (free page reporting); the next program to touch it then
# waits for the host to back it again, page by page, which made the same
# run up to three times slower. Touching and freeing MIB MiB (at most half
# of the free memory) right before the timed command gives every command
# memory that the host still backs, as on a machine of its own.
free_kib=$(awk '/^MemFree:/ { print $2 }' /proc/meminfo)
python3 -c 'import sys; bytearray(b"\1") * min(int(sys.argv[1]) << 20, int(sys.argv[2]) << 9)' \
  "$mib" "$free_kib"
