#!/bin/sh
# Linux: archive entries' data copied by the kernel (copy_file_range), on
# real file systems: ext4, Btrfs and XFS images on loop devices, a tmpfs,
# and a FUSE passthrough (bindfs) over the ext4 one. Each holds a game folder
# with the tool and two EARC archives that this test writes: entries of 0
# bytes, small, exactly 1 MiB, over 1 MiB and no multiple of the tool's
# 1 MiB piece, at offsets aligned to 64 KiB and at odd ones, an entry that
# replaces an earlier one of its name, and an archive of many entries. Every
# entry's file must hold the entry's bytes, standard output and standard
# error must be the lines of any run, and strace must show the kernel
# copying the entries that it copies no slower than the tool: those whose
# data begin on a 4 KiB block of the archive and those of at most 16 KiB
# (the tool copies the others itself); on Btrfs and XFS the entries whose
# data lie block-aligned in the archive must share its extents (filefrag -v
# tells "shared"):
#
#   entries-copied-by-the-kernel.sh TOOL FOLDER
#
# Then a disk too small for an entry: the kernel's copy meets the full disk
# (on a small ext4 image holding the archive), or declines to copy at all
# (EXDEV: the archive's folder is a small tmpfs over a folder of the ext4
# image), and either way the run ends with "Write failure." and the cause
# and incomplete file of the tool's own writes.
#
# FOLDER is a scratch folder of the test's own; the images and their mount
# points lie below it. The test skips (77) where the machine cannot make or
# mount these file systems (only root can) or lacks the programs.
set -u
tool=$1 folder=$2
. "$(dirname "$0")/../support/shell/helpers.sh"
PATH=$PATH:/usr/sbin:/sbin
for program in python3 mount umount mountpoint losetup mkfs.ext4 mkfs.btrfs mkfs.xfs bindfs \
  fusermount strace filefrag; do
  command -v "$program" >/dev/null || { echo "skipped: $program is not installed"; exit 77; }
done
[ "$(id -u)" = 0 ] || { echo "skipped: only root makes and mounts file systems"; exit 77; }
[ -e /dev/fuse ] || { echo "skipped: there is no /dev/fuse"; exit 77; }
if ! strace -f -qq -e trace=none true 2>"${TMPDIR:-/tmp}/strace.$$"; then
  echo "skipped: strace cannot trace a program here: $(cat "${TMPDIR:-/tmp}/strace.$$")"
  rm -f "${TMPDIR:-/tmp}/strace.$$"
  exit 77
fi
rm -f "${TMPDIR:-/tmp}/strace.$$"

# Every mount point, those inside another first.
mounts="fuse ext4/declined/game/full tmpfs ext4 btrfs xfs small"
unmount_all() {
  for name in $mounts; do
    mountpoint -q "$folder/$name" 2>/dev/null || continue
    if [ "$name" = fuse ]; then fusermount -u "$folder/$name"; else umount "$folder/$name"; fi
  done
}
[ -d "$folder" ] && unmount_all
rm -rf "$folder" && mkdir -p "$folder" || exit 1
folder=$(cd "$folder" && pwd -P)
trap unmount_all EXIT

