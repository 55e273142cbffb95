#!/bin/sh
# Runs one Windows test program under Wine, for CTest and its test discovery:
#   run-under-wine.sh WINE PROGRAM [ARGUMENT...]
# A program that ends with a status other than 0 is named with that status
# on standard error, so that a run that dies before it prints anything still
# shows why; Wine's own messages (the loader's, a lost server) go there too.
#
# Two faults of Wine's own, seen about once in a hundred runs, are run again,
# twice at most, each time with a line that says so:
# - the program printed nothing at all, so it never reached its main (every
#   test program prints first thing);
# - the program passed, and Wine's loader then failed its own check at exit
#   ("Inconsistency detected by ld.so", status 127).
# A program that printed a failure is never run again.
wine=$1
shift
program=$(basename -- "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
out=$work/out err=$work/err

# Why the run failed by a fault of Wine's, or nothing.
wine_fault() {
  if [ ! -s "$out" ] && [ ! -s "$err" ]; then
    echo "before it printed anything"
  elif [ "$status" -eq 127 ] && grep -q 'Inconsistency detected by ld\.so' "$err" &&
       grep -q '^\[  PASSED  \]' "$out" && ! grep -q '^\[  FAILED  \]' "$out"; then
    echo "in Wine's loader at exit, after the program passed"
  fi
}

# The program's output goes on to CTest as it comes, and is kept to be read.
mkfifo "$work/out.pipe" "$work/err.pipe"
attempt=1
while :; do
  tee "$out" <"$work/out.pipe" &
  tee "$err" <"$work/err.pipe" >&2 &
  "$wine" "$@" 0<&0 >"$work/out.pipe" 2>"$work/err.pipe" &
  child=$!
  trap 'kill "$child" 2>/dev/null' HUP INT TERM
  while :; do
    wait "$child"
    status=$?
    kill -0 "$child" 2>/dev/null || break
  done
  trap - HUP INT TERM
  wait  # for the copies of the output to end
  [ "$status" -ne 0 ] || exit 0
  fault=$(wine_fault)
  if [ -n "$fault" ] && [ "$attempt" -le 2 ]; then
    echo "under Wine: $program ended with exit status $status $fault: run again ($attempt of 2)" >&2
    attempt=$((attempt + 1))
    continue
  fi
  echo "under Wine: $program ended with exit status $status" >&2
  exit "$status"
done
