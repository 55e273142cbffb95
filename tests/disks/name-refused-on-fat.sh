#!/bin/sh
# Linux: an archive entry whose name the disk's file system cannot hold.
# A game folder on a FAT image mounted through FUSE (fusefat) holds the
# tool and an EARC archive whose one entry is "a?b.txt": a name the tool's
# own rules allow on Linux, and FAT refuses (EPERM). The run must say
# "Failed to create output file.", give the system's cause with the path,
# then the remedy for a name the disk cannot hold, and write no file (the
# archive's folder for its entries is made, and stays empty):
#
#   name-refused-on-fat.sh TOOL FOLDER
#
# FOLDER is a scratch folder of the test's own; the image and its mount
# point lie below it. The test skips (77) where the machine cannot make or
# mount the image.
set -u
tool=$1 folder=$2
. "$(dirname "$0")/../support/shell/helpers.sh"
PATH=$PATH:/usr/sbin:/sbin
for program in mkfs.vfat fusefat fusermount python3; do
  command -v "$program" >/dev/null || { echo "skipped: $program is not installed"; exit 77; }
done
[ -e /dev/fuse ] || { echo "skipped: there is no /dev/fuse"; exit 77; }

rm -rf "$folder" && mkdir -p "$folder" || exit 1
folder=$(cd "$folder" && pwd -P)
image="$folder/fat.img" disk="$folder/disk"
mkdir "$disk" || exit 1
trap 'fusermount -u "$disk" 2>/dev/null' EXIT

# Room for the tool (a sanitized build is tens of megabytes) and 4 MiB more,
# in KiB as mkfs.vfat counts.
kibibytes=$(( $(wc -c <"$tool") / 1024 + 4096 ))
mkfs.vfat -C "$image" "$kibibytes" >"$folder/mkfs" 2>&1 || { cat "$folder/mkfs"; exit 1; }
if ! fusefat -o rw+ "$image" "$disk" 2>"$folder/mount"; then
  echo "skipped: the FAT image cannot be mounted here: $(cat "$folder/mount")"
  exit 77
fi

game="$disk/game"
mkdir "$game" && cp "$tool" "$game/elixir-unpack" || exit 1
one_entry_archive "$game/pack.ELIXIR" "a?b.txt" "held by the entry" || exit 1

(cd "$folder" && "$game/elixir-unpack" >"$folder/output" 2>"$folder/errors")
status=$?

expected_output="STAGE 1
Processing .GZ files...
No files found in current directory or subdirectories.

STAGE 2
Processing .ELIXIR files...
Processing file 1 of 1: $game/pack.ELIXIR.
Failed to create output file."
expected_errors="elixir-unpack: $game/pack/a?b.txt: Operation not permitted
elixir-unpack: this disk's file system cannot hold that name; unpack on an NTFS or ext4 disk"

[ "$status" = 0 ] || fail "the tool ended with status $status"
same "$(cat "$folder/output")" "$expected_output" "standard output"
same "$(cat "$folder/errors")" "$expected_errors" "standard error"
listed=$(cd "$game" && find . | LC_ALL=C sort | tr '\n' ' ')
[ "$listed" = ". ./elixir-unpack ./pack ./pack.ELIXIR " ] ||
  fail "the game folder holds: $listed"
exit $failed