# write_archives FOLDER EXPECTED: the two archives in FOLDER, in EXPECTED the
# files that unpacking them must give, and in FOLDER/bytes how many bytes of
# data the kernel is to copy: those of the entries that begin on a block or
# hold at most 16 KiB.
write_archives() {
  earc_python "$1" "$2" <<'PY'
import os, random, sys
folder, expected = sys.argv[1], sys.argv[2]
MiB = 1 << 20
total = 0

def data(name, size):
    return random.Random(name).randbytes(size)

def unpacked(name, entries, data_start):
    global total
    archive(os.path.join(folder, name + ".ELIXIR"),
            [(entry.encode(), d) for entry, d in entries], data_start)
    os.makedirs(os.path.join(expected, name))
    position = data_start
    for entry, d in entries:
        if position % 4096 == 0 or len(d) <= 16 * 1024:
            total += len(d)
        position += len(d)
        with open(os.path.join(expected, name, entry), "wb") as out:
            out.write(d)

# The first two lie at offsets that are multiples of 64 KiB, the data after
# the small entry at odd ones.
unpacked("pack", [
    ("aligned.bin", data("aligned", 2 * MiB)),
    ("exact.bin", data("exact", MiB)),
    ("empty.bin", b""),
    ("small.txt", b"a small entry\n"),
    ("twice.txt", b"the first of two entries of this name\n"),
    ("big.bin", data("big", 2 * MiB + MiB // 2 + 7)),
    ("odd.bin", data("odd", 100003)),
    ("twice.txt", b"the second, which replaces the first\n"),
], 64 * 1024)
unpacked("many", [("e%03d.dat" % i, data("e%d" % i, i * 37 % 5000)) for i in range(400)],
        28 + 400 * 56)
open(os.path.join(folder, "bytes"), "w").write("%d\n" % total)
PY
}

# big_archive PATH SIZE: an archive of a small entry and one of SIZE bytes,
# which begins on a block, so that the kernel copies both.
big_archive() {
  earc_python "$1" "$2" <<'PY'
import random, sys
archive(sys.argv[1], [(b"first.txt", b"fits\n"),
                      (b"big.bin", random.Random(1).randbytes(int(sys.argv[2])))], 4096 - 5)
PY
}

source="$folder/source" expected="$folder/expected"
mkdir "$source" "$expected" || exit 1
write_archives "$source" "$expected" || fail_now "the archives cannot be written"

# image NAME KIND KIBIBYTES [MKFS OPTION...]: a file system of KIND in an
# image of that size, mounted through a loop device on FOLDER/NAME.
image() {
  name=$1 kind=$2 size=$3
  shift 3
  mkdir "$folder/$name" && truncate -s "${size}k" "$folder/$name.img" || exit 1
  mkfs."$kind" -q "$@" "$folder/$name.img" >"$folder/mkfs" 2>&1 || {
    cat "$folder/mkfs"
    fail_now "mkfs.$kind made no file system"
  }
  if ! mount -o loop "$folder/$name.img" "$folder/$name" 2>"$folder/mount"; then
    echo "skipped: $kind cannot be mounted on a loop device here: $(cat "$folder/mount")"
    exit 77
  fi
}

# game DISK ARCHIVE...: a game folder on DISK with the tool and the
# archives, which lie in FOLDER/source.
game() {
  mkdir "$1/game" && cp "$tool" "$1/game/elixir-unpack" || exit 1
  game=$1/game
  shift
  for archive in "$@"; do cp "$source/$archive" "$game/" || exit 1; done
}

# run GAME NAME: runs the tool in GAME under strace, which writes each
# copy_file_range to FOLDER/NAME.trace; standard output goes to
# FOLDER/NAME.output, standard error to FOLDER/NAME.errors. A sanitized
# build checks no leaks there (LeakSanitizer cannot run under ptrace); its
# other checks stay.
run() {
  (cd "$folder" && ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" \
    strace -f -qq -e trace=copy_file_range -o "$folder/$2.trace" \
    "$1/elixir-unpack" >"$folder/$2.output" 2>"$folder/$2.errors" </dev/null)
  status=$?
  [ "$status" = 0 ] || fail "$2: the tool ended with status $status"
}

# copied TRACE: each call in TRACE as the bytes it was asked to copy and
# those it copied, -1 where it failed.
copied() {
  call='copy_file_range([0-9]*, \[[0-9]*\], [0-9]*, NULL, \([0-9]*\), 0) = \(-*[0-9]*\)'
  sed -n "s/.*$call.*/\\1 \\2/p" "$1"
}

# shared FILE: true where every extent of FILE is shared with another file.
shared() {
  sync
  filefrag -v "$1" >"$folder/extents" || return 1
  ! grep -E '^ *[0-9]+:' "$folder/extents" | grep -qv shared
}

# Room for this many KiB and for the tool (a sanitized build is tens of
# megabytes), in KiB.
room() {
  echo $(( $(wc -c <"$tool") / 1024 + $1 ))
}

# ext4 holds three games: its own, the one passed through FUSE, and the one
# whose entries go to a tmpfs.
image ext4 ext4 "$(room $(( 65536 + 2 * $(room 0) )))"
image btrfs btrfs "$(room 131072)"
image xfs xfs "$(room 307200)"
mkdir "$folder/tmpfs" || exit 1
if ! mount -t tmpfs -o "size=$(room 65536)k" elixir-test "$folder/tmpfs" 2>"$folder/mount"; then
  echo "skipped: a tmpfs cannot be mounted here: $(cat "$folder/mount")"
  exit 77
fi
mkdir "$folder/ext4/passed" "$folder/fuse" || exit 1
if ! bindfs "$folder/ext4/passed" "$folder/fuse" 2>"$folder/mount"; then
  echo "skipped: a folder cannot be mounted through FUSE here: $(cat "$folder/mount")"
  exit 77
fi

listing_expected=$( (cd "$expected" && find . && printf '%s\n' ./elixir-unpack ./many.ELIXIR \
  ./pack.ELIXIR) | LC_ALL=C sort)
for disk in ext4 btrfs xfs tmpfs fuse; do
  game "$folder/$disk" many.ELIXIR pack.ELIXIR
  run "$game" "$disk"
  same "$(cat "$folder/$disk.output")" "STAGE 1
Processing .GZ files...
No files found in current directory or subdirectories.

STAGE 2
Processing .ELIXIR files...
Processing file 1 of 2: $game/many.ELIXIR.
Processing file 2 of 2: $game/pack.ELIXIR." "standard output on $disk"
  same "$(cat "$folder/$disk.errors")" \
    "elixir-unpack: $game/pack.ELIXIR: entry 8 replaces entry 5 of the same name" \
    "standard error on $disk"
  same "$(cd "$game" && find . | LC_ALL=C sort)" "$listing_expected" "the game folder on $disk"
  same "$(find "$folder/$disk" -mindepth 1 -maxdepth 1 ! -name lost+found ! -name passed \
    -printf '%f\n')" game "what $disk holds"
  diff -r "$expected" "$game" >"$folder/$disk.diff" 2>&1
  grep -v '^Only in' "$folder/$disk.diff" && fail "$disk: the entries' files differ"
  # The kernel copied every byte of those entries, each call all it was asked.
  same "$(copied "$folder/$disk.trace" | awk '$1 != $2 { print "short: " $0 }
    { sum += $2 } END { print sum }')" "$(cat "$source/bytes")" "the kernel's copies on $disk"
done
for disk in btrfs xfs; do
  for entry in aligned.bin exact.bin; do
    shared "$folder/$disk/game/pack/$entry" ||
      fail "$disk: $entry shares no extent with the archive: $(cat "$folder/extents")"
  done
done

# size_of FILE: the size of FILE in the tool's words for an amount of bytes.
size_of() {
  python3 - "$1" <<'PY'
import os, sys
n = os.path.getsize(sys.argv[1])
print(f"{n / 1e6:.1f} MB" if n >= 1e6 else f"{n / 1e3:.1f} kB" if n >= 1e3 else f"{n} B")
PY
}

# full_disk GAME NAME: the run of GAME ended at the full disk, where
# GAME/full/big.bin holds what the disk took.
full_disk() {
  big="$1/full/big.bin"
  same "$(cat "$folder/$2.output")" "STAGE 1
Processing .GZ files...
No files found in current directory or subdirectories.

STAGE 2
Processing .ELIXIR files...
Processing file 1 of 1: $1/full.ELIXIR.
Write failure." "standard output on the full disk $2"
  same "$(cat "$folder/$2.errors")" "elixir-unpack: $big: No space left on device; the file stays incomplete, holding $(size_of "$big")
elixir-unpack: the disk is full: free some space; unpacked data can take many times the packed size" \
    "standard error on the full disk $2"
  same "$(cat "$1/full/first.txt")" "fits" "the entry before the big one on $2"
}

# The kernel meets the full disk: an ext4 image that holds the tool, with an
# eighth more for the file system's own, and the archive, with room for
# three quarters of its big entry's data (none kept for root).
image small ext4 "$(( $(room 8192) + $(room 0) / 8 ))" -m 0
game "$folder/small"
available=$(df --output=avail -B1 "$folder/small" | tail -n 1)
big_archive "$game/full.ELIXIR" $(( available * 4 / 7 ))
run "$game" small
full_disk "$game" small
copied "$folder/small.trace" | tail -n 1 | awk '$1 == $2 { exit 1 }' ||
  fail "the kernel's last copy took all it was asked: $(tail -n 1 "$folder/small.trace")"

# The kernel declines to copy from ext4 to a tmpfs (EXDEV), once for the
# archive: the tool copies every entry itself, and meets the full tmpfs.
mkdir "$folder/ext4/declined" && game "$folder/ext4/declined" || exit 1
big_archive "$game/full.ELIXIR" $(( 2 * 1024 * 1024 + 5 ))
mkdir "$game/full" && mount -t tmpfs -o size=1m elixir-test "$game/full" ||
  fail_now "a small tmpfs cannot be mounted in the game folder"
run "$game" declined
full_disk "$game" declined
same "$(copied "$folder/declined.trace")" "5 -1" "the kernel's copies from ext4 to a tmpfs" ||
  cat "$folder/declined.trace"
grep -q EXDEV "$folder/declined.trace" || fail "the kernel's copy to a tmpfs failed for another cause"
exit $failed
