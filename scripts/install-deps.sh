#!/bin/sh
# Installs what a fresh Debian 12 or Ubuntu machine lacks to build, test and
# package both the Linux and the Windows executable; with --native, only what the
# Linux executable needs. Safe to run again.
set -e
packages="cmake ninja-build g++ zlib1g-dev libboost-dev libfmt-dev"
[ "${1:-}" = --native ] ||
  packages="$packages googletest libgtest-dev g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 locales
  clang libclang-rt-14-dev valgrind zip tmux desktop-file-utils perl
  python3-gi dex kde-cli-tools dosfstools fusefat bindfs clang-format e2fsprogs btrfs-progs
  xfsprogs strace"
missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing="$missing $p"
done
[ -n "$missing" ] || exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing:$missing"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends $missing
