#!/bin/sh
# Makes, from the Linux side, what a Windows process under Wine cannot make
# itself: Wine's CreateSymbolicLinkW reports success and makes nothing, and
# Windows has no call for a Linux named pipe. The Windows tests start this
# script through CreateProcessW (see tests/support/windows), with Linux paths:
#
#   make-special-file.sh ANSWER link TARGET LINK   a symbolic link
#   make-special-file.sh ANSWER pipe PATH          a named pipe
#   make-special-file.sh ANSWER remove PATH...     removes links, pipes and folders
#   make-special-file.sh ANSWER names FOLDER NAME... makes FOLDER with empty files,
#                                                   each NAME a printf %b text
#   make-special-file.sh ANSWER protect PATH       no file can be made in the folder, nor
#                                                  the file changed (chattr +i)
#   make-special-file.sh ANSWER unprotect PATH     undoes protect
#   make-special-file.sh ANSWER tmpfs FOLDER [SIZE] mounts a tmpfs there (4m unless SIZE says)
#   make-special-file.sh ANSWER bind SOURCE PATH   bind-mounts SOURCE on PATH
#   make-special-file.sh ANSWER read-only PATH     mounts PATH's mount again read-only
#   make-special-file.sh ANSWER unmount PATH       unmounts PATH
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
  remove) [ $# -ge 1 ] && error=$(rm -rf -- "$@" 2>&1) ;;
  names) [ $# -ge 2 ] && error=$(folder=$1 && shift && mkdir -- "$folder" &&
    for name; do : >"$folder/$(printf '%b' "$name")" || exit; done 2>&1) ;;
  protect) [ $# -eq 1 ] && error=$(chattr +i -- "$1" 2>&1) ;;
  unprotect) [ $# -eq 1 ] && error=$(chattr -i -- "$1" 2>&1) ;;
  tmpfs) [ $# -eq 1 ] || [ $# -eq 2 ] &&
    error=$(mount -t tmpfs -o "size=${2:-4m}" elixir-test "$1" 2>&1) ;;
  bind) [ $# -eq 2 ] && error=$(mount --bind -- "$1" "$2" 2>&1) ;;
  read-only) [ $# -eq 1 ] && error=$(mount -o remount,ro -- "$1" 2>&1) ;;
  unmount) [ $# -eq 1 ] && error=$(umount -- "$1" 2>&1 || umount -l -- "$1" 2>&1) ;;
  *) false ;;
esac
status=$?
[ $status -eq 0 ] && error=made
[ -n "$error" ] || error="usage: make-special-file.sh ANSWER link TARGET LINK | pipe PATH | \
remove PATH... | names FOLDER NAME... | protect|unprotect PATH | tmpfs FOLDER [SIZE] | \
bind SOURCE PATH | read-only PATH | unmount PATH"
printf '%s\n' "$error" >"$answer.part" && mv -f -- "$answer.part" "$answer"
