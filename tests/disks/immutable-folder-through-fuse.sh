#!/bin/sh
# Linux: an archive entry with an ordinary name, in an immutable folder seen
# through a FUSE passthrough (bindfs). The system refuses the new file with
# EPERM, as it refuses a name that FAT cannot hold; but "s0.cfg" is a name
# that every file system holds, so the run must give the remedy for a
# protected folder, not the one for a name the disk cannot hold:
#
#   immutable-folder-through-fuse.sh TOOL FOLDER
#
# FOLDER is a scratch folder of the test's own; the folder passed through
# and its mount point lie below it. The test skips (77) where the machine
# cannot mount through FUSE or mark a folder immutable (only root can).
set -u
tool=$1 folder=$2
. "$(dirname "$0")/../support/shell/helpers.sh"
PATH=$PATH:/usr/sbin:/sbin
for program in bindfs fusermount chattr python3; do
  command -v "$program" >/dev/null || { echo "skipped: $program is not installed"; exit 77; }
done
[ -e /dev/fuse ] || { echo "skipped: there is no /dev/fuse"; exit 77; }

if [ -d "$folder/real/game/pack" ]; then chattr -i "$folder/real/game/pack" 2>/dev/null; fi
rm -rf "$folder" && mkdir -p "$folder" || exit 1
folder=$(cd "$folder" && pwd -P)
real="$folder/real" disk="$folder/disk"
mkdir -p "$real/game/pack" "$disk" || exit 1

cp "$tool" "$real/game/elixir-unpack" || exit 1
one_entry_archive "$real/game/pack.ELIXIR" "s0.cfg" "held by the entry" || exit 1
if ! chattr +i "$real/game/pack" 2>"$folder/chattr"; then
  echo "skipped: the folder cannot be marked immutable here: $(cat "$folder/chattr")"
  exit 77
fi
if ! bindfs "$real" "$disk" 2>"$folder/mount"; then
  chattr -i "$real/game/pack"
  echo "skipped: the folder cannot be mounted through FUSE here: $(cat "$folder/mount")"
  exit 77
fi
trap 'fusermount -u "$disk" 2>/dev/null; chattr -i "$real/game/pack"' EXIT

game="$disk/game"
(cd "$folder" && "$game/elixir-unpack" >"$folder/output" 2>"$folder/errors")
status=$?

expected_output="STAGE 1
Processing .GZ files...
No files found in current directory or subdirectories.

STAGE 2
Processing .ELIXIR files...
Processing file 1 of 1: $game/pack.ELIXIR.
Failed to create output file."
expected_errors="elixir-unpack: $game/pack/s0.cfg: Operation not permitted
elixir-unpack: the folder is protected: copy the game folder to a folder you own, then run the tool there"

[ "$status" = 0 ] || fail "the tool ended with status $status"
same "$(cat "$folder/output")" "$expected_output" "standard output"
same "$(cat "$folder/errors")" "$expected_errors" "standard error"
listed=$(cd "$real" && find . | LC_ALL=C sort | tr '\n' ' ')
[ "$listed" = ". ./game ./game/elixir-unpack ./game/pack ./game/pack.ELIXIR " ] ||
  fail "the test's folder holds: $listed"
exit $failed
