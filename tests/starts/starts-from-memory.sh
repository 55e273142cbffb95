#!/bin/sh
# Linux: starts of the tool that leave it no folder of its own. Each must
# end both stages with "Could not build wildcard path." and the cause "the
# folder of the tool's executable is unknown", and write nothing anywhere:
#
#   starts-from-memory.sh TOOL FOLDER
#
# 1. From a memfd (fexecve), as root and as an unprivileged user: its
#    mapping's name, "/memfd:elixir-unpack (deleted)", names no file.
# 2. From a memfd named "decoy/elixir-unpack", beside a folder
#    "/memfd:decoy" that the name would lead to (made only as root, below
#    the root folder, and removed again).
# 3. By fexecve, inside a chroot with its own /proc, of the tool opened
#    outside it: the path of the tool's file leads, inside the chroot, to a
#    folder of another tree that holds a .GZ file and a copy of the tool.
# FOLDER is a scratch folder of the test's own; every tree lies below it.
set -u
tool=$1 folder=$2
. "$(dirname "$0")/../support/shell/helpers.sh"
rm -rf "$folder" && mkdir -p "$folder" || exit 1
folder=$(cd "$folder" && pwd -P)
# What the runs print is kept apart from the trees they must leave alone.
printed=$(mktemp -d) || exit 1
trap 'rm -rf "$printed"' EXIT

expected_output="STAGE 1
Processing .GZ files...
Could not build wildcard path.

STAGE 2
Processing .ELIXIR files...
Could not build wildcard path."
expected_errors="elixir-unpack: the folder of the tool's executable is unknown
elixir-unpack: the folder of the tool's executable is unknown"

# A .GZ file of one chunk, which a run that found it would decode.
write_gz() {
  python3 -c 'import sys, zlib, struct
data = zlib.compress(b"would be decoded")
open(sys.argv[1], "wb").write(struct.pack(">I", len(data)) + data)' "$1"
}

# Every file and folder below the folders given, with its size and time; a
# /proc mounted in the jail is no tree of files.
files_below() {
  find "$@" -path "$folder/jail/proc" -prune -o -printf '%p %s %T@\n' 2>/dev/null | LC_ALL=C sort
}

# Starts the tool as $1 describes (python below), from the folder $2, and
# checks what it printed and that the folders listed after it are as they
# were.
start() {
  how=$1 from=$2
  shift 2
  before=$(files_below "$folder" "$@")
  python3 - "$how" "$tool" "$from" "$folder" >"$printed/output" 2>"$printed/errors" <<'EOF'
import os, sys
how, tool, start_from, folder = sys.argv[1:5]
kind, _, detail = how.partition(":")
data = open(tool, "rb").read()
if kind == "memfd":
    name, _, user = detail.partition(":")
    fd = os.memfd_create(name, 0)
    os.write(fd, data)
    if user:
        os.setgid(65534)
        os.setgroups([])
        os.setuid(65534)
    os.chdir(start_from)
    os.execve(fd, ["elixir-unpack"], {})
elif kind == "chroot":
    fd = os.open(tool, os.O_RDONLY)
    os.chroot(detail)
    os.chdir("/")
    os.execve(fd, ["elixir-unpack"], {})
EOF
  status=$?
  [ "$status" = 0 ] || fail "$how: status $status"
  same "$(cat "$printed/output")" "$expected_output" "$how: standard output"
  same "$(cat "$printed/errors")" "$expected_errors" "$how: standard error"
  after=$(files_below "$folder" "$@")
  [ "$before" = "$after" ] || { fail "$how: the files changed:"; echo "$before" >"$printed/before"
    echo "$after" | diff "$printed/before" -; }
}

if [ "$(id -u)" != 0 ]; then
  echo "skipped: the start as another user, the decoy folder at the root and the chroot" \
    "need root"
  exit 77
fi

mkdir -p "$folder/game" && write_gz "$folder/game/g.GZ" || exit 1
chmod 755 "$folder" "$folder/game"

echo "1. from a memfd, as root and as an unprivileged user"
start "memfd:elixir-unpack" "$folder/game"
start "memfd:elixir-unpack:nobody" "$folder/game"

echo "2. from a memfd whose name holds a '/'"
decoy="/memfd:decoy"
if [ -e "$decoy" ]; then
  fail "$decoy exists already"
else
  mkdir "$decoy" && write_gz "$decoy/d.GZ" || exit 1
  start "memfd:decoy/elixir-unpack" "$folder/game" "$decoy"
  rm -rf "$decoy"
fi

echo "3. by fexecve into a chroot"
jail="$folder/jail"
mkdir -p "$jail$folder" && cp "$tool" "$folder/elixir-unpack" || exit 1
# Inside the jail the tool's path leads to a copy of it, another file,
# beside a .GZ file; the libraries the tool loads are there too.
cp "$tool" "$jail$folder/elixir-unpack" && write_gz "$jail$folder/j.GZ" || exit 1
for library in $(ldd "$tool" | grep -o '/[^ ]*'); do
  mkdir -p "$jail$(dirname "$library")" && cp -L "$library" "$jail$library" || exit 1
done
# The jail has a /proc of its own, as a chroot to run programs in has: the
# tool reads its mapping there, and the path that names it.
mkdir -p "$jail/proc" || exit 1
if mount -t proc proc "$jail/proc" 2>"$printed/mount"; then
  tool="$folder/elixir-unpack"
  start "chroot:$jail" "/"
  umount "$jail/proc"
else
  echo "skipped: no /proc can be mounted in the chroot here: $(cat "$printed/mount")"
fi
exit $failed
