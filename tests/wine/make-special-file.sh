#!/bin/sh
# Makes, from the Linux side, what a Windows process under Wine cannot make
# itself: Wine's CreateSymbolicLinkW reports success and makes nothing, and
# Windows has no call for a Linux named pipe. The Windows tests start this
# script through CreateProcessW (see tests/support/windows), with Linux paths:
#
#   make-special-file.sh ANSWER link TARGET LINK   a symbolic link
#   make-special-file.sh ANSWER pipe PATH          a named pipe
#   make-special-file.sh ANSWER remove PATH...     removes links and pipes
#   make-special-file.sh ANSWER protect FOLDER     no file can be made in it (chattr +i)
#   make-special-file.sh ANSWER unprotect FOLDER   undoes protect
#   make-special-file.sh ANSWER small-disk FOLDER  mounts a 64 KiB tmpfs on it
#   make-special-file.sh ANSWER unmount FOLDER     undoes small-disk
#
# Links are removed here too: Wine's DeleteFileW on a link to a file deletes
# the file it leads to, and would delete /dev/full itself for a user who may.
#
# Wine gives the Windows side no handle to wait on for a Linux process, so
# the answer is written to ANSWER last, whole, by a rename: "made", or why not.
answer=$1 kind=$2
shift 2
case $kind in
  link) [ $# -eq 2 ] && error=$(ln -s -- "$1" "$2" 2>&1) ;;
  pipe) [ $# -eq 1 ] && error=$(mkfifo -- "$1" 2>&1) ;;
  remove) [ $# -ge 1 ] && error=$(rm -f -- "$@" 2>&1) ;;
  protect) [ $# -eq 1 ] && error=$(chattr +i -- "$1" 2>&1) ;;
  unprotect) [ $# -eq 1 ] && error=$(chattr -i -- "$1" 2>&1) ;;
  small-disk) [ $# -eq 1 ] && error=$(mount -t tmpfs -o size=64k tmpfs "$1" 2>&1) ;;
  unmount) [ $# -eq 1 ] && error=$(umount "$1" 2>&1) ;;
  *) false ;;
esac
status=$?
[ $status -eq 0 ] && error=made
[ -n "$error" ] || error="usage: make-special-file.sh ANSWER link TARGET LINK | pipe PATH | remove PATH... | protect|unprotect|small-disk|unmount FOLDER"
printf '%s\n' "$error" >"$answer.part" && mv -f -- "$answer.part" "$answer"
