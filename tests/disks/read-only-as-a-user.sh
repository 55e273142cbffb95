#!/bin/sh
# Linux: a run as a user who is not root (nobody, through setpriv) that meets
# what refuses root too: a disk mounted read-only, a folder marked immutable.
# Each gets its own remedy, and none offers sudo, which could not help:
#
#   read-only-as-a-user.sh TOOL FOLDER
#
# FOLDER is a scratch folder of the test's own; the game folders lie below
# it. The test skips (77) where the machine cannot mount a tmpfs, mark a
# folder immutable or run a program as nobody (only root can).
set -u
. "$(dirname "$0")/../support/shell/helpers.sh"
tool=$1 folder=$2
PATH=$PATH:/usr/sbin:/sbin
for program in setpriv chattr python3 mount; do
  command -v "$program" >/dev/null || { echo "skipped: $program is not installed"; exit 77; }
done
[ "$(id -u)" = 0 ] || { echo "skipped: only root mounts and marks folders immutable"; exit 77; }

[ -d "$folder/immutable/game" ] && chattr -i "$folder/immutable/game" 2>/dev/null
mountpoint -q "$folder/read-only" 2>/dev/null && umount "$folder/read-only"
rm -rf "$folder" && mkdir -p "$folder/read-only" "$folder/immutable/game" || exit 1
folder=$(cd "$folder" && pwd -P)
if ! setpriv --reuid=65534 --regid=65534 --clear-groups test -x "$tool"; then
  echo "skipped: nobody (uid 65534) cannot reach the tool at $tool"
  exit 77
fi

# game_in FOLDER: the tool and one chunked .GZ file in FOLDER.
game_in() {
  cp "$tool" "$1/elixir-unpack" && chmod 755 "$1/elixir-unpack" || exit 1
  python3 - "$1/music.pak.GZ" <<'PY' || exit 1
import struct, sys, zlib
stream = zlib.compress(b"music")
open(sys.argv[1], "wb").write(struct.pack(">I", len(stream)) + stream)
PY
}

# run_as_nobody GAME REASON REMEDY: runs the tool in GAME as nobody, which
# fails to create GAME/music.pak for REASON, with REMEDY after it.
run_as_nobody() {
  game=$1
  (cd "$folder" && setpriv --reuid=65534 --regid=65534 --clear-groups \
    "$game/elixir-unpack" >"$folder/output" 2>"$folder/errors")
  status=$?
  [ "$status" = 0 ] || fail "the tool ended with status $status in $game"
  same "$(cat "$folder/output")" "STAGE 1
Processing .GZ files...
Processing file 1 of 1: $game/music.pak.GZ.
Failed to create output file." "standard output in $game"
  same "$(cat "$folder/errors")" "elixir-unpack: $game/music.pak: $2
elixir-unpack: $3" "standard error in $game"
  listed=$(cd "$game" && find . | LC_ALL=C sort | tr '\n' ' ')
  same "$listed" ". ./elixir-unpack ./music.pak.GZ " "what $game holds"
}

read_only="$folder/read-only"
# Room for the tool (a sanitized build is tens of megabytes) and 4 MiB more.
kibibytes=$(( $(wc -c <"$tool") / 1024 + 4096 ))
if ! mount -t tmpfs -o "size=${kibibytes}k" elixir-test "$read_only" 2>"$folder/mount"; then
  echo "skipped: a tmpfs cannot be mounted here: $(cat "$folder/mount")"
  exit 77
fi
trap 'umount "$read_only" 2>/dev/null; chattr -i "$folder/immutable/game" 2>/dev/null' EXIT
game_in "$read_only"
mount -o remount,ro "$read_only" || fail_now "the tmpfs cannot be mounted again read-only"
run_as_nobody "$read_only" "Read-only file system" \
  "the disk is mounted read-only: remount it writable, or copy the game folder to a writable disk"

immutable="$folder/immutable/game"
game_in "$immutable"
if ! chattr +i "$immutable" 2>"$folder/chattr"; then
  echo "skipped: the folder cannot be marked immutable here: $(cat "$folder/chattr")"
  exit 77
fi
run_as_nobody "$immutable" "Operation not permitted" \
  "the folder is marked immutable: clear the mark (chattr -i, as root), then run again"
exit $failed
