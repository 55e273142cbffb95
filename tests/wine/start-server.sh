#!/bin/sh
# Starts the one wine server that serves a whole test run, so that every test
# starts in milliseconds and none meets a server on its way out. CTest runs
# this as the set-up of the persistent_wine_server fixture, and
# stop-server.sh as its clean-up, with the prefix's environment.
#   start-server.sh PREFIX WINESERVER WINE SECONDS
#
# Debian's wineserver starts every server that Wine starts by itself with
# -p0: it ends as soon as its last client leaves. This one ends SECONDS after
# its last client, so that a run that was stopped leaves no server behind
# for ever. While it lives, the prefix belongs to its run: PREFIX/test-run
# names the run's ctest process and the server, and a second run on the same
# build tree is refused.
set -u
prefix=$1 wineserver=$2 wine=$3 seconds=$4
. "$(dirname "$0")/../support/shell/helpers.sh"
export WINEPREFIX="$prefix"
claim=$prefix/test-run
run=$PPID

# A set-up that fails shows what the server said.
server_said() {
  [ ! -s "$prefix/server.log" ] || { echo "the server said:"; cat "$prefix/server.log"; }
}
trap 'status=$?; [ "$status" -eq 0 ] || server_said; exit "$status"' EXIT

# True when the process (/proc/ID) runs in this prefix.
in_prefix() {
  { tr '\0' '\n' <"$1/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$prefix"
}

# True when the process is a wine server of this prefix.
serves_prefix() {
  [ -n "$1" ] && [ "$(cat "/proc/$1/comm" 2>/dev/null)" = wineserver64 ] && in_prefix "/proc/$1"
}

[ -f "$prefix/booted" ] || fail_now "the prefix $prefix was not booted: build the tests first"
if [ -f "$claim" ]; then
  read -r owner server <"$claim"
  # ctest --repeat sets the fixture up again for each repetition of a run.
  if [ "$owner" = "$run" ] && serves_prefix "$server"; then
    echo "wine server $server serves this run already"
    exit 0
  fi
  if serves_prefix "$server"; then
    fail_now "Another test run (ctest process $owner) is using this build tree's Wine prefix." \
      "Wait for it to end; a run that was stopped frees the prefix $seconds s after its last test."
  fi
fi

# A server that an earlier Wine process started is still on its way out:
# a new one can be started only once it has gone.
timeout "$seconds" "$wineserver" -w ||
  fail_now "a wine server of $prefix did not end within $seconds s"
: >"$prefix/server.log"
"$wineserver" -f -p"$seconds" </dev/null >>"$prefix/server.log" 2>&1 &
server=$!
echo "$run $server" >"$claim"

# One client, in the tests' locale. A server that Wine starts by itself ends
# within about two seconds once its last client has gone; this one is still
# up well after that.
"$wine" wineboot </dev/null >/dev/null 2>&1 || fail_now "wineboot failed against the new server"
sleep 4
serves_prefix "$server" ||
  fail_now "the wine server did not stay up once its last client left: it is not persistent" \
    "(is another test run using $prefix?)"
echo "wine server $server serves this run; it ends $seconds s after its last client"
