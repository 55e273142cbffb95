#!/bin/sh
# Runs one Windows test program under Wine, for CTest and its test discovery:
#   run-under-wine.sh WINE PROGRAM [ARGUMENT...]
# A program that ends with a status other than 0 is named with that status
# on standard error, so that a run that dies before it prints anything still
# shows why; Wine's own messages (the loader's, a lost server) go there too.
wine=$1
shift
"$wine" "$@" 0<&0 &
child=$!
trap 'kill "$child" 2>/dev/null' HUP INT TERM
while :; do
  wait "$child"
  status=$?
  kill -0 "$child" 2>/dev/null || break
done
[ "$status" -eq 0 ] || echo "under Wine: $(basename -- "$1") ended with exit status $status" >&2
exit "$status"
